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

template <class E, std::size_t N>
bool ParseMember(const std::array<std::string_view, N>& names, const std::string& name, E& out) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

bool ParseEventName(const std::string& name, AnalyticsEventName& out) {
    return ParseMember(kAnalyticsEventNameNames, name, out);
}
bool ParseParameter(const std::string& name, AnalyticsEventParameter& out) {
    return ParseMember(kAnalyticsEventParameterNames, name, out);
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

// Member names by value, so that formatted texts and the wire show them.
template <class E, std::size_t N>
void ReflectMembers(const char* enumName, const std::array<std::string_view, N>& names) {
    auto builder = engine::ReflectEnum<E>(enumName);
    for (std::size_t i = 0; i < N; ++i) builder.Value(std::string(names[i]), static_cast<E>(i));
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
        ReflectMembers<AnalyticsEventName>("AnalyticsEventName", kAnalyticsEventNameNames);
        ReflectMembers<AnalyticsEventParameter>("AnalyticsEventParameter", kAnalyticsEventParameterNames);
        ItemComponentDescriptionRegistry::Register<AnalyticsComponentDescription>(
            "AnalyticsComponentDescription", &ReadComponent);
        Halvorn::AssetManagement::DataAssetRegistry::Register<AnalyticsEventSettingsDescription>(
            "AnalyticsEventSettingsDescription", &ReadSettings);
        return true;
    }();
    (void)registered;
}
