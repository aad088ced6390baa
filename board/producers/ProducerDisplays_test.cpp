// The producer displays: the marker of a producer with units, and the items a producer and the
// next level of its family make.
#include <gtest/gtest.h>

#include <memory>

#include "board/model/BoardItem.h"
#include "board/producers/GeneratorItemComponent.h"
#include "board/producers/ProducerDisplays.h"
#include "board/testing/TestProducerContent.h"
#include "board/views/BoardDisplay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUser.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/items/ItemDescriptionGroupDisplay.h"

namespace {

constexpr const char* kIconTemplate = "Tests/Producers/Icon";

// Gives each test its own descriptions, user and root object. The order of the members matters:
// the board content is built on the descriptions and the producer content on the board, so each
// comes after what it refers to.
struct ProducerDisplaysTest : ::testing::Test {
    TestItemDescriptions descriptions;
    ScopedHeldDescriptions held{descriptions};
    TestBoardContent board{descriptions};
    TestProducerContent producers{board};
    LocalUser user{&descriptions, nullptr, nullptr};
    std::unique_ptr<engine::GameObject> root = engine::GameObject::CreateDetached("Displays");

    ProducerDisplaysTest() {
        engine::PrefabRegistry::Register(kIconTemplate, [] {
            auto icon = engine::GameObject::CreateDetached("Icon");
            // The icon carries an ItemDescriptionDisplay so that a test can read back which item
            // each view shows.
            icon->AddComponent<ItemDescriptionDisplay>();
            return icon;
        });
    }
    ~ProducerDisplaysTest() override {
        // The displays go while the item descriptions, the user and the icon template are all
        // still there.
        root.reset();
        engine::PrefabRegistry::Unregister(kIconTemplate);
    }
    // Puts the icon display and its group on one object under the root and links them. Without the
    // link GenerationIconsDisplay would return before making a view.
    GenerationIconsDisplay* Icons(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name, root.get());
        auto* icons = object->AddComponent<GenerationIconsDisplay>();
        auto* group = object->AddComponent<ItemDescriptionGroupDisplay>();
        group->itemDisplayTemplate = kIconTemplate;
        icons->generationItemGroupDisplay = group;
        return icons;
    }
};

TEST_F(ProducerDisplaysTest, TheAvailableMarkerShowsOnlyWhileTheProducerHasUnits) {
    producers.AddGenerator(31001, {{3, 60}}, 0);
    auto item = user.CreateItem(board.Item(31001));
    auto* generator = item->FindComponent<GeneratorItemComponent>();
    // The marker reads the producer's stack, so the stack is bound here by hand; an unbound one
    // would keep the marker hidden whatever its count.
    generator->Set(item->FindComponent<StackableComponent>(), item->FindComponent<RechargeableComponent>());
    Slot slot({0, 0}, false, false);
    slot.SetItem(item);
    auto* marker =
        engine::GameObject::Create("Available", root.get())->AddComponent<GeneratorAvailableDisplay>();
    // No slot view stands above this marker, so without a slot given directly slot() would find
    // none and the marker would stay hidden.
    marker->SetObjectToConsume(&slot);
    marker->SetObjectToConsume(item);
    EXPECT_FALSE(marker->gameObject()->activeSelf()) << "an empty stack";
    generator->stackableComponent->SetCount(3);
    // The marker follows the filled and empty events, not the count itself, so the fill is
    // announced after the count is set to 3.
    generator->GenerationFilled();
    EXPECT_TRUE(marker->gameObject()->activeSelf()) << "shown again by the fill";
    slot.Unlock(false);
    // No producer event goes with the lock here, so the marker is refreshed by hand.
    marker->Refresh();
    EXPECT_FALSE(marker->gameObject()->activeSelf()) << "a locked slot";
    // The slot is opened again so that the lock cannot be what hides the marker in the next check.
    slot.Unlock(true);
    marker->SetObjectToConsume(user.CreateItem(board.Item(TestBoardContent::A(1))));
    EXPECT_FALSE(marker->gameObject()->activeSelf()) << "rebound to a plain item";
    generator->GenerationFilled();
    EXPECT_FALSE(marker->gameObject()->activeSelf()) << "the old producer is no longer followed";
}

// The board screen goes before the producer's marker when a scene is torn down; the board's
// model stays, so the marker must take its slot handler off the model, not leave it to call a
// freed marker at the next change of the board.
TEST_F(ProducerDisplaysTest, AMarkerLeavesNoHandlerOnTheBoardWhenTheBoardScreenWentFirst) {
    producers.AddGenerator(31001, {{3, 60}}, 0);
    // The test keeps its own share of the board item, so the model and its event can still be
    // examined after the screen is gone.
    auto boardItem = std::dynamic_pointer_cast<BoardItem>(user.CreateItem(board.AddBoard({". ."})));
    ASSERT_TRUE(boardItem);
    auto screen = engine::GameObject::CreateDetached("Board screen");
    auto* display = screen->AddComponent<BoardDisplay>();
    display->SetObjectToConsume(boardItem);
    const auto& slotChanged = boardItem->board().SlotItemChangedEvent;
    // Counted before the marker binds, so the one handler more that is expected below is the
    // marker's own.
    const std::size_t handlersBefore = slotChanged.Count();
    auto item = user.CreateItem(board.Item(31001));
    Slot slot({0, 0}, false, false);
    slot.SetItem(item);
    // The marker gets a separate object tree, which lets the test destroy the screen first and the
    // marker second.
    auto slotView = engine::GameObject::CreateDetached("Slot view");
    auto* marker = slotView->AddComponent<GeneratorAvailableDisplay>();
    // The display has to be set before the item, because giving the item runs Listen, which
    // subscribes to the board it finds at that moment.
    marker->boardDisplay = display;
    marker->SetObjectToConsume(&slot);
    marker->SetObjectToConsume(item);
    ASSERT_EQ(slotChanged.Count(), handlersBefore + 1) << "the marker follows the board";
    screen.reset();
    // The marker's boardDisplay now points to a destroyed screen. Its clean-up reaches the event
    // through the shared board item it kept when it subscribed.
    slotView.reset();
    EXPECT_EQ(slotChanged.Count(), handlersBefore) << "no handler of the freed marker is left";
}

TEST_F(ProducerDisplaysTest, TheNextLevelKeepsWhatItShowedAtTheTopOfTheFamily) {
    // Two producers of one family: A3 and A4 are made producers of the test family A.
    auto& lower = producers.AddGenerator(31001, {{3, 60}}, 0);
    // A single possible drop makes the expected number of icons exactly one.
    TestProducerContent::SetDrops(lower, {TestProducerContent::Drop({TestBoardContent::B(1)}, 100)});
    const ItemDescription& third = board.Item(TestBoardContent::A(4));
    const ItemDescription& top = board.Item(TestBoardContent::A(5));
    // Both members get the same generations, so each shows one icon. If the old view were not
    // removed on the change from one to the other, the current level would hold two.
    for (const ItemDescription* member : {&third, &top}) {
        auto producer = std::make_shared<TapGeneratorItemComponentDescription>();
        producer->generationList = lower.generationList;
        const_cast<ItemDescription*>(member)->componentDescriptions.push_back(producer);
    }
    auto* shown = engine::GameObject::Create("Items", root.get())->AddComponent<ProducerItemsDisplay>();
    shown->currentLevel = Icons("Current");
    shown->nextLevel = Icons("Next");
    shown->SetObjectToConsume(&third);
    EXPECT_EQ(shown->currentLevel->objectToConsume(), &third);
    EXPECT_EQ(shown->nextLevel->objectToConsume(), &top);
    // Stops the test here if there is no view, since the next check reads the first one.
    ASSERT_EQ(shown->currentLevel->generationItemGroupDisplay->displays().size(), 1u);
    EXPECT_EQ(shown->currentLevel->generationItemGroupDisplay->displays()[0]->itemDescriptionId,
              TestBoardContent::B(1));
    // The current level moves on to the top item, while the family has no next item to hand over,
    // so the next level's display is not called at all.
    shown->SetObjectToConsume(&top);
    EXPECT_EQ(shown->currentLevel->objectToConsume(), &top);
    EXPECT_EQ(shown->nextLevel->objectToConsume(), &top) << "the top level has no next one: it stays";
    EXPECT_EQ(shown->currentLevel->generationItemGroupDisplay->displays().size(), 1u) << "no icons left over";
}

}  // namespace
