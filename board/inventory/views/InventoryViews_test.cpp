// The inventory on screen: the button of a locked inventory, the preview stepping through the
// places, the counter, the overlay's places with the purchase button after them, and the
// purchase button at the maximum.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/inventory/InventoryItemNode.h"
#include "board/inventory/views/InventoryButtons.h"
#include "board/inventory/views/InventoryConsumers.h"
#include "board/inventory/views/InventoryContentDisplay.h"
#include "board/testing/InventoryScene.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "state/items/components/StackableComponent.h"
#include "ui/items/ItemDisplay.h"

namespace {

// The fixture registers a factory under this name, and the overlay test gives the same name to its
// place group.
constexpr const char* kPlaceTemplate = "Test/InventoryPlace";

// An inventory held by a player, its places filled as a test says, and scene objects to show it.
struct InventoryViewsTest : ::testing::Test {
    CommandWorld world;
    ScopedHeldDescriptions held{world.descriptions};
    TestBoardContent content{world.descriptions};
    // The tests below rely on these numbers: the inventory starts with five places, the purchase
    // button then shows 40, and 7 is the maximum.
    TestInventoryContent inventoryContent{content, {0, 0, 0, 0, 0, 40}, 7};
    std::shared_ptr<InventoryItem> inventory;
    std::vector<std::shared_ptr<BaseItem>> stored;
    std::unique_ptr<engine::GameObject> root = engine::GameObject::CreateDetached("Views");

    InventoryViewsTest() {
        engine::PrefabRegistry::Register(kPlaceTemplate, [] {
            auto place = engine::GameObject::CreateDetached("Place");
            place->AddComponent<ItemDisplay>();
            return place;
        });
        inventory = std::dynamic_pointer_cast<InventoryItem>(inventoryContent.description->CreateItem());
        // Given to the player before a test builds an InventoryScene, so that the scene finds this
        // inventory; the purchase test asserts that it does.
        world.live().CreateItem(std::static_pointer_cast<BaseItem>(inventory));
        inventory->isUnlocked = true;
    }
    ~InventoryViewsTest() override {
        // The views are destroyed while the inventory they listen to and the template their places
        // came from still exist.
        root.reset();
        engine::PrefabRegistry::Unregister(kPlaceTemplate);
    }
    // Items in the given places.
    void Fill(const std::set<int>& places) {
        // An added item goes to the lowest empty place and cannot be aimed at another, so every
        // place is filled first and the unwanted ones are emptied afterwards. For {1, 3} and five
        // places, items go into 0 to 4, then 0, 2 and 4 are removed. The inventory and the stored
        // list must both be empty at the start, or stored[i] is no longer the item of place i.
        for (int place = 0; place < inventory->capacity(); ++place) {
            // The level runs from 1 to 5 and starts again at 1 for place 5.
            auto item = world.live().CreateItem(content.Item(TestBoardContent::A(1 + place % 5)));
            stored.push_back(item);
            inventory->TryAdd(item);
        }
        for (int place = 0; place < inventory->capacity(); ++place)
            if (!places.count(place))
                inventory->TryRemove(stored[static_cast<std::size_t>(place)]);
    }
    // Objects go under the root unless a parent is given, so resetting the root removes them too.
    template <class T>
    T* Add(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent ? parent : root.get())->AddComponent<T>();
    }
    InventoryItemShower* Preview() {
        auto* shower = Add<InventoryItemShower>("Preview");
        shower->itemDisplay = Add<ItemDisplay>("Item", shower->gameObject());
        return shower;
    }
    // Finds the place by pointer identity. Empty places hold the same shared empty item, so a
    // preview of an empty place gives the first empty one, which is 0 when nothing is stored. The
    // result is -1 when the shown item is in no place.
    int Shown(const InventoryItemShower& shower) const {
        const auto& item = shower.itemDisplay->objectToConsume();
        const auto items = inventory->inventoryItems();
        for (int place = 0; place < static_cast<int>(items.size()); ++place)
            if (items[static_cast<std::size_t>(place)] == item)
                return place;
        return -1;
    }
};

// With {1, 3} and 3 shown, next passes 4 and 0 and stops at 1, while prev passes 2 and also stops
// at 1. With {3} alone both go the whole way round and return to 3. With {0, 1, 4} and 0 shown,
// prev wraps straight to 4.
TEST_F(InventoryViewsTest, ThePreviewWalksThePlacesRoundWithTheShownPlaceLast) {
    struct {
        std::set<int> filled;
        int shown;
        int next;
        int prev;
    } cases[] = {
        {{1, 3}, 3, 1, 1},
        {{3}, 3, 3, 3},
        // With every place empty both show the first (empty) place.
        {{}, 2, 0, 0},
        {{0, 1, 4}, 1, 4, 0},
        {{0, 1, 4}, 0, 1, 4},
    };
    // Fixes the number of places at five, the length after which the steps wrap.
    inventory->stackableComponent()->SetCount(5);
    for (const auto& c : cases) {
        SCOPED_TRACE("shown " + std::to_string(c.shown) + " of " + ::testing::PrintToString(c.filled));
        // Takes out the previous case's items, since Fill needs an empty inventory and an empty
        // list.
        for (const auto& item : stored) inventory->TryRemove(item);
        stored.clear();
        Fill(c.filled);
        InventoryItemShower* shower = Preview();
        shower->SetObjectToConsume(inventory);
        shower->ShowInventoryItem(c.shown);
        shower->ShowNext();
        EXPECT_EQ(shower->currentIndex, c.next);
        EXPECT_EQ(Shown(*shower), c.next);
        // Goes back to the starting place, because ShowNext has moved the preview and prev is
        // expected from the same start.
        shower->ShowInventoryItem(c.shown);
        shower->ShowPrev();
        EXPECT_EQ(shower->currentIndex, c.prev);
        // Destroying the preview ends its subscription, so it does not react to the changes of the
        // next case.
        engine::Destroy(shower->gameObject());
    }
}

TEST_F(InventoryViewsTest, ThePreviewFollowsWhatIsStoredAndTakenBack) {
    inventory->stackableComponent()->SetCount(5);
    Fill({1, 3});
    InventoryItemShower* shower = Preview();
    shower->SetObjectToConsume(inventory);
    EXPECT_EQ(shower->currentIndex, 3) << "the last stored place first";
    auto added = world.live().CreateItem(content.Item(content.B(1)));
    // Places 0, 2 and 4 are empty, so the new item lands in 0 and the preview jumps there.
    ASSERT_TRUE(inventory->TryAdd(added));
    EXPECT_EQ(shower->currentIndex, 0) << "a stored item is shown";
    // Stepping back from 0 wraps to 4, which is empty, and then reaches 3.
    inventory->TryRemove(added);
    EXPECT_EQ(shower->currentIndex, 3) << "the shown one taken: the previous stored place";
    // Only place 3 remains filled after this, so the next removal empties the inventory.
    inventory->TryRemove(stored[1]);
    EXPECT_EQ(shower->currentIndex, 3) << "a removal elsewhere changes nothing";
    inventory->TryRemove(stored[3]);
    EXPECT_FALSE(shower->itemDisplay->gameObject()->activeSelf()) << "the last one taken: the preview hides";
    EXPECT_EQ(shower->currentIndex, 0);
}

TEST_F(InventoryViewsTest, TheCounterShowsTheStoredItemsAgainstThePlaces) {
    Fill({0, 2});
    auto* counter = Add<InventoryCount>("Counter");
    auto* label = counter->gameObject()->AddComponent<engine::Text>();
    // Set before the binding, because the first text is written by the binding itself, with no add
    // or remove event.
    counter->textCounter = label;
    counter->SetObjectToConsume(inventory);
    EXPECT_EQ(label->text(), "2/5");
    inventory->TryRemove(stored[0]);
    EXPECT_EQ(label->text(), "1/5");
}

TEST_F(InventoryViewsTest, TheOverlayShowsEveryPlaceWithThePurchaseButtonAfterThem) {
    Fill({1});
    auto* places = Add<InventoryContentDisplay>("Places");
    auto* group = Add<InventoryItemGroupDisplay>("Group", places->gameObject());
    group->itemDisplayTemplate = kPlaceTemplate;
    places->itemGroupDisplay = group;
    // Made before any place exists, so the button starts as the group's first child. Finding it at
    // 5 after the binding shows that it was moved behind the five places.
    engine::GameObject* button = engine::GameObject::Create("Buy", group->gameObject());
    places->buyInventorySlotButtonTransform = button->transform();
    places->SetObjectToConsume(inventory);
    const auto displays = group->itemDisplays();
    ASSERT_EQ(displays.size(), 5u);
    EXPECT_EQ(displays[1]->objectToConsume(), stored[1]);
    EXPECT_EQ(displays[0]->objectToConsume(), inventory->emptyItem());
    EXPECT_EQ(button->transform()->GetSiblingIndex(), 5);

    // Raising the stack count raises the capacity, which reaches the overlay as an event. One
    // display is appended and the first five are kept, so the pointers in displays remain usable
    // below.
    inventory->stackableComponent()->SetCount(6);
    ASSERT_EQ(group->itemDisplays().size(), 6u);
    EXPECT_EQ(group->itemDisplays()[5]->objectToConsume(), inventory->emptyItem());
    EXPECT_EQ(button->transform()->GetSiblingIndex(), 6);

    inventory->TryRemove(stored[1]);
    EXPECT_FALSE(displays[1]->isInitialized()) << "an emptied place shows nothing";
    // Places 0 and 1 are both empty now, so the item returns to 0 and not to the place it came
    // from.
    inventory->TryAdd(stored[1]);
    EXPECT_EQ(displays[0]->objectToConsume(), stored[1]) << "the lowest empty place";
}

TEST_F(InventoryViewsTest, ThePurchaseButtonHidesAtTheMaximum) {
    auto* buy = Add<BuyInventorySlot>("Buy");
    buy->button = buy->gameObject()->AddComponent<engine::Button>();
    auto* amount = Add<engine::Text>("Amount", buy->gameObject());
    buy->amountText = amount;
    buy->AssignServices(world.locator);
    buy->SetObjectToConsume(inventory);
    EXPECT_TRUE(buy->gameObject()->activeSelf());
    EXPECT_EQ(amount->text(), "40");

    // A purchase that reaches the maximum hides the button.
    InventoryScene screen(world, content.AddBoard({"A1 ."}));
    world.Give(*content.coins, 100);
    // Six places leave exactly one purchase before the maximum of 7.
    inventory->stackableComponent()->SetCount(6);
    // Confirms that the scene works on the fixture's inventory, so the purchase changes the
    // capacity checked below.
    ASSERT_EQ(screen.inventory(), inventory);
    buy->SetObjectToConsume(inventory);
    buy->BuySlot();
    EXPECT_EQ(inventory->capacity(), 7);
    EXPECT_FALSE(buy->gameObject()->activeSelf());

    // An inventory already at its maximum never shows it.
    auto* other = Add<BuyInventorySlot>("Other");
    other->button = other->gameObject()->AddComponent<engine::Button>();
    other->SetObjectToConsume(inventory);
    EXPECT_FALSE(other->gameObject()->activeSelf());
    // At the maximum there is no further place to price, so no cost is given.
    EXPECT_EQ(other->GetCostDescription(), nullptr);
}

TEST_F(InventoryViewsTest, ALockedButtonIsInvisibleAndLetsTouchesThroughUntilTheUnlock) {
    // Undoes the fixture's unlock before the scene is built, so the display is bound to a locked
    // inventory and waits for the event.
    inventory->isUnlocked = false;
    InventoryScene screen(world, content.AddBoard({"A1 ."}));
    auto* image = screen.display->gameObject()->AddComponent<engine::Image>();
    auto* group = screen.display->gameObject()->AddComponent<engine::CanvasGroup>();
    // The picture and the group were added after the scene had bound its display, so the state is
    // applied once more by hand to reach them.
    screen.display->SetActive(screen.inventory()->isUnlocked);
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_TRUE(screen.display->gameObject()->activeSelf()) << "the button's object stays active";
    ASSERT_TRUE(screen.Unlock());
    EXPECT_TRUE(image->enabled()) << "the unlock event shows it without a new binding";
    EXPECT_TRUE(group->blocksRaycasts);
}

}  // namespace
