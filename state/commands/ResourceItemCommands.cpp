/*
 * Adds to, uses up or refills a resource stack on the live model and on the save record. Run
 * stores the description in the command and hands over to the base class; TryChangeModel then
 * checks and changes the live model, and OfflineValidation repeats the change on the save. What a
 * player can cause, such as an empty stack or too few coins, is refused with false, while a broken
 * setup throws. The offline halves rely on the checks of the live halves, so a new condition
 * belongs in TryChangeModel.
 */
#include "state/commands/ResourceItemCommands.h"

#include <algorithm>
#include <string>

#include "foundation/util/Exceptions.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemDescription.h"
#include "state/items/components/StackableComponent.h"
#include "state/items/components/StackableComponentDescription.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/services/OfflineUserService.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// A missing live user is a setup error, not a refusal, so it throws instead of letting the command
// return false.
LocalUser& RequireLiveUser(const ValidationCommand& command) {
    LocalUser* user = command.localUser();
    if (!user)
        throw Halvorn::InvalidOperationException("The account manager holds no live user.");
    return *user;
}

LocalUserNode& RequireUserNode(const ValidationCommand& command) {
    LocalUserNode* node = command.localUserNode();
    // The uid pool is checked here too, so callers have to call this before they dereference
    // uidPool().
    if (!node || !command.uidPool())
        throw Halvorn::InvalidOperationException("The offline user service holds no save record.");
    return *node;
}

// The inherited Run overloads stay visible and set no description, so the pointer may still be
// null when a command starts.
const ItemDescription& RequireDescription(const ItemDescription* description) {
    if (!description)
        throw Halvorn::ArgumentNullException("itemDescription");
    return *description;
}

StackableComponent& RequireStack(const BaseItem& item, const ItemDescription& description) {
    StackableComponent* stack = item.stackableComponent();
    if (!stack)
        throw Halvorn::InvalidOperationException("The resource item " + std::to_string(description.Id()) +
                                                 " has no stack.");
    return *stack;
}

// By the time this runs the live model has accepted the change, so a missing node means the save
// lacks a stack the live model holds.
std::shared_ptr<StackableComponentNode> RequireStackNode(LocalUserNode& user,
                                                         const ItemDescription& description) {
    auto node = LocalUserNodeExtensions::FindItemComponent<StackableComponentNode>(user, description.Id());
    if (!node)
        throw Halvorn::InvalidOperationException("The save holds no stack of the resource item " +
                                                 std::to_string(description.Id()) + ".");
    return node;
}

}  // namespace

// --- add ---

void AddResourceItemValidationCommand::Run(const ItemDescription& description, Action successCallback,
                                           Action failCallback, bool forceFlush) {
    // Stored before the base Run, because the overrides read it from the member. Only the address
    // is kept, so the description has to outlive the run.
    itemDescription = &description;
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), forceFlush);
}

// Nothing the player does makes an add fail. With a limit of 5 and 5 held, the stack stays at 5
// and the command still succeeds.
bool AddResourceItemValidationCommand::TryChangeModel() {
    RequireLiveUser(*this).AddItem(RequireDescription(itemDescription), count, false);
    return true;
}

void AddResourceItemValidationCommand::OfflineValidation() {
    const ItemDescription& description = RequireDescription(itemDescription);
    LocalUserNode& user = RequireUserNode(*this);
    // The save keeps the stack within its limit exactly as the live add does, so a full stack
    // stays full on both sides instead of growing past its maximum in the file.
    LocalUserNodeExtensions::AddItem(user, description, *uidPool(), count, false);
}

void AddResourceItemValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}

// --- use ---

void UseResourceItemValidationCommand::Run(const ItemDescription& description, Action successCallback,
                                           Action failCallback) {
    // The false at the end of the next call means that a use does not force a save, so a batch can
    // hold it back.
    itemDescription = &description;
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

// Refuses both an item that is not held and a stack at 0. Going from 1 to 0 keeps the item, so the
// next use is refused by the count check.
bool UseResourceItemValidationCommand::TryChangeModel() {
    const ItemDescription& description = RequireDescription(itemDescription);
    const LocalUser::ItemPtr item = RequireLiveUser(*this).FindItem(description.Id());
    if (!item)
        return false;
    StackableComponent& stack = RequireStack(*item, description);
    if (stack.count() == 0)
        return false;
    // The setter also applies the limit: 8 held with a maximum of 5 gives 7, which ends at 5.
    stack.SetCount(stack.count() - 1);
    return true;
}

void UseResourceItemValidationCommand::OfflineValidation() {
    const ItemDescription& description = RequireDescription(itemDescription);
    // The live count setter's rule: a stack above its limit ends at the limit on both models.
    const auto node = RequireStackNode(RequireUserNode(*this), description);
    // Counts down from the save's own number instead of copying the live one, so both sides have
    // to apply the same limit to stay equal.
    StackableComponentNodeExtensions::SetCount(
        *node, description.FindComponentDescription<StackableComponentDescription>(), node->count - 1);
}

void UseResourceItemValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}

// --- refill ---

void RefillResourceItemValidationCommand::Run(const ItemDescription& description, Action successCallback,
                                              Action failCallback) {
    itemDescription = &description;
    // Either lookup may give null. Run does not check; TryChangeModel throws before anything is
    // paid.
    stackableDescription = description.FindComponentDescription<StackableComponentDescription>();
    rechargeableDescription_ = description.FindComponentDescription<RechargeableComponentDescription>();
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

// The checks go from setup errors to refusals, with payment last, so a refused refill has taken
// nothing.
bool RefillResourceItemValidationCommand::TryChangeModel() {
    const ItemDescription& description = RequireDescription(itemDescription);
    if (!stackableDescription)
        throw Halvorn::InvalidOperationException("The resource item " + std::to_string(description.Id()) +
                                                 " has no stack description.");
    if (!rechargeableDescription_)
        throw Halvorn::InvalidOperationException("The resource item " + std::to_string(description.Id()) +
                                                 " has no refill costs.");
    LocalUser& user = RequireLiveUser(*this);
    const LocalUser::ItemPtr item = user.FindItem(description.Id());
    // A resource the player does not hold has no stack to refill.
    if (!item)
        return false;
    StackableComponent& stack = RequireStack(*item, description);
    // Only a stack at exactly 0 can be refilled; with 2 of 5 left the command is refused.
    if (stack.count() != 0)
        return false;
    ResourceCostList deducted;
    // The last step that can refuse, so no path has to hand the costs back. With 9 coins against a
    // price of 10 it returns false and the stack stays empty.
    if (!rechargeableDescription_->refillCosts.TryDeduct(user, deducted))
        return false;
    stack.SetCount(stackableDescription->maxCount);
    return true;
}

// Uses both component descriptions without a null check, because TryChangeModel has already thrown
// if either is missing.
void RefillResourceItemValidationCommand::OfflineValidation() {
    const ItemDescription& description = RequireDescription(itemDescription);
    LocalUserNode& user = RequireUserNode(*this);
    // Found before the costs are deducted, so a missing stack throws while the save's coins are
    // still untouched.
    const auto node = RequireStackNode(user, description);
    LocalUserNodeExtensions::DeductCosts(user, rechargeableDescription_->refillCosts, *uidPool());
    // As the live count setter: a maximum of 0 or less leaves the stack at 0, never below.
    StackableComponentNodeExtensions::SetCount(*node, stackableDescription, stackableDescription->maxCount);
}

void RefillResourceItemValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}
