/*
 * Pays one amount from two stacks, using the same Split whether the payer is a live user, a saved
 * user record or a ledger. These three paths first compare the sum of both stacks with the count
 * and split afterwards, so a shortfall leaves both stacks as they were. The live and ledger paths
 * find the items through descriptions, the saved one by item id. A refund does not mirror the
 * payment, because the split is not remembered.
 */
#include "state/costs/CashCostDescription.h"

#include <algorithm>

#include "state/analytics/AnalyticsEventDescription.h"
#include "state/costs/BalanceData.h"
#include "state/costs/CostLedger.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// A cash item missing from the database counts as none held, so the cost becomes unaffordable
// instead of dereferencing null.
int HeldCount(LocalUser& user, const ItemDescription* cash) {
    return cash ? user.GetItemCount(*cash) : 0;
}

// The promotional share is taken first; the rest comes from paid cash.
struct CashSplit {
    int promo;
    int paid;
};
// A count of 30 with 12 promotional held gives {12, 18}; with 50 held it gives {30, 0}. The lower
// bound of zero keeps a negative holding from pushing the paid share above the count.
CashSplit Split(int count, int promoHeld) {
    const int promo = std::max(0, std::min(promoHeld, count));
    return {promo, count - promo};
}

}  // namespace

const ItemDescription* CashCostDescription::GetPromoCashItemDescription(
    Halvorn::Descriptions::IDescriptionDatabase* database) {
    return FindBalanceData<ItemDescription>(ItemIdConstants::PROMO_CASH_CURRENCY_ID, database);
}

const ItemDescription* CashCostDescription::GetPaidCashItemDescription(
    Halvorn::Descriptions::IDescriptionDatabase* database) {
    return FindBalanceData<ItemDescription>(ItemIdConstants::PAID_CASH_CURRENCY_ID, database);
}

// The list is emptied first, so a refused payment also returns with no entries left from an
// earlier call.
bool CashCostDescription::TryDeduct(LocalUser& user, ResourceCostList& deductedCosts) const {
    deductedCosts.clear();
    const ItemDescription* promoCash = GetPromoCashItemDescription(user.descriptionDatabase);
    const ItemDescription* paidCash = GetPaidCashItemDescription(user.descriptionDatabase);
    const int promoHeld = HeldCount(user, promoCash);
    const int paidHeld = HeldCount(user, paidCash);
    if (promoHeld + paidHeld < count)
        return false;
    // After the check above, a share greater than zero implies that its stack covers it and that
    // its description was found, which is why neither pointer is tested again below.
    const CashSplit split = Split(count, promoHeld);
    if (split.promo > 0) {
        ResourceCostList taken = ResourceCostDescription(promoCash, split.promo).Deduct(user);
        deductedCosts.insert(deductedCosts.end(), taken.begin(), taken.end());
    }
    if (split.paid > 0) {
        ResourceCostList taken = ResourceCostDescription(paidCash, split.paid).Deduct(user);
        deductedCosts.insert(deductedCosts.end(), taken.begin(), taken.end());
    }
    return true;
}

// The same rule applied to a save record. The id pool goes unused because taking cash creates no
// new item.
bool CashCostDescription::TryDeduct(LocalUserNode& userNode, IdPoolInt32&) const {
    auto promoNode = LocalUserNodeExtensions::FindItem(userNode, ItemIdConstants::PROMO_CASH_CURRENCY_ID);
    auto paidNode = LocalUserNodeExtensions::FindItem(userNode, ItemIdConstants::PAID_CASH_CURRENCY_ID);
    const int promoHeld = promoNode ? ItemNodeExtensions::GetCount(*promoNode) : 0;
    const int paidHeld = paidNode ? ItemNodeExtensions::GetCount(*paidNode) : 0;
    if (promoHeld + paidHeld < count)
        return false;
    // A missing node was counted as zero, so a positive share cannot belong to a null node.
    const CashSplit split = Split(count, promoHeld);
    // An emptied cash stack stays in the save record.
    if (split.promo > 0)
        ItemNodeExtensions::TryDeductCount(*promoNode, split.promo);
    if (split.paid > 0)
        ItemNodeExtensions::TryDeductCount(*paidNode, split.paid);
    return true;
}

void CashCostDescription::CreateIcon(LocalUser& user, engine::Transform& parent) const {
    if (const ItemDescription* promoCash = GetPromoCashItemDescription(user.descriptionDatabase))
        promoCash->CreateIcon(parent);
}

int CashCostDescription::GetCount(LocalUser*) const {
    return count;
}

// Sums the counts without looking at the other cost's kind, so callers must pair cash with cash.
// Null is enough as the user when the other is also cash, since GetCount ignores it here.
void CashCostDescription::Add(const CostDescription& other) {
    count += other.GetCount(nullptr);
}

int CashCostDescription::GetOwnedCount(LocalUser& user) const {
    return HeldCount(user, GetPromoCashItemDescription(user.descriptionDatabase)) +
           HeldCount(user, GetPaidCashItemDescription(user.descriptionDatabase));
}

// The success flag is dropped: an unaffordable cost yields an empty list, and so does a count of
// zero. Callers that must tell these apart use TryDeduct.
ResourceCostList CashCostDescription::Deduct(LocalUser& user) const {
    ResourceCostList taken;
    TryDeduct(user, taken);
    return taken;
}

void CashCostDescription::Refund(LocalUser& user) const {
    // Whatever mix was paid, the refund is promotional cash.
    if (const ItemDescription* promoCash = GetPromoCashItemDescription(user.descriptionDatabase))
        user.AddItem(*promoCash, count, false);
}

std::string CashCostDescription::GetNotEnoughMessage(LocalUser&) const {
    return "NotEnoughCash";
}

std::shared_ptr<const AnalyticsEventDescription> CashCostDescription::GetAnalyticsInfo(
    LocalUser&, AnalyticsEventName eventName) const {
    return std::make_shared<AnalyticsEventDescription>(eventName);
}

std::shared_ptr<CostDescription> CashCostDescription::Clone() const {
    return std::make_shared<CashCostDescription>(count);
}

// Splits against what the ledger reports as available, not against the user's holdings. A count of
// zero or less succeeds without booking.
bool CashCostDescription::Book(LocalUser& user, CostLedger& ledger) const {
    if (count <= 0)
        return true;
    const ItemDescription* promoCash = GetPromoCashItemDescription(user.descriptionDatabase);
    const ItemDescription* paidCash = GetPaidCashItemDescription(user.descriptionDatabase);
    // Clamping each side keeps a negative balance from eating into the other: -5 and 10 still
    // cover a count of 8.
    const int promoLeft = std::max(0, ledger.Available(promoCash));
    const int paidLeft = std::max(0, ledger.Available(paidCash));
    if (promoLeft + paidLeft < count)
        return false;
    const CashSplit split = Split(count, promoLeft);
    return ledger.Book(promoCash, split.promo) && ledger.Book(paidCash, split.paid);
}

// With no user at hand, both lookups go through the held database, and an entry is null when its
// item is not found there.
std::vector<const ItemDescription*> CashCostDescription::GetDeductibleItems() const {
    return {GetPromoCashItemDescription(), GetPaidCashItemDescription()};
}
