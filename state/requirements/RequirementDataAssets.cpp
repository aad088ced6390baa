/*
 * Connects requirement classes to balance data. One function describes each class to reflection
 * under the names that data uses; the other turns a JSON object into a requirement group. The
 * reading function names no field itself: it hands a fresh group to the balance data mapper and
 * passes it to the caller once the whole read has succeeded.
 */
#include "state/requirements/RequirementDataAssets.h"

#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/BalanceDataMapper.h"
#include "foundation/util/ComparisonType.h"
#include "state/requirements/ContextRequirements.h"
#include "state/requirements/HomeViewIsRequiredRequirement.h"
#include "state/requirements/ItemCountRequirement.h"
#include "state/requirements/RequirementGroup.h"
#include "state/requirements/TutorialCompletedRequirement.h"

using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

bool ReadRequirementGroup(const JsonValue* value, std::shared_ptr<RequirementGroup>& group,
                          std::string& error) {
    // Succeeds without touching `group` or `error`, so the group is empty afterwards only if the
    // caller passed it in empty.
    if (!value || value->IsNull())
        return true;
    const JsonObject* object = value->TryObject();
    if (!object) {
        error = "a requirement group is not an object";
        return false;
    }
    // Filled as a local object and moved out at the end, so a failed read leaves the caller's
    // group as it was, never half filled.
    auto read = std::make_shared<RequirementGroup>();
    if (!Halvorn::AssetManagement::Content::BalanceDataMapper::ReadFields(*read, *object, error))
        return false;
    group = std::move(read);
    return true;
}

void RegisterRequirementDataAssets() {
    // The initializer of a static local runs once, on the first call, and C++ makes concurrent
    // first calls wait until it is done.
    static const bool registered = [] {
        RegisterComparisonType();
        engine::ReflectEnum<RequirementGroupType>("RequirementGroupType")
            .Value("And", RequirementGroupType::And)
            .Value("Or", RequirementGroupType::Or);
        // These strings are the keys written in the data, the underscore included. A C++ member
        // can be renamed freely while its string stays; changing the string would orphan existing
        // data.
        engine::Reflect<RequirementGroup>("RequirementGroup")
            .Field("type", &RequirementGroup::type)
            .Field("_requirements", &RequirementGroup::_requirements);
        engine::Reflect<ItemCountRequirement>("ItemCountRequirement")
            .Field("itemDescription", &ItemCountRequirement::itemDescription)
            .Field("comparison", &ItemCountRequirement::comparison)
            .Field("count", &ItemCountRequirement::count);
        engine::Reflect<HomeViewIsRequiredRequirement>("HomeViewIsRequiredRequirement")
            .Field("isActive", &HomeViewIsRequiredRequirement::isActive);
        engine::Reflect<TutorialCompletedRequirement>("TutorialCompletedRequirement")
            .Field("tutorialDescription", &TutorialCompletedRequirement::tutorialDescription);
        engine::Reflect<BoardReadyRequirement>("BoardReadyRequirement")
            .Field("boardDescription", &BoardReadyRequirement::boardDescription);
        // Registered without fields: naming the kind is all the data has to do.
        engine::Reflect<BoardDisplayRegisteredRequirement>("BoardDisplayRegisteredRequirement");
        engine::Reflect<OrderCompletedRequirement>("OrderCompletedRequirement")
            .Field("isComplete", &OrderCompletedRequirement::isComplete)
            .Field("completedOrders", &OrderCompletedRequirement::completedOrders);
        engine::Reflect<MetaTaskActiveRequirement>("MetaTaskActiveRequirement")
            .Field("isActive", &MetaTaskActiveRequirement::isActive)
            .Field("tasks", &MetaTaskActiveRequirement::tasks);
        engine::Reflect<MetaTaskCompletedRequirement>("MetaTaskCompletedRequirement")
            .Field("isComplete", &MetaTaskCompletedRequirement::isComplete)
            .Field("tasks", &MetaTaskCompletedRequirement::tasks);
        engine::Reflect<AreaCompletedRequirement>("AreaCompletedRequirement")
            .Field("isComplete", &AreaCompletedRequirement::isComplete)
            .Field("areas", &AreaCompletedRequirement::areas);
        engine::Reflect<AreaUnlockedRequirement>("AreaUnlockedRequirement")
            .Field("isUnlocked", &AreaUnlockedRequirement::isUnlocked)
            .Field("areas", &AreaUnlockedRequirement::areas);
        return true;
    }();
    (void)registered;
}
