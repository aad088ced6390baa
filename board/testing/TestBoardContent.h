#pragma once

#include <string>
#include <vector>

#include "board/model/BoardItemDescription.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/testing/TestItemDescriptions.h"

// Small board content made in code for the board's tests: coins, the empty item and family,
// two families of mergeable items with sell values and a board description whose layout is
// given as text, one row per string.
//
// Family A (40001): 30101-30105, each selling for its level in coins. Family B (40002):
// 30201-30203. Both end at 40000. The main board has id 89999.
struct TestBoardContent {
    static constexpr int kCoins = 10031;
    static constexpr int kFamilyA = 40001;
    static constexpr int kFamilyB = 40002;
    static constexpr int kBoardId = 89999;
    static int A(int level) { return 30100 + level; }
    static int B(int level) { return 30200 + level; }

    explicit TestBoardContent(TestItemDescriptions& descriptions, int coinLimit = 0);

    TestItemDescriptions& descriptions;
    ItemDescription* coins = nullptr;
    MergeableFamilyItemDescription* familyA = nullptr;
    MergeableFamilyItemDescription* familyB = nullptr;

    const ItemDescription& Item(int id) const;
    MergeableItemComponentDescription& Mergeable(int id) const;

    // A board description of the given rows; cells are separated by spaces: "." empty, "A2" an
    // item of family A at level 2, a "L:" prefix locks the cell and "H:" hides it, "0" a
    // placeholder.
    BoardItemDescription& AddBoard(const std::vector<std::string>& rows, int id = kBoardId);
};
