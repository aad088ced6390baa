/*
 * Rolls what an order asks for and pays, measures how far its board fulfils it, and converts it to
 * and from its save node. A new order passes through InitializeOrder and CreateReward; later
 * RefreshOrderCompletion recounts the board and raises events, and CompleteOrder applies the
 * rewards. The list of mergeables is the shared state that counting, slot picking and saving all
 * walk. A restored order has no board until a caller resolves savedBoardId, and its counts are 0
 * until then.
 */
#include "meta/orders/OrderItem.h"

#include <algorithm>

#include "board/model/BoardItem.h"
#include "board/model/BoardItemDescription.h"
#include "engine/log/Log.h"
#include "foundation/util/Exceptions.h"
#include "foundation/util/RandomUtils.h"
#include "meta/orders/OrderNode.h"
#include "state/costs/BalanceData.h"
#include "state/meta_api/ResourceReward.h"
#include "state/user/LocalUser.h"

void OrderItem::InitializeOrder() {
    mergeables.clear();
    const OrderItemDescription* description = orderItemDescription();
    if (!description)
        return;
    std::vector<const OrderMergeableDescription*> candidates;
    // Entries without weight or without a resolvable item are left out here, so the draw and the
    // cap on the count see only usable candidates.
    for (const auto& candidate : description->mergeables)
        if (candidate && candidate->weight() > 0 && candidate->mergeable.get())
            candidates.push_back(candidate.get());
    // The upper bound of RangeInt is exclusive, hence the + 1: limits of 1 and 3 call RangeInt(1,
    // 4) and give 1, 2 or 3. If only two candidates exist, a roll of 3 is cut to 2.
    const int rolled = RandomUtils::RangeInt(description->minMergeables, description->maxMergeables + 1);
    const int count = std::min(rolled, static_cast<int>(candidates.size()));
    for (int i = 0; i < count; ++i) {
        const int picked = RandomUtils::PickRandomWeightableFloatIndex(candidates);
        // A negative index means that nothing could be drawn; the items drawn so far stay.
        if (picked < 0)
            break;
        mergeables.push_back(std::make_shared<OrderMergeable>(candidates[static_cast<std::size_t>(picked)]));
        // Removing the drawn candidate keeps the same entry from being asked for twice.
        candidates.erase(candidates.begin() + picked);
    }
}

void OrderItem::CreateReward(BoardItem& onBoardItem) {
    rewards.clear();
    const OrderItemDescription* description = orderItemDescription();
    // An order with rewards of its own leaves the board's counters untouched, and without an owner
    // it ends up with no rewards.
    if (description && description->rewards.count() > 0) {
        if (owner)
            rewards = description->rewards.CreateRewards(*owner);
        return;
    }
    PayFromBoard(onBoardItem);
}

// Picks one entry that still has room, rolls an amount of its resource and books that amount on
// the board's counter for the entry, so the next order sees less room.
void OrderItem::PayFromBoard(BoardItem& onBoardItem) {
    const BoardItemDescription* board = onBoardItem.boardItemDescription();
    if (!board)
        return;
    struct Candidate {
        const OrderRewardDescription* entry;
        OrderRewardNode* counter;
        int upper;
    };
    std::vector<Candidate> candidates;
    for (const auto& entry : board->orderRewards) {
        if (!entry || !entry->resourceItemDescription.get())
            continue;
        // No counter means that this entry has paid nothing yet; the first payment creates one
        // below.
        OrderRewardNode* counter = nullptr;
        for (const auto& node : onBoardItem.orderRewards)
            if (node && node->id == entry->id) {
                counter = node.get();
                break;
            }
        const int paid = counter ? counter->count : 0;
        // The amount is drawn below this bound; an entry with no room above its minimum is used up.
        const int upper = std::min(entry->max, entry->limit - paid);
        // With min 5, max 20, limit 100 and 90 paid, upper is min(20, 10) = 10, so 5 to 9 can be
        // drawn and the total reaches at most 99. With 95 paid, upper is 5 and the entry drops
        // out.
        if (upper > entry->min)
            candidates.push_back({entry.get(), counter, upper});
    }
    if (candidates.empty()) {
        engine::Log::Error("The board " + board->name + " has no order reward left for the order " +
                               (orderItemDescription() ? orderItemDescription()->name : std::string()),
                           "Orders");
        // The order stays open, only with an empty reward list.
        return;
    }
    const Candidate& picked = candidates[static_cast<std::size_t>(RandomUtils::PickRandomIndex(candidates))];
    const int amount = RandomUtils::RangeInt(picked.entry->min, picked.upper);
    rewards.push_back(std::make_shared<ResourceReward>(picked.entry->resourceItemDescription.get(), amount));
    if (picked.counter) {
        // The counter sums amounts, not the number of payments, because the limit is compared with
        // the amount paid.
        picked.counter->count += amount;
    } else {
        auto counter = std::make_shared<OrderRewardNode>();
        counter->id = picked.entry->id;
        counter->count = amount;
        onBoardItem.orderRewards.push_back(counter);
    }
}

void OrderItem::RefreshOrderCompletion() {
    int available = 0;
    int required = 0;
    for (const auto& mergeable : mergeables) {
        const ItemDescription* item = mergeable->itemDescription();
        // Without a board or an item the count falls to 0, and the event below is still raised so
        // that listeners see the change.
        mergeable->availableCount = boardItem && item ? boardItem->board().CountAvailableSlots(*item) : 0;
        mergeable->CompletionUpdatedEvent(*mergeable);
        if (boardItem && item)
            for (Slot* slot : boardItem->board().GetSlots(*item, mergeable->requiredCount))
                slot->SetOrderTarget(mergeable.get());
        available += mergeable->availableCount;
        required += mergeable->requiredCount;
    }
    // Surplus of one item can hide a lack of another: one each of two items with 3 and 0 on the
    // board gives 3 / 2 = 1.5. Use IsSatisfied to decide whether the order can be completed.
    completion = required > 0 ? static_cast<float>(available) / static_cast<float>(required) : 0.0f;
    CompletionUpdatedEvent(*this);
}

// Relies on the counts stored by the last RefreshOrderCompletion and does not look at the board;
// an order with no asked items counts as satisfied.
bool OrderItem::IsSatisfied() const {
    return std::all_of(mergeables.begin(), mergeables.end(),
                       [](const auto& mergeable) { return mergeable->isSatisfied(); });
}

// Reads the board afresh instead of using availableCount, so the list is shorter than required
// when items are missing.
std::vector<Slot*> OrderItem::GetSlotsToRemove() const {
    std::vector<Slot*> slots;
    if (!boardItem)
        return slots;
    for (const auto& mergeable : mergeables)
        if (const ItemDescription* item = mergeable->itemDescription())
            for (Slot* slot : boardItem->board().GetSlots(*item, mergeable->requiredCount))
                slots.push_back(slot);
    return slots;
}

void OrderItem::CompleteOrder() {
    for (const auto& mergeable : mergeables) mergeable->CompletedEvent(*mergeable);
    if (owner)
        for (const auto& reward : rewards)
            if (reward)
                reward->Apply(*owner);
    // Raised last, because the order manager reacts by removing the order and may open a new one
    // at once; by then the rewards are in the live model.
    OrderCompletedEvent(*this);
}

bool OrderItem::HasMergeable(const std::function<bool(const OrderMergeable&)>& predicate) const {
    return std::any_of(mergeables.begin(), mergeables.end(),
                       [&](const auto& mergeable) { return predicate(*mergeable); });
}

void OrderItem::SetIndex(int newIndex) {
    index = newIndex;
    // Raised even when the index has not changed.
    IndexUpdatedEvent(newIndex);
}

std::unique_ptr<ItemNode> OrderItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<OrderNode>();
    for (const auto& mergeable : mergeables) {
        auto saved = std::make_shared<OrderMergeableNode>();
        saved->itemId = mergeable->description ? mergeable->description->mergeable.id() : 0;
        saved->requiredCount = mergeable->requiredCount;
        node->mergeables.push_back(saved);
    }
    node->customerId = customerDescription ? customerDescription->Id() : 0;
    // If no board has been resolved yet, the id read earlier is written back, so saving a restored
    // order at that point does not lose its board.
    if (boardItem && boardItem->itemDescription())
        node->boardId = boardItem->itemDescription()->Id();
    else
        node->boardId = savedBoardId;
    return node;
}

void OrderItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* orderNode = dynamic_cast<const OrderNode*>(&node);
    // A record of the wrong type throws, while outdated content only fills loadProblem_ and leaves
    // the decision to the caller.
    if (!orderNode)
        throw Halvorn::InvalidCastException("The record of an order must be an OrderNode.");
    loadProblem_.clear();
    mergeables.clear();
    const OrderItemDescription* description = orderItemDescription();
    for (const auto& saved : orderNode->mergeables) {
        if (!saved)
            continue;
        const OrderMergeableDescription* match = nullptr;
        if (description)
            for (const auto& candidate : description->mergeables)
                if (candidate && candidate->mergeable.id() == saved->itemId) {
                    match = candidate.get();
                    break;
                }
        // An entry can match by id and still fail here when its item no longer resolves.
        if (!match || !match->mergeable.get()) {
            // A later missing item overwrites this text, but the checks after the loop leave it
            // alone, so a missing item is reported ahead of an unknown customer.
            loadProblem_ =
                "it asks for the item " + std::to_string(saved->itemId) + ", which it no longer lists";
            continue;
        }
        // A saved count of 0 or less becomes 1; otherwise the item would count as satisfied with
        // nothing on the board.
        mergeables.push_back(std::make_shared<OrderMergeable>(match, std::max(1, saved->requiredCount)));
    }
    if (loadProblem_.empty() && mergeables.empty())
        loadProblem_ = "it asks for nothing";
    customerDescription = FindBalanceData<CustomerDescription>(orderNode->customerId);
    if (!customerDescription && loadProblem_.empty())
        loadProblem_ = "its customer " + std::to_string(orderNode->customerId) + " is unknown";
    savedBoardId = orderNode->boardId;
    // Cleared so that the order manager looks the board up again from savedBoardId.
    boardItem = nullptr;
}
