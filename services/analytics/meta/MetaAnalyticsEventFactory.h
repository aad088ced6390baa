/*
 * Declares stateless builders that each return a new event owned by the caller.
 */
#pragma once

#include <memory>
#include <vector>

#include "state/analytics/AnalyticsEvent.h"
#include "state/costs/ResourceCostDescription.h"

class AreaItem;
class AreaItemDescription;
class MetaTask;
class MetaTaskDescription;
// A declaration is enough here, because Rewards only holds shared pointers to it.
class Reward;

// Events of the meta-game: areas and tasks unlocked and completed.
class MetaAnalyticsEventFactory {
  public:
    using Event = std::unique_ptr<AnalyticsEvent>;
    using Rewards = std::vector<std::shared_ptr<Reward>>;

    static Event CreateAreaUnlocked(const AreaItem& area);
    // Takes the task itself rather than its description, which may be null.
    static Event CreateTaskUnlocked(const AreaItem& area, const MetaTask& task);
    static Event CreateTaskCompleted(const AreaItem& area, const ResourceCostList& costs,
                                     const Rewards& rewards, const MetaTaskDescription& task);
    static Event CreateAreaCompleted(const AreaItemDescription& area, const ResourceCostList& costs,
                                     const Rewards& rewards);
    // Adds to an event the caller already made, so it has to be given one that exists.
    static void SetCommonTaskParams(AnalyticsEvent& analyticsEvent, const AreaItem& area,
                                    const MetaTaskDescription& task);
};
