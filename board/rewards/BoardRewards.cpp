/*
 * Applies board rewards twice over, once to the live board and once to its save record, and
 * converts the rewards themselves to and from serialized nodes. Both paths first look the board up
 * by id through a helper that logs and answers null when it is missing, and the reward then does
 * nothing. The live path for mergeable items also announces the change on the event bus, after the
 * list has been updated. Reading a node back checks its type before any field is touched.
 */
#include "board/rewards/BoardRewards.h"

#include <string>

#include "board/model/BoardItem.h"
#include "board/model/BoardItemDescription.h"
#include "board/model/BoardItemNode.h"
#include "engine/log/Log.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/util/Exceptions.h"
#include "shell/main/MainController.h"
#include "state/costs/BalanceData.h"
#include "state/meta_api/RewardNodes.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// Answers null after logging when the board is missing, so callers must test the result. The
// pointer does not own the board; callers use it at once and do not keep it. rewardKind only words
// the message.
BoardItem* HeldBoard(LocalUser& user, int boardId, const char* rewardKind) {
    auto board = user.FindItem<BoardItem>(boardId);
    if (!board)
        engine::Log::Error(std::string("A ") + rewardKind + " names board " + std::to_string(boardId) +
                               ", which the player does not hold; it is skipped.",
                           "Reward");
    return board.get();
}

// Counterpart of HeldBoard for the save record, with the same null answer and the same borrowed
// pointer.
BoardItemNode* SavedBoard(LocalUserNode& userNode, int boardId, const char* rewardKind) {
    auto board = LocalUserNodeExtensions::FindItem<BoardItemNode>(userNode, boardId);
    if (!board)
        engine::Log::Error(std::string("A ") + rewardKind + " names board " + std::to_string(boardId) +
                               ", which the save does not hold; it is skipped.",
                           "Reward");
    return board.get();
}

// Checked downcast for the FromNode methods: a record of another type throws instead of being read
// as the wrong layout. The result refers into the node passed in, so it is valid only while that
// node lives.
template <class TNode>
const TNode& NodeOf(const Halvorn::Serialization::INode& node, const char* what) {
    const auto* typed = dynamic_cast<const TNode*>(&node);
    if (!typed)
        throw Halvorn::InvalidCastException(std::string("The record of a ") + what + " is of another kind.");
    return *typed;
}

}  // namespace

// A reward without an item or a board is quietly ignored, while a board that is named but not held
// is logged. Each path answers an empty list, not nullopt as the order rewards do.
std::optional<Reward::Items> MergeableReward::Apply(LocalUser& user) {
    if (!itemDescription || !boardDescription)
        return Items{};
    BoardItem* board = HeldBoard(user, boardDescription->Id(), "mergeable reward");
    if (!board)
        return Items{};
    RewardedMergeables& waiting = board->rewardedMergeables();
    waiting.AddMergeables(*itemDescription, count, rewardType);
    // Looked up after the add, so that a repeated item leads to the entry it was merged into. The
    // result is a zero-based index into mergeableItems.
    const int order = waiting.GetOrder(*itemDescription);
    // The controller, its locator and the bus may each be absent. Every step then yields null, and
    // the reward is still applied, just without an event.
    MainController* controller = MainController::instance();
    Halvorn::ServiceLocator* locator = controller ? controller->serviceLocator() : nullptr;
    // Posted last, so that handlers find the list already updated. The second value is the number
    // of entries in the list, not the index of this one: a second helping of a lone item gives 1
    // again.
    if (EventBus* eventBus = locator ? locator->GetServiceOrDefault<EventBus>() : nullptr)
        eventBus->Post(this, MergeableRewardAppliedEventArgs(
                                 waiting.mergeableItems[static_cast<std::size_t>(order)], waiting.count()));
    return Items{};
}

// Takes no id from the pool, because the record is identified by its item's description id alone.
void MergeableReward::Apply(LocalUserNode& userNode, IdPoolInt32&) {
    if (!itemDescription || !boardDescription)
        return;
    BoardItemNode* board = SavedBoard(userNode, boardDescription->Id(), "mergeable reward");
    if (!board)
        return;
    // A saved board may have no list yet; it is created on the first reward, because the append
    // below needs one.
    if (!board->rewardedMergeables)
        board->rewardedMergeables = std::make_shared<RewardedMergeablesNode>();
    board->rewardedMergeables->mergeableRewards.push_back(
        std::make_shared<RewardedMergeableNode>(itemDescription->Id(), count, rewardType));
}

// Pointers cannot be stored, so the descriptions are written as ids, with 0 standing for a missing
// one.
std::unique_ptr<Halvorn::Serialization::INode> MergeableReward::ToNode() const {
    auto node = std::make_unique<MergeableRewardNode>();
    node->itemId = itemDescription ? itemDescription->Id() : 0;
    node->count = count;
    node->boardId = boardDescription ? boardDescription->Id() : 0;
    return node;
}

// NodeOf throws before the first assignment, so a record of the wrong type leaves this reward as
// it was. The ids are turned back into description pointers through the balance data.
void MergeableReward::FromNode(const Halvorn::Serialization::INode& node) {
    const auto& typed = NodeOf<MergeableRewardNode>(node, "mergeable reward");
    itemDescription = FindBalanceData<ItemDescription>(typed.itemId);
    count = typed.count;
    boardDescription = FindBalanceData<BoardItemDescription>(typed.boardId);
}

// The count goes in full to each flagged capacity and is not split: count 2 with both flags adds 2
// regular and 2 star places.
std::optional<Reward::Items> OrderCapacityReward::Apply(LocalUser& user) {
    if (BoardItem* board = HeldBoard(user, boardId, "order capacity reward")) {
        if (regularOrderCapacity)
            board->regularOrderCapacity += count;
        if (starOrderCapacity)
            board->starOrderCapacity += count;
    }
    return std::nullopt;
}

// Must mirror the live overload step for step, since the saved capacities are changed by their own
// additions and not copied from the live board.
void OrderCapacityReward::Apply(LocalUserNode& userNode, IdPoolInt32&) {
    if (BoardItemNode* board = SavedBoard(userNode, boardId, "order capacity reward")) {
        if (regularOrderCapacity)
            board->regularOrderCapacity += count;
        if (starOrderCapacity)
            board->starOrderCapacity += count;
    }
}

std::unique_ptr<Halvorn::Serialization::INode> OrderCapacityReward::ToNode() const {
    auto node = std::make_unique<OrderCapacityRewardNode>();
    node->count = count;
    node->boardId = boardId;
    node->regularOrderCapacity = regularOrderCapacity;
    node->starOrderCapacity = starOrderCapacity;
    return node;
}

// Keeps the bare board id and does not look it up; whether the player holds that board is decided
// only when the reward is applied.
void OrderCapacityReward::FromNode(const Halvorn::Serialization::INode& node) {
    const auto& typed = NodeOf<OrderCapacityRewardNode>(node, "order capacity reward");
    count = typed.count;
    boardId = typed.boardId;
    regularOrderCapacity = typed.regularOrderCapacity;
    starOrderCapacity = typed.starOrderCapacity;
}

// Raises the number of star orders, a separate field from the star capacity that
// OrderCapacityReward changes.
std::optional<Reward::Items> StarOrderReward::Apply(LocalUser& user) {
    if (BoardItem* board = HeldBoard(user, boardId, "star order reward"))
        board->starOrderCount += count;
    return std::nullopt;
}

void StarOrderReward::Apply(LocalUserNode& userNode, IdPoolInt32&) {
    if (BoardItemNode* board = SavedBoard(userNode, boardId, "star order reward"))
        board->starOrderCount += count;
}

std::unique_ptr<Halvorn::Serialization::INode> StarOrderReward::ToNode() const {
    auto node = std::make_unique<StarOrderRewardNode>();
    node->count = count;
    node->boardId = boardId;
    return node;
}

void StarOrderReward::FromNode(const Halvorn::Serialization::INode& node) {
    const auto& typed = NodeOf<StarOrderRewardNode>(node, "star order reward");
    count = typed.count;
    boardId = typed.boardId;
}
