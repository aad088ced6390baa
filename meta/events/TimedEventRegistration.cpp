/*
 * Makes the timed event's record, milestone and description known to reflection and adds the
 * content rule for events. The item and reward registrations run first, because the event types
 * build on them. All of it happens in the initializer of one static, so the steps run once and in
 * the order written.
 */
#include "meta/events/TimedEventRegistration.h"

#include <string>

#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/ContentCheck.h"
#include "meta/events/TimedEventItem.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemRecordTypes.h"
#include "state/meta_api/RewardRegistration.h"

namespace {

// Every event needs a milestone to count towards: the views and the progress read the current one.
std::string EventWithoutMilestonesProblem(
    const Halvorn::Descriptions::Description& description,
    const Halvorn::AssetManagement::Content::ContentCheck::DescriptionLookup&) {
    // Descriptions of other kinds fail the cast and pass the rule unreported.
    const auto* event = dynamic_cast<const TimedEventItemDescription*>(&description);
    if (!event || !event->milestones.empty())
        return {};
    return "the timed event " + std::to_string(event->Id()) + " has no milestones";
}

}  // namespace

void RegisterTimedEventTypes() {
    // C++ runs a local static's initializer once, even when first calls come from several threads,
    // so repeated calls add no second rule.
    static const bool registered = [] {
        RegisterItemRecordTypes();
        RegisterItemDataAssets();
        RegisterRewardDataAssets();
        // The field names are strings of their own, so renaming a C++ member does not change the
        // registered name.
        engine::Reflect<TimedEventItemNode>("TimedEventItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("isComplete", &TimedEventItemNode::isComplete)
            .Field("appointment", &TimedEventItemNode::appointment)
            .Field("milestoneIndex", &TimedEventItemNode::milestoneIndex);
        // Registered ahead of the description, whose milestones field holds a list of this type.
        engine::Reflect<TimedEventMilestone>("TimedEventMilestone")
            .Field("tokenCount", &TimedEventMilestone::tokenCount)
            .Field("progressRewards", &TimedEventMilestone::progressRewards)
            .Field("completeRewards", &TimedEventMilestone::completeRewards);
        engine::Reflect<TimedEventItemDescription>("TimedEventItemDescription")
            .Base<ItemDescription>()
            .Field("duration", &TimedEventItemDescription::duration)
            .Field("boardDescriptionId", &TimedEventItemDescription::boardDescriptionId)
            .Field("gameViewReference", &TimedEventItemDescription::gameViewReference)
            .Field("milestones", &TimedEventItemDescription::milestones);
        Halvorn::AssetManagement::Content::ContentCheck::AddDescriptionRule(&EventWithoutMilestonesProblem);
        return true;
    }();
    (void)registered;
}
