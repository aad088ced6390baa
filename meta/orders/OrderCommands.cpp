/*
 * Moves orders into and out of the player's state in two steps: TryChangeModel edits the live user
 * model, and OfflineValidation writes the matching change to the save nodes. Creating an order
 * adds it, rolls its content and charges the board's star budget; completing or discarding takes
 * it out again. The steps share the command's fields, so OfflineValidation depends on what Run and
 * TryChangeModel left there. Online validation throws.
 */
#include "meta/orders/OrderCommands.h"

#include "board/model/BoardItem.h"
#include "board/model/BoardItemNode.h"
#include "foundation/util/Exceptions.h"
#include "foundation/util/RandomUtils.h"
#include "meta/orders/OrderItem.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNode.h"
#include "state/user/LocalUserNodeExtensions.h"

// A node with this uid but of another type also counts as not found, because the cast turns it
// into null; callers test the result.
std::shared_ptr<BoardItemNode> FindSavedBoardItem(LocalUserNode& userNode, const BoardItem& boardItem) {
    return std::dynamic_pointer_cast<BoardItemNode>(
        LocalUserNodeExtensions::FindItemByUid(userNode, boardItem.uid()));
}

void CreateOrderValidationCommand::Run(const OrderItemDescription* description, BoardItem* onBoardItem,
                                       std::vector<const CustomerDescription*> customers,
                                       Action successCallback, Action failCallback) {
    orderItemDescription = description;
    boardItem = onBoardItem;
    customerDescriptions = std::move(customers);
    // Clears the order of the previous run, so a run that stops before adding an item does not
    // leave an old order here.
    orderItem.reset();
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

bool CreateOrderValidationCommand::TryChangeModel() {
    LocalUser* user = localUser();
    if (!user || !orderItemDescription || !boardItem)
        return false;
    const auto added = user->AddItem(*orderItemDescription, 1, false);
    orderItem = added.empty() ? nullptr : std::dynamic_pointer_cast<OrderItem>(added.front());
    if (!orderItem)
        return false;
    orderItem->boardItem = boardItem;
    orderItem->InitializeOrder();
    // When the order has no rewards of its own, this raises the live board's orderRewards
    // counters, which OfflineValidation then copies to the save.
    orderItem->CreateReward(*boardItem);
    orderItem->customerDescription = orderItemDescription->customer.get();
    // The description's own customer wins; the list given to Run is only the fallback.
    if (!orderItem->customerDescription)
        orderItem->customerDescription = RandomUtils::PickRandom(customerDescriptions);
    // OfflineValidation makes the same decrement on the saved board; the two must stay in step.
    if (orderItemDescription->isStarOrder())
        boardItem->starOrderCount -= 1;
    return true;
}

void CreateOrderValidationCommand::OfflineValidation() {
    LocalUserNode& userNode = *localUserNode();
    LocalUserNodeExtensions::AddItem(userNode, *orderItem);
    if (const auto savedBoard = FindSavedBoardItem(userNode, *boardItem)) {
        if (orderItemDescription->isStarOrder())
            savedBoard->starOrderCount -= 1;
        // The live list holds the full totals, so the saved one is rebuilt instead of added to.
        // Each counter becomes a new node, which keeps later live payments from changing the save
        // record directly.
        savedBoard->orderRewardNodes.clear();
        for (const auto& counter : boardItem->orderRewards)
            if (counter)
                savedBoard->orderRewardNodes.push_back(std::make_shared<OrderRewardNode>(*counter));
    }
}

void CreateOrderValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}

void CompleteOrderValidationCommand::Run(std::shared_ptr<OrderItem> order, Action successCallback,
                                         Action failCallback) {
    orderItem = std::move(order);
    discard = false;
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

void CompleteOrderValidationCommand::Discard(std::shared_ptr<OrderItem> order) {
    orderItem = std::move(order);
    // Both steps read this flag, so it has to be set before Run starts them.
    discard = true;
    ValidationCommand::Run(nullptr, nullptr, false);
    discard = false;
}

bool CompleteOrderValidationCommand::TryChangeModel() {
    LocalUser* user = localUser();
    if (!user || !orderItem)
        return false;
    orderUid = orderItem->uid();
    if (!user->TryRemoveItem(orderItem))
        return false;
    const OrderItemDescription* description = orderItem->orderItemDescription();
    // Repeatable orders that are not unique leave no entry in the board's list.
    if (!discard && orderItem->boardItem && description &&
        (description->isUnique || description->isNonRepeatable))
        orderItem->boardItem->completedUniqueOrderIds.push_back(description->Id());
    return true;
}

void CompleteOrderValidationCommand::OfflineValidation() {
    LocalUserNode& userNode = *localUserNode();
    const auto saved = LocalUserNodeExtensions::FindItemByUid(userNode, orderUid);
    if (!discard)
        LocalUserNodeExtensions::AddRewards(userNode, &orderItem->rewards, *uidPool());
    // A missing record skips only the removal; the rewards above are paid either way.
    if (saved)
        LocalUserNodeExtensions::RemoveItem(userNode, saved);
    // TryChangeModel has already appended the id to the live list, so the saved list is replaced
    // by the whole live one.
    const OrderItemDescription* description = orderItem->orderItemDescription();
    if (!discard && orderItem->boardItem && description &&
        (description->isUnique || description->isNonRepeatable))
        if (const auto savedBoard = FindSavedBoardItem(userNode, *orderItem->boardItem))
            savedBoard->completedUniqueOrders = orderItem->boardItem->completedUniqueOrderIds;
}

void CompleteOrderValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}
