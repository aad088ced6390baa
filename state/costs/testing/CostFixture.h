#pragma once

#include <memory>

#include "state/costs/CostsDescription.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/ItemDescription.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/testing/TwinModelHarness.h"

// Balance data for cost tests: the currencies as permanent stacks, the way the
// game's content defines them. The player models find them through it.
class CostFixture {
  public:
    CostFixture();

    TestItemDescriptions descriptions;
    ItemDescription* coins;
    ItemDescription* promoCash;
    ItemDescription* paidCash;
    ItemDescription* stars;

    // Gives both models the same holdings.
    void Give(TwinModelHarness& twin, const ItemDescription& description, int count);

    // The twin operation of a command that pays a list of costs: the live
    // payment, then the taken costs mirrored one by one on the save record.
    struct Payment {
        bool paid = false;
        ResourceCostList taken;
    };
    // The twin operation of a command that pays a list on the live model and
    // then pays the same list on the save record (as costs that keep state of
    // their own, such as scaled costs, need).
    static TwinOperation PayOnBoth(const CostsDescription& costs, std::shared_ptr<Payment> payment);

    template <class TCosts>
    static TwinOperation Pay(const TCosts& costs, std::shared_ptr<Payment> payment) {
        return {"pay",
                [&costs, payment](LocalUser& user) { payment->paid = costs.TryDeduct(user, payment->taken); },
                [payment](LocalUserNode& node, IdPoolInt32& pool) {
                    for (const ResourceCostDescription& cost : payment->taken) cost.DeductOnSave(node, pool);
                }};
    }
};
