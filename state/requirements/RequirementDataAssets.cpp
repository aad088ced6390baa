#include "state/requirements/RequirementDataAssets.h"

#include "state/context/BalanceDataFields.h"
#include "state/requirements/HomeViewIsRequiredRequirement.h"
#include "state/requirements/ItemCountRequirement.h"
#include "state/requirements/RequirementGroup.h"
#include "state/requirements/TutorialCompletedRequirement.h"

using namespace BalanceDataFields;

namespace {

bool ParseGroupType(const std::string& name, RequirementGroupType& out) {
    if (name == "And")
        out = RequirementGroupType::And;
    else if (name == "Or")
        out = RequirementGroupType::Or;
    else
        return false;
    return true;
}

bool ParseComparison(const std::string& name, ComparisonType& out) {
    static const std::pair<const char*, ComparisonType> members[] = {
        {"EqualTo", ComparisonType::EqualTo},
        {"NotEqualTo", ComparisonType::NotEqualTo},
        {"GreaterThan", ComparisonType::GreaterThan},
        {"GreaterThanOrEqualTo", ComparisonType::GreaterThanOrEqualTo},
        {"LessThan", ComparisonType::LessThan},
        {"LessThanOrEqualTo", ComparisonType::LessThanOrEqualTo},
    };
    for (const auto& [member, value] : members) {
        if (name == member) {
            out = value;
            return true;
        }
    }
    return false;
}

bool ReadGroupFields(RequirementGroup& group, const JsonObject& fields, std::string& error) {
    if (!ReadEnum<RequirementGroupType>(fields, "type", group.type, ParseGroupType, error))
        return false;
    return ReadObjects(
        fields, "_requirements",
        [&](const JsonObject& object) {
            std::shared_ptr<Requirement> member = RequirementRegistry::Read(object, error);
            if (!member)
                return false;
            group._requirements.push_back(std::move(member));
            return true;
        },
        error);
}

bool ReadItemCount(ItemCountRequirement& requirement, const JsonObject& fields, std::string& error) {
    return ReadRef(fields, "itemDescription", requirement.itemDescription, error) &&
           ReadEnum<ComparisonType>(fields, "comparison", requirement.comparison, ParseComparison, error) &&
           ReadInt(fields, "count", requirement.count, error);
}

bool ReadHomeView(HomeViewIsRequiredRequirement& requirement, const JsonObject& fields, std::string& error) {
    return ReadBool(fields, "isActive", requirement.isActive, error);
}

bool ReadTutorialCompleted(TutorialCompletedRequirement& requirement, const JsonObject& fields,
                           std::string& error) {
    return ReadRef(fields, "tutorialDescription", requirement.tutorialDescription, error);
}

}  // namespace

bool ReadRequirementGroup(const JsonValue* value, std::shared_ptr<RequirementGroup>& group,
                          std::string& error) {
    if (!value || value->IsNull())
        return true;
    const JsonObject* object = value->TryObject();
    if (!object) {
        error = "a requirement group is not an object";
        return false;
    }
    auto read = std::make_shared<RequirementGroup>();
    if (!ReadGroupFields(*read, *object, error))
        return false;
    group = std::move(read);
    return true;
}

void RegisterRequirementDataAssets() {
    static const bool registered = [] {
        RequirementRegistry::Register<RequirementGroup>("RequirementGroup", &ReadGroupFields);
        RequirementRegistry::Register<ItemCountRequirement>("ItemCountRequirement", &ReadItemCount);
        RequirementRegistry::Register<HomeViewIsRequiredRequirement>("HomeViewIsRequiredRequirement",
                                                                     &ReadHomeView);
        RequirementRegistry::Register<TutorialCompletedRequirement>("TutorialCompletedRequirement",
                                                                    &ReadTutorialCompleted);
        return true;
    }();
    (void)registered;
}
