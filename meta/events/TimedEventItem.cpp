/*
 * Tells which milestone a timed event is at and whether its timer is running or over, and copies
 * that state between the live item and its save record. Both sides look milestones up through
 * MilestoneOf. The record's lookups clamp the index on each call, while the live item relies on
 * ReadSaveDataImpl having clamped it once on loading.
 */
#include "meta/events/TimedEventItem.h"

#include "foundation/util/Exceptions.h"
#include "state/appointments/AppointmentNodeExtensions.h"

namespace {

// Null outside the list, so callers can ask for a neighbour without testing the range: with three
// milestones, -1 and 3 both give null.
const TimedEventMilestone* MilestoneOf(const TimedEventItemDescription& description, int index) {
    if (index < 0 || index >= static_cast<int>(description.milestones.size()))
        return nullptr;
    return &description.milestones[static_cast<std::size_t>(index)];
}

}  // namespace

bool TimedEventItemNode::IsActive(engine::DateTime now) const {
    return TimedEventItemNodeExtensions::IsActive(*this, now);
}

bool TimedEventItemNode::IsExpired(engine::DateTime now) const {
    return TimedEventItemNodeExtensions::IsExpired(*this, now);
}

// A record without an appointment counts as neither active nor expired.
bool TimedEventItemNodeExtensions::IsActive(const TimedEventItemNode& node, engine::DateTime now) {
    return node.appointment && AppointmentNodeExtensions::IsActive(*node.appointment, now);
}

bool TimedEventItemNodeExtensions::IsExpired(const TimedEventItemNode& node, engine::DateTime now) {
    return node.appointment && AppointmentNodeExtensions::IsCompleted(*node.appointment, now);
}

const TimedEventMilestone* TimedEventItemNodeExtensions::GetCurrentMilestone(
    const TimedEventItemNode& node, const TimedEventItemDescription& description) {
    return MilestoneOf(description, description.ClampMilestoneIndex(node.milestoneIndex));
}

const TimedEventMilestone* TimedEventItemNodeExtensions::GetNextMilestone(
    const TimedEventItemNode& node, const TimedEventItemDescription& description) {
    // Clamped before the step: with three milestones a saved 7 counts as 2, and its next, 3, gives
    // null.
    return MilestoneOf(description, description.ClampMilestoneIndex(node.milestoneIndex) + 1);
}

const TimedEventMilestone* TimedEventItem::MilestoneAt(int index) const {
    const auto* description = itemDescription();
    return description ? MilestoneOf(*description, index) : nullptr;
}

const TimedEventMilestone* TimedEventItem::previousMilestone() const {
    return milestoneIndex <= 0 ? nullptr : MilestoneAt(milestoneIndex - 1);
}

const TimedEventMilestone* TimedEventItem::currentMilestone() const {
    return MilestoneAt(milestoneIndex);
}

const TimedEventMilestone* TimedEventItem::nextMilestone() const {
    return MilestoneAt(milestoneIndex + 1);
}

RewardsDescription::Rewards TimedEventItem::GetPreviousMilestonesCompleteRewards() const {
    const auto* description = itemDescription();
    // Creating rewards needs a user, so an item without an owner gives an empty list.
    if (!description || !owner)
        return {};
    return description->GetPreviousMilestonesCompleteRewards(milestoneIndex, *owner);
}

std::unique_ptr<ItemNode> TimedEventItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<TimedEventItemNode>();
    node->appointment = std::shared_ptr<AppointmentNode>(appointment->ToAppointmentNode());
    node->isComplete = isComplete;
    node->milestoneIndex = milestoneIndex;
    return node;
}

void TimedEventItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* typed = dynamic_cast<const TimedEventItemNode*>(&node);
    if (!typed)
        throw Halvorn::InvalidCastException("The node is not a TimedEventItemNode.");
    // A record without an appointment leaves the live timer as it is, which for a new item means
    // unstarted.
    if (typed->appointment)
        appointment->FromNode(*typed->appointment);
    isComplete = typed->isComplete;
    const auto* description = itemDescription();
    // Without a description there is no list to clamp against, so the index starts at 0.
    milestoneIndex = description ? description->ClampMilestoneIndex(typed->milestoneIndex) : 0;
}
