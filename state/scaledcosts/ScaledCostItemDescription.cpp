/*
 * Finds a step price from the player's use count and takes payment for it, on the live model or on
 * the save record. The live path goes through the player's ScaledCostItem, which resets an expired
 * window, looks up GetCost and counts the use after payment. The save path repeats those steps
 * directly on the node, so a change to one path must be made in the other or the models drift
 * apart. Forms without a given time read ScaledCostClock, which throws while unset. Even a plain
 * price question may create the item or reset its window.
 */
#include "state/scaledcosts/ScaledCostItemDescription.h"

#include "foundation/util/Exceptions.h"
#include "state/appointments/AppointmentNodeExtensions.h"
#include "state/scaledcosts/ScaledCostClock.h"
#include "state/scaledcosts/ScaledCostItem.h"
#include "state/scaledcosts/ScaledCostItemNode.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

std::shared_ptr<BaseItem> ScaledCostItemDescription::CreateItem() const {
    return std::make_shared<ScaledCostItem>(this);
}

const CostDescription* ScaledCostItemDescription::GetCost(int uses) const {
    // Steps, not interpolation: the last entry whose uses is at most the number.
    const CostDescription* price = nullptr;
    // Stopping at the first larger entry relies on the ascending order. With entries 0: 10, 3: 20
    // and 5: 50, a count of 4 passes 0 and 3, stops at 5 and gives 20.
    for (const Entry& entry : scale) {
        if (entry.uses > uses)
            break;
        price = entry.cost.get();
    }
    // The pointer is borrowed from the table and holds only while the entry keeps its cost.
    return price;
}

ScaledCostItem& ScaledCostItemDescription::FindOrCreateItem(LocalUser& user) const {
    auto item = user.FindOrCreateItem<ScaledCostItem>(*this);
    if (!item)
        throw Halvorn::InvalidOperationException("The scaled-cost item is not a ScaledCostItem.");
    return *item;
}

const CostDescription* ScaledCostItemDescription::GetCurrentCost(LocalUser& user,
                                                                 engine::DateTime now) const {
    return FindOrCreateItem(user).GetCurrentCost(now);
}

bool ScaledCostItemDescription::TryDeduct(LocalUser& user, ResourceCostList& deductedCosts) const {
    return TryDeduct(user, ScaledCostClock::NowUtc(), deductedCosts);
}

bool ScaledCostItemDescription::TryDeduct(LocalUser& user, engine::DateTime now,
                                          ResourceCostList& deductedCosts) const {
    // Emptied first, so a free purchase reports nothing taken.
    deductedCosts.clear();
    ScaledCostItem& item = FindOrCreateItem(user);
    // The price is fixed before the use is counted, so the first purchase pays the entry for 0
    // uses. This call also clears an expired window, which lets TryIncrementUses open a new one at
    // the same moment.
    const CostDescription* price = item.GetCurrentCost(now);
    // A refused payment counts no use and opens no window.
    if (price && !price->TryDeduct(user, deductedCosts))
        return false;
    // A free price is a purchase too, and counts a use.
    return item.TryIncrementUses(now);
}

bool ScaledCostItemDescription::TryDeduct(LocalUserNode& userNode, IdPoolInt32& uidPool) const {
    return TryDeduct(userNode, ScaledCostClock::NowUtc(), uidPool);
}

bool ScaledCostItemDescription::TryDeduct(LocalUserNode& userNode, engine::DateTime now,
                                          IdPoolInt32& uidPool) const {
    // Creating a missing record draws on the id pool. If no node of this kind comes back, the
    // purchase is refused before any payment.
    auto node = LocalUserNodeExtensions::FindOrCreateItem<ScaledCostItemNode>(userNode, *this, uidPool);
    if (!node)
        return false;
    // A record may lack a window; an empty one gives the steps below something to test and start.
    if (!node->appointment)
        node->appointment = std::make_shared<AppointmentNode>();
    AppointmentNode& window = *node->appointment;
    // The reset must come before the lookup. With entries 0: 10 and 1: 30, purchases at 0 s and 10
    // s leave 2 uses; one at 3600 s sets them to 0 and pays 10, not 30.
    if (AppointmentNodeExtensions::IsCompleted(window, now)) {
        node->currentUses = 0;
        AppointmentNodeExtensions::Reset(window);
    }
    const CostDescription* price = GetCost(node->currentUses);
    if (price && !price->TryDeduct(userNode, uidPool))
        return false;
    // Reached only after payment or for a free price, as on the live model.
    ++node->currentUses;
    // True for the first purchase ever and for the first after a reset; otherwise the window keeps
    // its start.
    if (!AppointmentNodeExtensions::HasStarted(window))
        AppointmentNodeExtensions::Start(window, now, static_cast<float>(resetTimeFrame.duration));
    return true;
}

bool ScaledCostItemDescription::CanAfford(LocalUser& user) const {
    const CostDescription* price = GetCurrentCost(user, ScaledCostClock::NowUtc());
    // No price means free, so it is affordable whatever the player owns. The question counts no
    // use.
    return !price || price->CanAfford(user);
}

ResourceCostList ScaledCostItemDescription::Deduct(LocalUser& user) const {
    ResourceCostList taken;
    // The result is dropped: a free purchase returns an empty list and still counts a use.
    TryDeduct(user, taken);
    return taken;
}

int ScaledCostItemDescription::GetCount(LocalUser* user) const {
    // Tested before the clock is read, so a null user gets 0 even while no clock is set.
    if (!user)
        return 0;
    const CostDescription* price = GetCurrentCost(*user, ScaledCostClock::NowUtc());
    return price ? price->GetCount(user) : 0;
}

int ScaledCostItemDescription::GetOwnedCount(LocalUser& user) const {
    const CostDescription* price = GetCurrentCost(user, ScaledCostClock::NowUtc());
    return price ? price->GetOwnedCount(user) : 0;
}

void ScaledCostItemDescription::Refund(LocalUser& user) const {
    // The use count is not lowered.
    if (const CostDescription* price = GetCurrentCost(user, ScaledCostClock::NowUtc()))
        price->Refund(user);
}

void ScaledCostItemDescription::Add(const CostDescription&) const {
    throw Halvorn::NotImplementedException();
}

void ScaledCostItemDescription::CreateIcon(LocalUser& user, engine::Transform& parent) const {
    if (const CostDescription* price = GetCurrentCost(user, ScaledCostClock::NowUtc()))
        price->CreateIcon(user, parent);
}

std::string ScaledCostItemDescription::GetNotEnoughMessage(LocalUser& user) const {
    const CostDescription* price = GetCurrentCost(user, ScaledCostClock::NowUtc());
    return price ? price->GetNotEnoughMessage(user) : std::string();
}

std::shared_ptr<const AnalyticsEventDescription> ScaledCostItemDescription::GetAnalyticsInfo(
    LocalUser& user, AnalyticsEventName eventName) const {
    const CostDescription* price = GetCurrentCost(user, ScaledCostClock::NowUtc());
    return price ? price->GetAnalyticsInfo(user, eventName) : nullptr;
}

bool ScaledCostItemDescription::Book(LocalUser& user, CostLedger& ledger) const {
    const CostDescription* price = GetCurrentCost(user, ScaledCostClock::NowUtc());
    // Booking hands the current price to the ledger and counts no use; only the TryDeduct forms do
    // that.
    return !price || price->Book(user, ledger);
}
