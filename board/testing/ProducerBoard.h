#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/producers/GeneratorItemComponent.h"
#include "board/testing/BoardScene.h"
#include "board/testing/ManualGameClock.h"
#include "board/testing/TestProducerContent.h"

// A shown board with the producer content, the producer commands registered and a game clock
// the test moves by hand.
struct ProducerBoard {
    explicit ProducerBoard(const std::vector<std::string>& rows);
    ~ProducerBoard();

    CommandWorld world;
    ScopedHeldDescriptions held{world.descriptions};
    TestBoardContent content{world.descriptions};
    TestProducerContent producers{content};
    ManualGameClock clock;
    std::unique_ptr<BoardScene> scene;

    // Shows the board (after the test has added its producers).
    BoardScene& Show();
    // Creates an item of the description on a slot, as the board does.
    std::shared_ptr<BaseItem> Place(int id, int x, int y);
    GeneratorItemComponent* GeneratorAt(int x, int y) const;
    StackableComponent* StackAt(int x, int y) const;
    int Oil() { return world.live().GetItemCount(*producers.oil); }
    // The item ids of the board, "." for an empty slot, row by row.
    std::string Ids() const;

  private:
    std::vector<std::string> rows_;
};
