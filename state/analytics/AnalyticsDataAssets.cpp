/*
 * Describes the analytics description types to the engine's reflection by field name, and reads a
 * single event description through the balance data mapper. Registration starts with the
 * requirement types, goes on to the enums and then to the descriptions, from the nested ones to
 * those that hold them.
 */
#include "state/analytics/AnalyticsDataAssets.h"

#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/BalanceDataMapper.h"
#include "state/analytics/AnalyticsComponentDescription.h"
#include "state/analytics/AnalyticsEventSettingsDescription.h"
#include "state/items/ItemDataAssets.h"
#include "state/requirements/RequirementDataAssets.h"

// The mapper works directly on the caller's event and error string, and its result is returned as
// it is.
bool ReadAnalyticsEventDescription(const Halvorn::MiniJSON::JsonObject& fields,
                                   AnalyticsEventDescription& event, std::string& error) {
    return Halvorn::AssetManagement::Content::BalanceDataMapper::ReadFields(event, fields, error);
}

void RegisterAnalyticsDataAssets() {
    // The initializer of a local static runs once, and other threads making the first call wait
    // for it, so later calls skip the body.
    static const bool registered = [] {
        // AnalyticsEventDescription has a RequirementGroup field, so the requirement types are
        // registered ahead of it.
        RegisterRequirementDataAssets();
        // Member names by value, so that formatted texts and the wire show them.
        engine::ReflectEnumMembers<AnalyticsEventName>("AnalyticsEventName");
        engine::ReflectEnumMembers<AnalyticsEventParameter>("AnalyticsEventParameter");
        engine::Reflect<AnalyticsEventParameterDescription>("AnalyticsEventParameterDescription")
            .Field("parameter", &AnalyticsEventParameterDescription::parameter)
            .Field("value", &AnalyticsEventParameterDescription::value);
        engine::Reflect<AnalyticsEventDescription>("AnalyticsEventDescription")
            .Field("name", &AnalyticsEventDescription::name)
            .Field("parameters", &AnalyticsEventDescription::parameters)
            .Field("isDisabled", &AnalyticsEventDescription::isDisabled)
            .Field("requirements", &AnalyticsEventDescription::requirements);
        engine::Reflect<AnalyticsComponentDescription>("AnalyticsComponentDescription")
            .Base<ItemComponentDescription>()
            .Field("analyticsEvents", &AnalyticsComponentDescription::analyticsEvents);
        // The id is inherited, not declared in the settings class itself, yet it is listed here
        // like an own field.
        engine::Reflect<AnalyticsEventSettingsDescription>("AnalyticsEventSettingsDescription")
            .Field("id", &AnalyticsEventSettingsDescription::id)
            .Field("analyticsEvents", &AnalyticsEventSettingsDescription::analyticsEvents);
        return true;
    }();
    (void)registered;
}
