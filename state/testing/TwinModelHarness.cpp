/*
 * Runs one change on a live player model and on a save record, then compares what the two hold as
 * item and unit totals per description id. Each TwinOps builder packs a change as two closures for
 * Apply, and values made by the live half, such as a created item or a taken list, reach the save
 * half through shared pointers. Closures that capture a description by reference need it to
 * outlive the operation.
 */
#include "state/testing/TwinModelHarness.h"

#include <gtest/gtest.h>

#include <sstream>

#include "state/costs/ResourceCostDescription.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/items/components/StackableComponent.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/user/LocalUserNodeExtensions.h"

HeldByDescription CountsByDescription(const LocalUser& user) {
    HeldByDescription held;
    for (const auto& item : user.items()) {
        // An item without a description is counted under id 0. The entry starts at zero on first
        // use, so one stack of 25 ends as 1 item and 25 units.
        HeldUnits& entry = held[item->itemDescription() ? item->itemDescription()->Id() : 0];
        entry.items += 1;
        entry.units += item->GetCount();
    }
    return held;
}

HeldByDescription CountsByDescription(const LocalUserNode& userNode) {
    HeldByDescription held;
    for (const auto& record : userNode.items) {
        // FromNode skips null records too, so an empty slot in the save makes no difference
        // between the models.
        if (!record)
            continue;
        HeldUnits& entry = held[record->id];
        entry.items += 1;
        entry.units += ItemNodeExtensions::GetCount(*record);
    }
    return held;
}

// The map iterates in ascending id order, so the live and save listings line up when read one
// above the other.
std::string Describe(const HeldByDescription& held) {
    std::ostringstream text;
    for (const auto& [id, units] : held)
        text << "id " << id << ": " << units.items << " item(s), " << units.units << " unit(s); ";
    return text.str();
}

// Both models start empty. The live one gets no validation service and no requirement context, and
// it keeps a pointer to the descriptions, which must therefore outlive the harness.
TwinModelHarness::TwinModelHarness(Halvorn::Descriptions::IDescriptionDatabase& descriptions)
    : descriptions_(descriptions),
      live_(std::make_unique<LocalUser>(&descriptions, nullptr, nullptr)),
      save_(std::make_shared<LocalUserNode>()) {}

// The live half has to run first, because some operations fill shared state there that the save
// half reads. Either half may be left empty to change one model only.
void TwinModelHarness::Apply(const TwinOperation& operation) {
    if (operation.live)
        operation.live(*live_);
    if (operation.save)
        operation.save(*save_, uidPool_);
}

// Only totals are compared, not uids, order or other fields. Two stacks of 5 against one stack of
// 10 still differ, as the item counts are 2 and 1 although both hold 10 units.
std::string TwinModelHarness::Differences() const {
    const HeldByDescription live = CountsByDescription(*live_);
    const HeldByDescription save = CountsByDescription(*save_);
    if (live == save)
        return {};
    return "live: " + Describe(live) + "\nsave: " + Describe(save);
}

// References obtained from live() before this call dangle afterwards, and event subscriptions on
// the old model are gone. The save record and the uid pool carry on unchanged. A record whose id
// the description source lacks makes FromNode throw.
void TwinModelHarness::ReloadLiveFromSave() {
    live_ = std::make_unique<LocalUser>(&descriptions_, nullptr, nullptr);
    live_->FromNode(*save_);
}

namespace TwinOps {

TwinOperation AddByDescription(const ItemDescription& description, int count, bool ignoreLimit) {
    return {"add " + std::to_string(count) + " of " + description.name + (ignoreLimit ? " (no limit)" : ""),
            [&description, count, ignoreLimit](LocalUser& user) {
                user.AddItem(description, count, ignoreLimit);
            },
            [&description, count, ignoreLimit](LocalUserNode& node, IdPoolInt32& pool) {
                LocalUserNodeExtensions::AddItem(node, description, pool, count, ignoreLimit);
            }};
}

// EXPECT_EQ does not stop the test, so after a wrong live answer the save half still runs and
// reports its own.
TwinOperation RemoveByDescription(const ItemDescription& description, int count, bool expectRemoved) {
    return {
        "remove " + std::to_string(count) + " of " + description.name,
        [&description, count, expectRemoved](LocalUser& user) {
            EXPECT_EQ(user.TryRemoveItem(description, count, false), expectRemoved) << "live model";
        },
        [&description, count, expectRemoved](LocalUserNode& node, IdPoolInt32&) {
            EXPECT_EQ(LocalUserNodeExtensions::TryRemoveItem(node, description, count, false), expectRemoved)
                << "save record";
        }};
}

TwinOperation AddLiveItemNode(const ItemDescription& description, int units) {
    // A slot shared by both closures: it holds a null item until the live half fills it. Capturing
    // a plain item pointer by value would leave the save half with its own null copy.
    auto created = std::make_shared<std::shared_ptr<BaseItem>>();
    return {"create a live " + description.name + " and write its record",
            [&description, units, created](LocalUser& user) {
                *created = description.CreateItem();
                if (StackableComponent* stack = (*created)->stackableComponent())
                    stack->SetCount(units);
                // CreateItem asks the item for its uid, so the uid exists by the time the save
                // half writes the record.
                user.CreateItem(*created);
            },
            [created](LocalUserNode& node, IdPoolInt32&) {
                LocalUserNodeExtensions::CreateItem(node, (*created)->WriteItemNode());
            }};
}

TwinOperation FindOrCreate(const ItemDescription& description) {
    return {"find or create " + description.name,
            [&description](LocalUser& user) { user.FindOrCreateItem(description); },
            [&description](LocalUserNode& node, IdPoolInt32& pool) {
                LocalUserNodeExtensions::FindOrCreateItem(node, description, pool);
            }};
}

TwinOperation PayResourceCost(const ItemDescription& resource, int count, bool mirrorTakenList) {
    auto cost = std::make_shared<ResourceCostDescription>(&resource, count);
    auto taken = std::make_shared<ResourceCostList>();
    return {"pay " + std::to_string(count) + " of " + resource.name +
                (mirrorTakenList ? " (taken list mirrored)" : ""),
            [cost, taken](LocalUser& user) { EXPECT_TRUE(cost->TryDeduct(user, *taken)) << "live model"; },
            [cost, taken, mirrorTakenList](LocalUserNode& node, IdPoolInt32& pool) {
                // Without mirroring, the save record works out the payment from its own contents,
                // which puts the two deductions to the test against each other. With mirroring it
                // follows what the live model took, so the live half must have filled the list.
                if (!mirrorTakenList) {
                    EXPECT_TRUE(cost->TryDeduct(node, pool)) << "save record";
                    return;
                }
                for (const ResourceCostDescription& entry : *taken) entry.DeductOnSave(node, pool);
            }};
}

TwinOperation UseOne(const ItemDescription& description) {
    return {"use one " + description.name,
            [&description](LocalUser& user) {
                // The description must already be held as a stack in both models; add it with an
                // earlier operation. Neither half calls a remove, so a stack of 1 is set to 0
                // instead of going through TryRemoveItem.
                StackableComponent* stack = user.FindItem(description.Id())->stackableComponent();
                stack->SetCount(stack->count() - 1);
            },
            [&description](LocalUserNode& node, IdPoolInt32&) {
                auto stack = LocalUserNodeExtensions::FindItemComponent<StackableComponentNode>(
                    node, description.Id());
                StackableComponentNodeExtensions::SetCount(
                    *stack, description.FindComponentDescription<StackableComponentDescription>(),
                    stack->count - 1);
            }};
}

}  // namespace TwinOps
