/*
 * Tracks on the live model how many purchases fall in the current window, and turns that count
 * into a price through the description's table. Expiry is lazy: no timer fires, and the window is
 * cleared when GetCurrentCost is next asked. A purchase therefore asks for the price first and
 * calls TryIncrementUses after paying.
 */
#include "state/scaledcosts/ScaledCostItem.h"

#include "foundation/util/Exceptions.h"
#include "state/scaledcosts/ScaledCostItemNode.h"

ScaledCostItem::ScaledCostItem(const ItemDescription* description) : BaseItemOf(description) {}

const CostDescription* ScaledCostItem::GetCurrentCost(engine::DateTime now) {
    if (appointment->IsCompleted(now))
        Reset();
    const ScaledCostItemDescription* description = itemDescription();
    return description ? description->GetCost(currentUses) : nullptr;
}

void ScaledCostItem::Reset() {
    currentUses = 0;
    appointment->Reset(true);
}

bool ScaledCostItem::TryIncrementUses(engine::DateTime now) {
    ++currentUses;
    // A running window is left alone, so later purchases never extend it. Without a description
    // the window lasts 0 seconds.
    if (!appointment->HasStarted()) {
        const ScaledCostItemDescription* description = itemDescription();
        const float window = description ? static_cast<float>(description->resetTimeFrame.duration) : 0.0f;
        appointment->Start(now, window, 0);
    }
    return true;
}

std::unique_ptr<ItemNode> ScaledCostItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<ScaledCostItemNode>();
    node->currentUses = currentUses;
    // The record gets its own node form of the window, whether or not it has started.
    node->appointment = appointment->ToAppointmentNode();
    return node;
}

void ScaledCostItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* scaledNode = dynamic_cast<const ScaledCostItemNode*>(&node);
    if (!scaledNode)
        throw Halvorn::InvalidCastException();
    currentUses = scaledNode->currentUses;
    // A record without a window reads as an unset one.
    if (scaledNode->appointment)
        appointment->FromNode(*scaledNode->appointment);
    else
        appointment->Reset(false);
}
