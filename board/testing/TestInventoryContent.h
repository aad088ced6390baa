#pragma once

#include <vector>

#include "board/inventory/InventoryItemDescription.h"
#include "board/testing/TestBoardContent.h"

// The board inventory for tests: description 10041 on the test board 89999, with the empty item
// as its placeholder, a permanent stack (component 2) capped at maxPlaces and one coin cost per
// place (component 13) in the order given.
struct TestInventoryContent {
    static constexpr int kInventoryId = 10041;

    TestInventoryContent(TestBoardContent& board, const std::vector<int>& coinCosts, int maxPlaces);

    InventoryItemDescription* description = nullptr;
};
