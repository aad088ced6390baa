/*
 * Sets an inventory loader and display beside a board scene and runs the inventory commands on
 * them. ReloadInventory ties the loader to the scene's live board item, and the display then gives
 * access to the loaded inventory. The command methods report success as a bool through RunAndTell.
 * Places describes the live inventory and SavedInventoryText the saved one.
 */
#include "board/testing/InventoryScene.h"

#include "board/inventory/InventoryItemNode.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "state/user/LocalUserNodeExtensions.h"

InventoryScene::InventoryScene(CommandWorld& world, const BoardItemDescription& boardDescription)
    : world(world), board(world, boardDescription) {
    ReloadInventory();
}

void InventoryScene::ReloadInventory() {
    // The old objects are destroyed before their successors are created, so the scene never holds
    // two loaders at once.
    root.reset();
    root = engine::GameObject::CreateDetached("Inventory");
    loader = root->AddComponent<InventoryLoader>();
    engine::GameObject* button = engine::GameObject::Create("InventoryButton", root.get());
    display = button->AddComponent<InventoryDisplay>();
    display->AssignServices(world.locator);
    loader->AssignServices(world.locator);
    // The item is matched by address, so the loader gets the very board item the scene shows. Both
    // components have their services by then.
    loader->SetObjectToConsume(world.live().FindItem<BoardItem>(
        [this](const BoardItem& candidate) { return &candidate == board.boardItem; }));
}

std::shared_ptr<InventoryItem> InventoryScene::inventory() const {
    return display->objectToConsume();
}

namespace {

// The flag is read as soon as run returns, so success must be reported during the call. No failure
// callback is passed: a failure shows only as false.
bool RunAndTell(const std::function<void(ValidationCommand::Action, ValidationCommand::Action)>& run) {
    bool succeeded = false;
    run([&] { succeeded = true; }, nullptr);
    return succeeded;
}

}  // namespace

bool InventoryScene::Unlock() {
    return RunAndTell(
        [&](auto success, auto fail) { Command<UnlockInventoryCommand>().Run(success, fail, false); });
}

bool InventoryScene::Store(int x, int y) {
    return RunAndTell([&](auto success, auto fail) {
        Command<AddToInventoryCommand>().Run(board.view(x, y), success, fail);
    });
}

bool InventoryScene::TakeBack(int uid) {
    return RunAndTell(
        [&](auto success, auto fail) { Command<RemoveFromInventoryCommand>().Run(uid, success, fail); });
}

bool InventoryScene::Buy() {
    return RunAndTell(
        [&](auto success, auto fail) { Command<BuyInventorySlotCommand>().Run(success, fail, false); });
}

std::string InventoryScene::Places() const {
    std::string places;
    for (const auto& item : inventory()->inventoryItems()) {
        // An item without a description counts as id 0. Dividing by 100 picks the family and the
        // remainder is the level: 30102 gives 301 and 2, so "A2", and 30203 gives "B3". Ids
        // outside both families become "_".
        const int id = item->itemDescription() ? item->itemDescription()->Id() : 0;
        if (!places.empty())
            places += " ";
        places += id / 100 == 301   ? "A" + std::to_string(id % 100)
                  : id / 100 == 302 ? "B" + std::to_string(id % 100)
                                    : "_";
    }
    return places;
}

std::string InventoryScene::SavedInventoryText() const {
    // The live inventory's uid finds its saved record. The cast gives null when there is no such
    // record or it has another type. A found one reads like "unlocked 12 15", with the uids in
    // saved order.
    auto saved = std::dynamic_pointer_cast<InventoryItemNode>(
        LocalUserNodeExtensions::FindItemByUid(world.save(), inventory()->uid()));
    if (!saved)
        return "(no saved inventory)";
    std::string text = saved->isUnlocked ? "unlocked" : "locked";
    for (const int uid : saved->inventoryUids) text += " " + std::to_string(uid);
    return text;
}
