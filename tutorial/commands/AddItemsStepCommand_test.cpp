// What the item-granting step command hands out, on the live player and the save alike.
#include <gtest/gtest.h>

#include "state/commands/testing/CommandWorld.h"
#include "tutorial/commands/AddItemsStepCommand.h"
#include "tutorial/manager/AddTutorialItemCommand.h"

namespace {

// Each case runs one entry in a world of its own, then checks the live count and that live player
// and save agree. The last two cases share a cap of 5 and an owned count of 7, so CountFor gives
// -2 for both: the stack drops to 5, while the separate items stay at 7.
TEST(AddItemsStepCommand, AnEntryGivesItsUnitsUpToItsCapOnBothModels) {
    struct Case {
        const char* name;
        bool stackable;
        int owned, count, maxCount;
        int want;
    } cases[] = {
        {"no cap", true, 0, 3, -1, 3},
        {"no cap over what is owned", true, 9, 3, -1, 12},
        {"one missing up to the cap", true, 4, 3, 5, 5},
        {"at the cap", true, 5, 3, 5, 5},
        {"above the cap the stack is lowered to it", true, 7, 3, 5, 5},
        {"items that do not stack: one missing", false, 4, 3, 5, 5},
        {"items that do not stack are never taken", false, 7, 3, 5, 7},
    };
    int id = 30900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandWorld world;
        // Needed before Run, which fetches this command from the validation service.
        world.validation->RegisterCommand<AddTutorialItemCommand>();
        // The id is raised before use, so the seven cases get 30901 to 30907.
        const ItemDescription& item = c.stackable ? world.descriptions.AddStackable(++id, "Stack", 0, true)
                                                  : world.descriptions.AddItem(++id, "Lamp");
        if (c.owned > 0)
            world.Give(item, c.owned);
        AddItemsStepCommand command;
        command.AssignServices(world.locator);
        AddItemsStepCommandEntry entry;
        entry.itemDescription = &item;
        entry.count = c.count;
        entry.maxCount = c.maxCount;
        command.entries = {entry};
        command.Run();
        EXPECT_EQ(world.live().GetItemCount(item), c.want);
        // Completes the store's work before the two models are compared.
        world.store->CompleteAll();
        EXPECT_EQ(world.Differences(), "");
    }
}

}  // namespace
