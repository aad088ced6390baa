#include "state/costs/CostDataAssets.h"

#include "engine/reflection/Reflect.h"
#include "foundation/assets/DataAssetRegistry.h"
#include "state/appointments/AppointmentCostDescription.h"
#include "state/context/BalanceDataFields.h"
#include "state/costs/CashCostDescription.h"
#include "state/costs/CostsDescription.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/ItemDataAssets.h"
#include "state/scaledcosts/ScaledCostDescription.h"
#include "state/scaledcosts/ScaledCostItemDescription.h"

using namespace BalanceDataFields;

namespace {

bool ReadResourceCost(ResourceCostDescription& cost, const JsonObject& fields, std::string& error) {
    return ReadInt(fields, "count", cost.count, error) &&
           ReadRef(fields, "resourceItemDescription", cost.resourceItemDescription, error);
}

bool ReadScaledCost(ScaledCostDescription& cost, const JsonObject& fields, std::string& error) {
    return ReadRef(fields, "description", cost.description, error);
}

bool ReadAppointmentCost(AppointmentCostDescription& price, const JsonObject& fields, std::string& error) {
    return ReadInt(fields, "id", price.id, error) &&
           ReadFloat(fields, "cashPerHour", price.cashPerHour, error) &&
           ReadInt(fields, "skipWithAdThreshold", price.skipWithAdThreshold, error);
}

bool ReadScaledCostItem(ScaledCostItemDescription& scaled, const JsonObject& fields, std::string& error) {
    if (!ReadItemDescriptionFields(scaled, fields, error))
        return false;
    const bool scale = ReadObjects(
        fields, "scale",
        [&](const JsonObject& object) {
            ScaledCostItemDescription::Entry entry;
            if (!ReadInt(object, "uses", entry.uses, error))
                return false;
            if (const JsonValue* cost = Present(object, "cost")) {
                const JsonObject* costObject = cost->TryObject();
                if (!costObject)
                    return Fail(error, "cost", "an object");
                entry.cost = CostDescriptionRegistry::Read(*costObject, error);
                if (!entry.cost)
                    return false;
            }
            scaled.scale.push_back(std::move(entry));
            return true;
        },
        error);
    if (!scale)
        return false;
    if (const JsonValue* window = Present(fields, "resetTimeFrame")) {
        const JsonObject* windowObject = window->TryObject();
        if (!windowObject)
            return Fail(error, "resetTimeFrame", "an object");
        if (!ReadInt(*windowObject, "duration", scaled.resetTimeFrame.duration, error))
            return false;
    }
    return true;
}

}  // namespace

bool ReadCostsDescription(const JsonValue* value, CostsDescription& costs, std::string& error) {
    if (!value || value->IsNull())
        return true;
    const JsonObject* object = value->TryObject();
    if (!object) {
        error = "a list of costs is not an object";
        return false;
    }
    return ReadObjects(
        *object, "costs",
        [&](const JsonObject& entry) {
            std::shared_ptr<CostDescription> cost = CostDescriptionRegistry::Read(entry, error);
            if (!cost)
                return false;
            costs.costs.push_back(std::move(cost));
            return true;
        },
        error);
}

void RegisterCostDataAssets() {
    static const bool registered = [] {
        using Halvorn::AssetManagement::DataAssetRegistry;
        CostDescriptionRegistry::Register<ResourceCostDescription>("ResourceCostDescription",
                                                                   &ReadResourceCost);
        engine::Reflect<CashCostDescription>("CashCostDescription")
            .Field("count", &CashCostDescription::count);
        CostDescriptionRegistry::Register<ScaledCostDescription>("ScaledCostDescription", &ReadScaledCost);
        DataAssetRegistry::Register<AppointmentCostDescription>("AppointmentCostDescription",
                                                                &ReadAppointmentCost);
        DataAssetRegistry::Register<ScaledCostItemDescription>("ScaledCostItemDescription",
                                                               &ReadScaledCostItem);
        return true;
    }();
    (void)registered;
}
