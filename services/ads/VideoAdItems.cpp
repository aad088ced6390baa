/*
 * Implements the rules of the three video-ad items: a wait between interstitials, a number of gift
 * views per period, and multiplied rewards. The descriptions create the items and supply the
 * limits, while the items keep the running state and copy it to and from save nodes. The current
 * time is passed in by the caller. CanView and CanClaim only answer; View is what changes the
 * state.
 */
#include "services/ads/VideoAdItems.h"

#include <algorithm>
#include <cmath>

#include "foundation/prefs/Prefs.h"
#include "foundation/util/Exceptions.h"
#include "state/meta_api/ResourceReward.h"

std::shared_ptr<BaseItem> InterstitialVideoAdItemDescription::CreateItem() const {
    return std::make_shared<InterstitialVideoAdItem>(this);
}

std::shared_ptr<BaseItem> GiftVideoAdItemDescription::CreateItem() const {
    return std::make_shared<GiftVideoAdItem>(this);
}

std::shared_ptr<BaseItem> BoostVideoAdItemDescription::CreateItem() const {
    return std::make_shared<BoostVideoAdItem>(this);
}

// The given rewards are left untouched. With a factor of 1.5, a count of 3 gives 4.5 and becomes
// 4, while 5 gives 7.5 and becomes 8. This relies on the default floating-point rounding mode,
// which nearbyint follows.
std::vector<std::shared_ptr<Reward>> BoostVideoAdItemDescription::BoostRewards(
    const std::vector<std::shared_ptr<Reward>>& rewards) const {
    std::vector<std::shared_ptr<Reward>> boosted;
    for (const auto& reward : rewards) {
        const auto* resource = dynamic_cast<const ResourceReward*>(reward.get());
        // Skips rewards of other kinds, null entries and resources without a description, which
        // have no id to compare.
        if (!resource || !resource->itemDescription)
            continue;
        const int id = resource->itemDescription->Id();
        const bool eligible =
            std::any_of(eligibleItems.begin(), eligibleItems.end(),
                        [id](const DescriptionRef<ItemDescription>& item) { return item.id() == id; });
        if (!eligible)
            continue;
        // The nearest whole count, halves to the even one.
        const int count =
            static_cast<int>(std::nearbyint(static_cast<double>(boostFactor) * resource->count));
        boosted.push_back(std::make_shared<ResourceReward>(resource->itemDescription, count));
    }
    return boosted;
}

InterstitialVideoAdItem::InterstitialVideoAdItem(const InterstitialVideoAdItemDescription* description)
    : BaseItemOf(description),
      resetAppointment(description ? static_cast<float>(description->resetTime) : 0.0f) {
    // A start time in the preferences applies from construction. Save data read later can replace
    // it through FromNode.
    if (const auto start = Prefs::GetDateTime(PrefName::InterstitialStartTime))
        resetAppointment.startTime = *start;
}

bool InterstitialVideoAdItem::CanView(engine::DateTime now) const {
    return !resetAppointment.HasStarted() || resetAppointment.IsCompleted(now);
}

void InterstitialVideoAdItem::View(engine::DateTime now) {
    // A view during a running wait changes nothing, so it cannot push the end back. With a
    // resetTime of 300, a view at second 0 starts the wait and one at second 200 is ignored.
    if (resetAppointment.HasStarted() && !resetAppointment.IsCompleted(now))
        return;
    const auto* description = itemDescription();
    resetAppointment.Start(now, description ? static_cast<float>(description->resetTime) : 0.0f, 0);
    // Written at every new start, because the constructor reads this value back.
    Prefs::SetDateTime(PrefName::InterstitialStartTime, resetAppointment.startTime);
}

std::unique_ptr<ItemNode> InterstitialVideoAdItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<InterstitialVideoAdItemNode>();
    node->resetAppointment = std::shared_ptr<AppointmentNode>(resetAppointment.ToAppointmentNode());
    return node;
}

void InterstitialVideoAdItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* typed = dynamic_cast<const InterstitialVideoAdItemNode*>(&node);
    if (!typed)
        throw Halvorn::InvalidCastException("The node is not an InterstitialVideoAdItemNode.");
    // A record without an appointment keeps the one from the constructor, including a start taken
    // from the preferences.
    if (typed->resetAppointment)
        resetAppointment.FromNode(*typed->resetAppointment);
}

GiftVideoAdItem::GiftVideoAdItem(const GiftVideoAdItemDescription* description)
    : BaseItemOf(description),
      resetViewsAppointment(description ? static_cast<float>(description->resetDuration) : 0.0f) {}

// View sets no upper limit on views, so the result can fall below zero.
int GiftVideoAdItem::viewsRemaining() const {
    const auto* description = itemDescription();
    return (description ? description->viewsPerReset : 0) - views;
}

bool GiftVideoAdItem::CanClaim(engine::DateTime now) const {
    // The count is not cleared when time runs out, only by the next View. The second test
    // therefore allows a claim after the period has ended, even with no views remaining.
    return viewsRemaining() > 0 || resetViewsAppointment.IsCompleted(now);
}

void GiftVideoAdItem::View(engine::DateTime now) {
    // The increment stands only within a running period; otherwise it is overwritten with 1 below.
    // With viewsPerReset at 3, three views leave 0 remaining, and the first view after the period
    // ends leaves 2.
    ++views;
    if (resetViewsAppointment.IsCompleted(now) || !resetViewsAppointment.HasStarted()) {
        // This view opens a new period.
        views = 1;
        const auto* description = itemDescription();
        resetViewsAppointment.Start(now, description ? static_cast<float>(description->resetDuration) : 0.0f,
                                    0);
    }
}

std::unique_ptr<ItemNode> GiftVideoAdItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<GiftVideoAdItemNode>();
    node->views = views;
    node->resetAppointment = std::shared_ptr<AppointmentNode>(resetViewsAppointment.ToAppointmentNode());
    return node;
}

void GiftVideoAdItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* typed = dynamic_cast<const GiftVideoAdItemNode*>(&node);
    if (!typed)
        throw Halvorn::InvalidCastException("The node is not a GiftVideoAdItemNode.");
    views = typed->views;
    if (typed->resetAppointment)
        resetViewsAppointment.FromNode(*typed->resetAppointment);
}

std::unique_ptr<ItemNode> BoostVideoAdItem::WriteSaveDataImpl() const {
    // The item keeps nothing to save, so both optional fields of the record stay empty.
    return std::make_unique<BoostVideoAdItemNode>();
}
