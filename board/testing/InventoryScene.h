#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/inventory/InventoryItem.h"
#include "board/inventory/commands/InventoryCommands.h"
#include "board/inventory/views/InventoryDisplay.h"
#include "board/inventory/views/InventoryLoader.h"
#include "board/testing/BoardScene.h"
#include "board/testing/TestInventoryContent.h"

// A board shown with its inventory, as a board screen sets it up: the board scene, then an
// inventory loader with the inventory display below it, given the services and the board item.
class InventoryScene {
  public:
    InventoryScene(CommandWorld& world, const BoardItemDescription& board);

    CommandWorld& world;
    BoardScene board;
    std::unique_ptr<engine::GameObject> root;
    InventoryLoader* loader = nullptr;
    InventoryDisplay* display = nullptr;

    // A new loader and display in place of the old ones, as a board screen shown again has.
    void ReloadInventory();
    // The loaded inventory, or none.
    std::shared_ptr<InventoryItem> inventory() const;
    template <class T>
    T& Command() {
        return world.validation->GetCommand<T>();
    }
    // Runs a command of the family with callbacks that record the outcome.
    bool Unlock();
    bool Store(int x, int y);
    bool TakeBack(int uid);
    bool Buy();
    // "_" for an empty place, else the description id of the stored item's level (A2 -> "A2").
    std::string Places() const;
    // The saved inventory's places and lock, as the serializer writes them.
    std::string SavedInventoryText() const;
};
