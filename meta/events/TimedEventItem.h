#pragma once

#include <memory>

#include "engine/time/DateTime.h"
#include "meta/events/TimedEventItemDescription.h"
#include "state/appointments/Appointment.h"
#include "state/appointments/AppointmentNode.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemNode.h"

// The saved state of a timed event the player started.
class TimedEventItemNode : public ItemNode {
  public:
    bool isComplete = false;
    std::shared_ptr<AppointmentNode> appointment;
    int milestoneIndex = 0;

    bool IsActive(engine::DateTime now) const;
    bool IsExpired(engine::DateTime now) const;
};

// The event rules applied to the save record. Indexes are kept inside the milestone list, as
// on the live item.
struct TimedEventItemNodeExtensions {
    static bool IsActive(const TimedEventItemNode& node, engine::DateTime now);
    static bool IsExpired(const TimedEventItemNode& node, engine::DateTime now);
    // Null for an event without milestones.
    static const TimedEventMilestone* GetCurrentMilestone(const TimedEventItemNode& node,
                                                          const TimedEventItemDescription& description);
    // Null once the index is at the last milestone.
    static const TimedEventMilestone* GetNextMilestone(const TimedEventItemNode& node,
                                                       const TimedEventItemDescription& description);
};

// One timed event the player started: its timer, whether it was completed and the milestone
// its tokens are counted towards (the ones before it are reached).
class TimedEventItem : public BaseItemOf<TimedEventItemDescription> {
  public:
    explicit TimedEventItem(const TimedEventItemDescription* description) : BaseItemOf(description) {}

    // Created unstarted with the item.
    std::shared_ptr<Appointment> appointment = std::make_shared<Appointment>();
    bool isComplete = false;
    int milestoneIndex = 0;

    // The milestone reached last, or null before the first.
    const TimedEventMilestone* previousMilestone() const;
    // The milestone being counted towards; null only for an event without milestones.
    const TimedEventMilestone* currentMilestone() const;
    // Null at the last milestone.
    const TimedEventMilestone* nextMilestone() const;

    bool IsActive(engine::DateTime now) const { return appointment->IsActive(now); }
    bool IsExpired(engine::DateTime now) const { return appointment->IsCompleted(now); }
    RewardsDescription::Rewards GetPreviousMilestonesCompleteRewards() const;

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    // A saved index outside the milestone list is brought inside it. Fails with
    // Halvorn::InvalidCastException for another record kind.
    void ReadSaveDataImpl(const ItemNode& node) override;

  private:
    const TimedEventMilestone* MilestoneAt(int index) const;
};
