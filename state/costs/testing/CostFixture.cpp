/*
 * Sets up the currency descriptions that cost tests pay with, and builds operations that make the
 * same change to the live model and to the save record.
 */
#include "state/costs/testing/CostFixture.h"

#include "state/items/ItemIdConstants.h"

CostFixture::CostFixture() {
    coins = &descriptions.AddStackable(ItemIdConstants::COIN_CURRENCY_ID, "Coins", 0, true);
    stars = &descriptions.AddStackable(ItemIdConstants::STAR_CURRENCY_ID, "Stars", 0, true);
    promoCash = &descriptions.AddStackable(ItemIdConstants::PROMO_CASH_CURRENCY_ID, "Moonpearls", 0, true);
    paidCash =
        &descriptions.AddStackable(ItemIdConstants::PAID_CASH_CURRENCY_ID, "MoonpearlsBought", 0, true);
}

void CostFixture::Give(TwinModelHarness& twin, const ItemDescription& description, int count) {
    twin.Apply(TwinOps::AddByDescription(description, count, true));
}

// The list is captured by reference and must outlive the returned operation; the payment is
// shared, so its result stays readable afterwards.
TwinOperation CostFixture::PayOnBoth(const CostsDescription& costs, std::shared_ptr<Payment> payment) {
    return {"pay on both",
            [&costs, payment](LocalUser& user) { payment->paid = costs.TryDeduct(user, payment->taken); },
            [&costs, payment](LocalUserNode& node, IdPoolInt32& pool) {
                // Relies on the live step having run first. After a refused payment the record
                // must stay unchanged too, or the two models would differ.
                if (!payment->paid)
                    return;
                for (const auto& cost : costs.costs) cost->DeductOnSave(node, pool);
            }};
}
