/*
 * Provides a template for commands that create an item from its description, give it to the player
 * and mirror it into the save. Run by id resolves the description and passes it to Run by pointer,
 * which goes through the base command to TryChangeModel and OfflineValidation. `item` carries the
 * new object between those steps and into the callbacks. Subclasses can override RefreshNode to
 * update a record that is saved already.
 */
#pragma once

#include <functional>
#include <memory>

#include "foundation/util/Exceptions.h"
#include "state/commands/ValidationCommand.h"
#include "state/costs/BalanceData.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

// Creates a new item of a typed description and gives it to the player; the save gets its
// record, or, when a record of that uid is saved already, the record is refreshed.
template <class TItem, class TDescription, class TNode>
class CreateTypedItemCommand : public ValidationCommand {
  public:
    using ItemAction = std::function<void(TItem*)>;

    const TDescription* itemDescription = nullptr;
    std::shared_ptr<TItem> item;

    using ValidationCommand::Run;
    void Run(int itemDescriptionId, ItemAction successCallback, ItemAction failCallback) {
        Run(FindBalanceData<TDescription>(itemDescriptionId, descriptionDatabase), std::move(successCallback),
            std::move(failCallback));
    }
    void Run(const TDescription* description, ItemAction successCallback, ItemAction failCallback) {
        itemDescription = description;
        ValidationCommand::Run(
            [this, successCallback] {
                if (successCallback)
                    successCallback(item.get());
            },
            [this, failCallback] {
                if (failCallback)
                    failCallback(item.get());
            },
            false);
    }

    bool TryChangeModel() override {
        // Cleared first, so that a failed run gives its callback null and not the item of an
        // earlier run.
        item = nullptr;
        if (!itemDescription)
            return false;
        // The cast gives null when the description creates an item of another type; the run then
        // fails before the player receives anything.
        item = std::dynamic_pointer_cast<TItem>(itemDescription->CreateItem());
        if (!item)
            return false;
        localUser()->CreateItem(std::static_pointer_cast<BaseItem>(item));
        return true;
    }

    void OfflineValidation() override {
        LocalUserNode& save = *localUserNode();
        if (auto node =
                std::dynamic_pointer_cast<TNode>(LocalUserNodeExtensions::FindItemByUid(save, item->uid())))
            RefreshNode(*node);
        else
            LocalUserNodeExtensions::CreateItem(save, std::shared_ptr<ItemNode>(item->WriteItemNode()));
    }

    void OnlineValidation() override { throw Halvorn::NotImplementedException(); }

  protected:
    // Does nothing by default, so a record already saved under the uid stays as it is.
    virtual void RefreshNode(TNode& node) { (void)node; }
};
