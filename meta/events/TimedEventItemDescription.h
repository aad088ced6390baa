#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/assets/content/AssetReference.h"
#include "state/items/ItemDescription.h"
#include "state/meta_api/RewardsDescription.h"

class LocalUser;

// One target of a timed event: the cumulative number of tokens, counted from the event's start,
// that reaches it, what reaching it pays at once and what it adds to the completion.
class TimedEventMilestone : public engine::Object {
  public:
    int tokenCount = 0;
    RewardsDescription progressRewards;
    RewardsDescription completeRewards;
};

// A limited-time goal: it runs `duration` seconds while the player collects event tokens
// towards its milestones, in order of rising tokenCount.
class TimedEventItemDescription : public ItemDescription {
  public:
    // Seconds.
    int duration = 0;
    // The event's board; nothing in the event model reads it.
    int boardDescriptionId = 0;
    Halvorn::AssetManagement::AssetReference gameViewReference;
    std::vector<TimedEventMilestone> milestones;

    std::shared_ptr<BaseItem> CreateItem() const override;

    // The complete rewards of the milestones before the index, created anew (so rolled again on
    // each call) and merged by item: a reward of an item already listed adds its count to that
    // entry. The list keeps the order in which items first appear.
    RewardsDescription::Rewards GetPreviousMilestonesCompleteRewards(int currentMilestoneIndex,
                                                                     LocalUser& user) const;
    // A saved index kept inside the milestone list (a damaged save can hold any number).
    int ClampMilestoneIndex(int milestoneIndex) const;
};
