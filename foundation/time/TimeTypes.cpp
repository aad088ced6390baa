/*
 * Describes the time types to the engine's reflection under the type and field names that content
 * uses, so a renamed C++ member must keep its string here.
 */
#include "engine/reflection/Reflect.h"
#include "foundation/time/NullableDateTime.h"
#include "foundation/time/descriptions/TimeDescription.h"

namespace Halvorn::Time {

void RegisterTimeTypes() {
    // A function-local static is initialised once, even with concurrent callers, so later calls
    // skip the registration.
    static const bool registered = [] {
        using Descriptions::TimeDescription;
        using Descriptions::TimeEveryDescription;
        engine::Reflect<NullableDateTime>("Halvorn.Time.NullableDateTime, GameLogic")
            .Field("ticks", &NullableDateTime::ticks);
        engine::Reflect<TimeDescription>("Halvorn.Time.Descriptions.TimeDescription, GameLogic")
            .Field("duration", &TimeDescription::duration)
            .Field("dateTimeKind", &TimeDescription::dateTimeKind)
            .Field("startDate", &TimeDescription::startDate)
            .Field("endDate", &TimeDescription::endDate);
        // Adds no fields of its own; the base supplies them.
        engine::Reflect<TimeEveryDescription>("Halvorn.Time.Descriptions.TimeEveryDescription, GameLogic")
            .Base<TimeDescription>();
        return true;
    }();
    (void)registered;
}

}  // namespace Halvorn::Time
