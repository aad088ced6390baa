#include "state/analytics/AnalyticsDataAssets.h"

#include "engine/reflection/Reflect.h"
#include "foundation/assets/DataAssetRegistry.h"
#include "state/analytics/AnalyticsComponentDescription.h"
#include "state/analytics/AnalyticsEventSettingsDescription.h"
#include "state/context/BalanceDataFields.h"
#include "state/items/ItemDataAssets.h"
#include "state/requirements/RequirementDataAssets.h"

using namespace BalanceDataFields;

namespace {

bool ParseEventName(const std::string& name, AnalyticsEventName& out) {
    const auto member = engine::ParseEnumMember<AnalyticsEventName>(name);
    if (member)
        out = *member;
    return member.has_value();
}
bool ParseParameter(const std::string& name, AnalyticsEventParameter& out) {
    const auto member = engine::ParseEnumMember<AnalyticsEventParameter>(name);
    if (member)
        out = *member;
    return member.has_value();
}

bool ReadEvents(const JsonObject& fields, std::vector<std::shared_ptr<AnalyticsEventDescription>>& events,
                std::string& error) {
    return ReadObjects(
        fields, "analyticsEvents",
        [&](const JsonObject& object) {
            auto event = std::make_shared<AnalyticsEventDescription>();
            if (!ReadAnalyticsEventDescription(object, *event, error))
                return false;
            events.push_back(std::move(event));
            return true;
        },
        error);
}

bool ReadComponent(AnalyticsComponentDescription& component, const JsonObject& fields, std::string& error) {
    return ReadEvents(fields, component.analyticsEvents, error);
}

bool ReadSettings(AnalyticsEventSettingsDescription& settings, const JsonObject& fields, std::string& error) {
    return ReadInt(fields, "id", settings.id, error) && ReadEvents(fields, settings.analyticsEvents, error);
}

}  // namespace

bool ReadAnalyticsEventDescription(const JsonObject& fields, AnalyticsEventDescription& event,
                                   std::string& error) {
    if (!ReadEnum<AnalyticsEventName>(fields, "name", event.name, ParseEventName, error) ||
        !ReadBool(fields, "isDisabled", event.isDisabled, error))
        return false;
    const bool parameters = ReadObjects(
        fields, "parameters",
        [&](const JsonObject& object) {
            auto parameter = std::make_shared<AnalyticsEventParameterDescription>();
            if (!ReadEnum<AnalyticsEventParameter>(object, "parameter", parameter->parameter, ParseParameter,
                                                   error) ||
                !ReadString(object, "value", parameter->value, error))
                return false;
            event.parameters.push_back(std::move(parameter));
            return true;
        },
        error);
    return parameters && ReadRequirementGroup(fields.Find("requirements"), event.requirements, error);
}

void RegisterAnalyticsDataAssets() {
    static const bool registered = [] {
        RegisterRequirementDataAssets();
        // Member names by value, so that formatted texts and the wire show them.
        engine::ReflectEnumMembers<AnalyticsEventName>("AnalyticsEventName");
        engine::ReflectEnumMembers<AnalyticsEventParameter>("AnalyticsEventParameter");
        ItemComponentDescriptionRegistry::Register<AnalyticsComponentDescription>(
            "AnalyticsComponentDescription", &ReadComponent);
        Halvorn::AssetManagement::DataAssetRegistry::Register<AnalyticsEventSettingsDescription>(
            "AnalyticsEventSettingsDescription", &ReadSettings);
        return true;
    }();
    (void)registered;
}
