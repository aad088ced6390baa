/*
 * Fills a set of item descriptions with coins and two mergeable families, and turns rows of text
 * into board layouts. The constructor adds the coins first because the sell value of each family
 * item points to them. Item and Mergeable look up what was added, and AddBoard can be called later
 * for boards whose cells name those items by id.
 */
#include "board/testing/TestBoardContent.h"

#include <sstream>

#include "state/items/ItemIdConstants.h"
#include "state/items/components/ItemValueComponentDescription.h"

namespace {

MergeableFamilyItemDescription& AddFamily(TestItemDescriptions& descriptions, int id,
                                          const std::string& name) {
    auto family = std::make_shared<MergeableFamilyItemDescription>();
    family->id = id;
    family->name = name;
    return descriptions.Add(family);
}

}  // namespace

TestBoardContent::TestBoardContent(TestItemDescriptions& descriptions, int coinLimit)
    : descriptions(descriptions) {
    coins = &descriptions.AddStackable(kCoins, "Coins", coinLimit, true);
    descriptions.AddItem(ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID, "Empty");
    MergeableFamilyItemDescription& end =
        AddFamily(descriptions, ItemIdConstants::EMPTY_MERGEABLE_FAMILY_ITEM_DESCRIPTION_ID, "EmptyFamily");
    familyA = &AddFamily(descriptions, kFamilyA, "FamilyA");
    familyB = &AddFamily(descriptions, kFamilyB, "FamilyB");
    // Item ids are the first id plus the level, so level 3 of family A is 30103, named "FamilyA3"
    // and worth 3 coins. Each item points to its family and is also added to it as a sibling at
    // that level.
    const auto addMembers = [&](MergeableFamilyItemDescription& family, int firstId, int levels) {
        for (int level = 1; level <= levels; ++level) {
            ItemDescription& item =
                descriptions.AddItem(firstId + level, family.name + std::to_string(level));
            auto mergeable = std::make_shared<MergeableItemComponentDescription>();
            mergeable->id = 5;
            mergeable->familyItem = &family;
            item.componentDescriptions.push_back(mergeable);
            auto value = std::make_shared<ItemValueComponentDescription>();
            value->id = 7;
            value->value.resourceItemDescription = coins;
            value->value.count = level;
            item.componentDescriptions.push_back(value);
            family.AddSibling(&item, level);
        }
        // Both families lead to the same empty family, which closes the chain.
        family.SetNextFamily(&end);
    };
    addMembers(*familyA, 30100, 5);
    addMembers(*familyB, 30200, 3);
}

// The id must belong to a description already added, as the result is dereferenced without a
// check.
const ItemDescription& TestBoardContent::Item(int id) const {
    return *descriptions.FindDescription<ItemDescription>(id);
}

MergeableItemComponentDescription& TestBoardContent::Mergeable(int id) const {
    // The lookup gives const access, but the constructor created these components as non-const
    // objects, so a test may change them through this reference. The id must name an item that has
    // the component.
    return const_cast<MergeableItemComponentDescription&>(
        *Item(id).FindComponentDescription<MergeableItemComponentDescription>());
}

BoardItemDescription& TestBoardContent::AddBoard(const std::vector<std::string>& rows, int id) {
    auto board = std::make_shared<BoardItemDescription>();
    board->id = id;
    board->name = "Board" + std::to_string(id);
    board->layout.rows = static_cast<int>(rows.size());
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        // Cells are split at whitespace, so several spaces in a row count as one separator. The
        // row's index in the list becomes y.
        std::istringstream cells(rows[static_cast<std::size_t>(y)]);
        std::string cell;
        int x = 0;
        for (; cells >> cell; ++x) {
            auto slot = std::make_shared<SlotNode>();
            slot->xPosition = x;
            slot->yPosition = y;
            // A hidden cell is locked as well, while "L:" only locks. The prefix is cut off so the
            // rest is read like a plain cell: "H:A2" is a hidden, locked 30102.
            if (cell.rfind("H:", 0) == 0) {
                slot->isHidden = slot->isLocked = true;
                cell = cell.substr(2);
            } else if (cell.rfind("L:", 0) == 0) {
                slot->isLocked = true;
                cell = cell.substr(2);
            }
            // A "." stores the id of the empty item, but "0" stores a literal 0. Otherwise the
            // first letter picks the base and the digits add the level, so "B3" is 30200 + 3.
            // Letters other than A use the second base, and a cell without digits after its letter
            // makes stoi throw.
            if (cell == ".")
                slot->itemDescriptionId = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
            else if (cell == "0")
                slot->itemDescriptionId = 0;
            else
                slot->itemDescriptionId = (cell[0] == 'A' ? 30100 : 30200) + std::stoi(cell.substr(1));
            board->layout.slots.push_back(slot);
        }
        // Each row overwrites the column count and the last one decides it, so rows need equal
        // lengths.
        board->layout.columns = x;
    }
    return descriptions.Add(board);
}
