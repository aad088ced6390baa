/*
 * Describes the save records to the engine's reflection: their base types, stored names and
 * fields.
 */
#include "state/appointments/AppointmentTypes.h"

#include "engine/reflection/Reflect.h"
#include "state/appointments/AppointmentNode.h"
#include "state/scaledcosts/ScaledCostItemNode.h"

void RegisterAppointmentNodeTypes() {
    // The initializer of a local static runs once, so later calls register nothing again.
    static const bool registered = [] {
        Halvorn::Serialization::RegisterNodeTypes();
        // Fields are listed by hand, so a field added to the node has to be added here for
        // reflection to know it.
        engine::Reflect<AppointmentNode>("AppointmentNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("startTime", &AppointmentNode::startTime)
            .Field("duration", &AppointmentNode::duration)
            .Field("skipped", &AppointmentNode::skipped);
        engine::Reflect<ScaledCostItemNode>("ScaledCostItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("currentUses", &ScaledCostItemNode::currentUses)
            .Field("appointment", &ScaledCostItemNode::appointment);
        return true;
    }();
    (void)registered;
}
