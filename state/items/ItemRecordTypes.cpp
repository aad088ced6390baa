/*
 * Describes the item records to reflection once per process, each with its type name, base and
 * saved fields. Base records are registered ahead of the records that derive from them.
 */
#include "state/items/ItemRecordTypes.h"

#include "engine/reflection/Reflect.h"
#include "state/appointments/AppointmentTypes.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemNode.h"
#include "state/items/components/StackableComponentNode.h"

void RegisterItemRecordTypes() {
    // A local static is initialized on the first call only, so later calls skip the whole block,
    // and concurrent first calls wait for it to finish.
    static const bool registered = [] {
        Halvorn::Serialization::RegisterNodeTypes();
        engine::Reflect<ItemComponentNode>("ItemComponentNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("id", &ItemComponentNode::id);
        engine::Reflect<ItemNode>("ItemNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("id", &ItemNode::id)
            .Field("uid", &ItemNode::uid)
            .Field("components", &ItemNode::components);
        engine::Reflect<StackableComponentNode>("StackableComponentNode, GameLogic")
            .Base<ItemComponentNode>()
            .Field("count", &StackableComponentNode::count)
            .Field("maxCount", &StackableComponentNode::maxCount);
        // Comes before the rechargeable record because that record has an appointment among its
        // fields.
        RegisterAppointmentNodeTypes();
        engine::Reflect<RechargeableComponentNode>("RechargeableComponentNode, GameLogic")
            .Base<ItemComponentNode>()
            .Field("appointment", &RechargeableComponentNode::appointment)
            .Field("amountToRecharge", &RechargeableComponentNode::amountToRecharge)
            .Field("rechargeDuration", &RechargeableComponentNode::rechargeDuration);
        return true;
    }();
    (void)registered;
}
