#pragma once

#include <memory>
#include <string>

#include "board/commands/BoardFeatureCommands.h"
#include "board/commands/GestureCommands.h"
#include "board/commands/SlotItemCommands.h"
#include "board/model/BoardItem.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "engine/scene/GameObject.h"
#include "state/commands/testing/CommandWorld.h"

class BoardItemDescription;

// A board shown for commands, as the board loader sets it up: every board command registered,
// the player's board item of a description found or created with its starting items (each by
// its own command), the slots' live items bound, the slot listeners set, and a board view (not
// drawn) built for it and registered as a service.
class BoardScene {
  public:
    BoardScene(CommandWorld& world, const BoardItemDescription& description);
    ~BoardScene();
    BoardScene(const BoardScene&) = delete;
    BoardScene& operator=(const BoardScene&) = delete;

    CommandWorld& world;
    BoardItem* boardItem = nullptr;
    std::unique_ptr<engine::GameObject> root;
    BoardDisplay* display = nullptr;

    Board& board() const { return boardItem->board(); }
    Slot& slot(int x, int y) const;
    SlotDisplay* view(int x, int y) const;
    template <class T>
    T& Command() {
        return world.validation->GetCommand<T>();
    }

    // Runs the drop chain of a drag from one slot to another: merge, else mix, else move.
    void Drop(int fromX, int fromY, int toX, int toY);

    // Empty when the two models hold the same items, the saved board equals the live one and
    // every slot's uid names an item the player holds (and is its live item); else what differs.
    std::string Disagreements() const;
    // The save's board record and the live board, each as the serializer writes it.
    std::string SavedBoardText() const;
    std::string LiveBoardText() const;
};
