/*
 * Makes an event's live item, merges the complete rewards of the milestones already reached and
 * keeps milestone indexes in range.
 */
#include "meta/events/TimedEventItemDescription.h"

#include <algorithm>

#include "meta/events/TimedEventItem.h"

std::shared_ptr<BaseItem> TimedEventItemDescription::CreateItem() const {
    return std::make_shared<TimedEventItem>(this);
}

RewardsDescription::Rewards TimedEventItemDescription::GetPreviousMilestonesCompleteRewards(
    int currentMilestoneIndex, LocalUser& user) const {
    RewardsDescription::Rewards merged;
    // An index past the end is cut to the list's size; a negative one skips the loop and gives no
    // rewards.
    const int reached = std::min(currentMilestoneIndex, static_cast<int>(milestones.size()));
    for (int i = 0; i < reached; ++i) {
        for (const auto& reward :
             milestones[static_cast<std::size_t>(i)].completeRewards.CreateRewards(user)) {
            if (!reward)
                continue;
            // 10 coins, 5 gems and then 20 coins become 30 coins and 5 gems. A reward without an
            // item matches nothing and keeps its own entry.
            const auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& entry) {
                return entry->itemDescription && reward->itemDescription &&
                       entry->itemDescription->Id() == reward->itemDescription->Id();
            });
            if (same != merged.end())
                (*same)->count += reward->count;
            else
                merged.push_back(reward);
        }
    }
    return merged;
}

int TimedEventItemDescription::ClampMilestoneIndex(int milestoneIndex) const {
    // Without this, the upper bound would be -1, and std::clamp is undefined when it lies below
    // the lower one.
    if (milestones.empty())
        return 0;
    return std::clamp(milestoneIndex, 0, static_cast<int>(milestones.size()) - 1);
}
