#include "state/requirements/RequirementDataAssets.h"

#include "state/context/BalanceDataFields.h"
#include "state/requirements/ContextRequirements.h"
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

bool ReadRefs(const JsonObject& fields, const std::string& name, DescriptionRefs& out, std::string& error) {
    std::vector<int> ids;
    if (!ItemDataReaders::ReadInts(fields, name, ids, error))
        return false;
    for (int id : ids) out.push_back(DescriptionRef<Halvorn::Descriptions::IDescription>::ById(id));
    return true;
}

bool ReadBoardReady(BoardReadyRequirement& requirement, const JsonObject& fields, std::string& error) {
    return ReadRef(fields, "boardDescription", requirement.boardDescription, error);
}
bool ReadOrderCompleted(OrderCompletedRequirement& r, const JsonObject& fields, std::string& error) {
    return ReadBool(fields, "isComplete", r.isComplete, error) &&
           ReadRefs(fields, "completedOrders", r.completedOrders, error);
}
bool ReadTaskActive(MetaTaskActiveRequirement& r, const JsonObject& fields, std::string& error) {
    return ReadBool(fields, "isActive", r.isActive, error) && ReadRefs(fields, "tasks", r.tasks, error);
}
bool ReadTaskCompleted(MetaTaskCompletedRequirement& r, const JsonObject& fields, std::string& error) {
    return ReadBool(fields, "isComplete", r.isComplete, error) && ReadRefs(fields, "tasks", r.tasks, error);
}
bool ReadAreaCompleted(AreaCompletedRequirement& r, const JsonObject& fields, std::string& error) {
    return ReadBool(fields, "isComplete", r.isComplete, error) && ReadRefs(fields, "areas", r.areas, error);
}
bool ReadAreaUnlocked(AreaUnlockedRequirement& r, const JsonObject& fields, std::string& error) {
    return ReadBool(fields, "isUnlocked", r.isUnlocked, error) && ReadRefs(fields, "areas", r.areas, error);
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
        RequirementRegistry::Register<BoardReadyRequirement>("BoardReadyRequirement", &ReadBoardReady);
        RequirementRegistry::Register<BoardDisplayRegisteredRequirement>("BoardDisplayRegisteredRequirement");
        RequirementRegistry::Register<OrderCompletedRequirement>("OrderCompletedRequirement",
                                                                 &ReadOrderCompleted);
        RequirementRegistry::Register<MetaTaskActiveRequirement>("MetaTaskActiveRequirement",
                                                                 &ReadTaskActive);
        RequirementRegistry::Register<MetaTaskCompletedRequirement>("MetaTaskCompletedRequirement",
                                                                    &ReadTaskCompleted);
        RequirementRegistry::Register<AreaCompletedRequirement>("AreaCompletedRequirement",
                                                                &ReadAreaCompleted);
        RequirementRegistry::Register<AreaUnlockedRequirement>("AreaUnlockedRequirement", &ReadAreaUnlocked);
        return true;
    }();
    (void)registered;
}
