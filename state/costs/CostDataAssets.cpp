/*
 * Ties the cost classes to the names that content uses for them and reads cost lists through those
 * ties. The strings given to Reflect are the "_t" tags and those given to Field are the JSON keys,
 * so changing one breaks the content that uses it. Registration has to run before
 * ReadCostsDescription can resolve the kinds in a list.
 */
#include "state/costs/CostDataAssets.h"

#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/BalanceDataMapper.h"
#include "foundation/time/NullableDateTime.h"
#include "state/appointments/AppointmentCostDescription.h"
#include "state/costs/CashCostDescription.h"
#include "state/costs/CostsDescription.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/ItemDataAssets.h"
#include "state/scaledcosts/ScaledCostDescription.h"
#include "state/scaledcosts/ScaledCostItemDescription.h"

using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

// An absent value returns true without touching the costs or the error. The fields are read into
// the caller's object, not into a new one.
bool ReadCostsDescription(const JsonValue* value, CostsDescription& costs, std::string& error) {
    if (!value || value->IsNull())
        return true;
    const JsonObject* object = value->TryObject();
    if (!object) {
        error = "a list of costs is not an object";
        return false;
    }
    return Halvorn::AssetManagement::Content::BalanceDataMapper::ReadFields(costs, *object, error);
}

void RegisterCostDataAssets() {
    // The initializer of a static local runs once, even with concurrent first calls, which makes
    // later calls do nothing.
    static const bool registered = [] {
        Halvorn::Time::RegisterTimeTypes();
        engine::Reflect<ResourceCostDescription>("ResourceCostDescription")
            .Field("count", &ResourceCostDescription::count)
            .Field("resourceItemDescription", &ResourceCostDescription::resourceItemDescription);
        engine::Reflect<CashCostDescription>("CashCostDescription")
            .Field("count", &CashCostDescription::count);
        engine::Reflect<ScaledCostDescription>("ScaledCostDescription")
            .Field("description", &ScaledCostDescription::description);
        engine::Reflect<CostsDescription>("CostsDescription").Field("costs", &CostsDescription::costs);
        // This class names no base here, so its id is listed among its own fields.
        engine::Reflect<AppointmentCostDescription>("AppointmentCostDescription")
            .Field("id", &AppointmentCostDescription::id)
            .Field("cashPerHour", &AppointmentCostDescription::cashPerHour)
            .Field("skipWithAdThreshold", &AppointmentCostDescription::skipWithAdThreshold);
        // Elements of "scale" carry no tag of their own; the field's element type selects Entry.
        engine::Reflect<ScaledCostItemDescription::Entry>("ScaledCostItemDescription.Entry")
            .Field("uses", &ScaledCostItemDescription::Entry::uses)
            .Field("cost", &ScaledCostItemDescription::Entry::cost);
        engine::Reflect<ScaledCostItemDescription>("ScaledCostItemDescription")
            .Base<ItemDescription>()
            .Field("scale", &ScaledCostItemDescription::scale)
            .Field("resetTimeFrame", &ScaledCostItemDescription::resetTimeFrame);
        return true;
    }();
    (void)registered;
}
