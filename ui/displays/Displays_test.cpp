/*
 * Checks how a display hands its object to the consumers on child objects, and how a list display
 * rebuilds its element displays. Two small consumers count what they are given and how often they
 * are unset, while the fixture builds an item display and counts its OnInitialized events. The
 * item tests compare those counts across equal uids, Unset and a consumer added late. The list
 * test fills a list, replaces it and empties it, running a frame after both changes before it
 * counts the children.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "foundation/util/Exceptions.h"
#include "state/items/BaseItem.h"
#include "ui/displays/GenericItemDisplay.h"
#include "ui/displays/ListDisplay.h"
#include "ui/displays/StateDisplay.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

using ItemPtr = std::shared_ptr<BaseItem>;

// A consumer below a display: counts what it is given and its unsets.
class ItemConsumer : public engine::Component, public IConsumer<ItemPtr> {
  public:
    const ItemPtr& objectToConsume() const override { return item; }
    // The count rises with each call, the same item included, so a display that passes an item on
    // twice is noticed.
    void SetObjectToConsume(ItemPtr given) override {
        item = std::move(given);
        ++given_;
    }
    ItemPtr item;
    int given_ = 0;
};
class UnsetableConsumer : public ItemConsumer, public IUnsetable {
  public:
    void Unset() override { ++unsets; }
    int unsets = 0;
};

class DisplaysTest : public ui_testing::ViewFixture {
  protected:
    DisplaysTest() {
        engine::GameObject* root = engine::GameObject::Create("Display");
        display = root->AddComponent<GenericItemDisplay<BaseItem>>();
        display->OnInitialized.Add([this] { ++initialized; });
    }
    // Two calls with one uid give two different objects; both point to the fixture's description,
    // which has to outlive them.
    ItemPtr Item(int uid) {
        auto item = std::make_shared<BaseItem>(&description);
        item->SetUid(uid);
        return item;
    }
    ItemDescription description;
    GenericItemDisplay<BaseItem>* display = nullptr;
    int initialized = 0;
};

TEST_F(DisplaysTest, AnItemIsKnownByItsUid) {
    auto* consumer =
        engine::GameObject::Create("Icon", display->gameObject())->AddComponent<UnsetableConsumer>();
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", display->gameObject());
    hidden->SetActive(false);
    auto* inactive = hidden->AddComponent<ItemConsumer>();

    const ItemPtr item = Item(7);
    display->SetObjectToConsume(item);
    display->SetObjectToConsume(item);
    EXPECT_EQ(initialized, 1) << "the same uid twice";
    EXPECT_EQ(consumer->given_, 1);
    EXPECT_EQ(inactive->given_, 1) << "inactive consumers are found too";

    // Here the uid matches but the pointer does not; the display keeps the first object.
    display->SetObjectToConsume(Item(7));
    EXPECT_EQ(initialized, 1) << "two objects with one uid: the second is ignored";
    EXPECT_EQ(display->objectToConsume(), item);

    display->Unset();
    EXPECT_FALSE(display->isInitialized());
    EXPECT_FALSE(display->itemUid().has_value());
    EXPECT_EQ(consumer->unsets, 1);
    // Unset cleared the remembered uid, so the same object no longer counts as a repeat.
    display->SetObjectToConsume(item);
    EXPECT_EQ(initialized, 2) << "after Unset the same item is shown again";
    EXPECT_EQ(consumer->given_, 2);

    display->SetObjectToConsume(Item(8));
    EXPECT_EQ(consumer->given_, 3);
    EXPECT_EQ(consumer->item->uid(), 8);
}

TEST_F(DisplaysTest, WithoutConsumersItSearchesAgainAtTheNextInitialization) {
    display->SetObjectToConsume(Item(1));
    EXPECT_EQ(initialized, 1);
    EXPECT_FALSE(display->itemConsumersFound());
    auto* late = engine::GameObject::Create("Late", display->gameObject())->AddComponent<ItemConsumer>();
    display->Unset();  // only its own state: nothing is unsetable
    // The empty result of the first search was not kept, so this initialization finds the consumer
    // added since.
    display->SetObjectToConsume(Item(2));
    EXPECT_EQ(late->given_, 1);
    EXPECT_FALSE(display->unsetablesFound());
}

// An element display of a list of numbers.
class NumberDisplay : public engine::Cloneable<NumberDisplay, GenericDisplay<int>> {};

TEST_F(DisplaysTest, AListDisplayRebuildsItsElementDisplays) {
    engine::GameObject* root = engine::GameObject::Create("List");
    auto* list = root->AddComponent<ListDisplay<int>>();
    engine::GameObject* container = engine::GameObject::Create("Container", root);
    // The template hangs under the root, not the container, so the container's childCount covers
    // just the element displays made from it.
    engine::GameObject* elementTemplate = engine::GameObject::Create("Element", root);
    elementTemplate->SetActive(false);
    list->container = container->transform();
    list->template_ = elementTemplate->AddComponent<NumberDisplay>();

    list->SetObjectToConsume({1, 2, 3, 4, 5});
    ASSERT_EQ(list->count(), 5);
    // These references turn false when their displays are destroyed, which raw pointers could not
    // show.
    std::vector<engine::Ref<GenericDisplay<int>>> old;
    for (int i = 0; i < 5; ++i) old.emplace_back(list->GetDisplayAtIndex(i));
    EXPECT_EQ(list->GetDisplayAtIndex(4)->objectToConsume(), 5);
    EXPECT_EQ(list->GetDisplayAtIndex(0)->transform()->parent(), container->transform());

    list->SetObjectToConsume({7, 8, 9});
    // The frame lets the destruction of the old displays take effect before they are checked.
    Frame();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->GetDisplayAtIndex(2)->objectToConsume(), 9);
    for (const auto& gone : old) EXPECT_FALSE(gone) << "the five old displays are destroyed";
    EXPECT_EQ(container->childCount(), 3);

    // With three elements the valid indexes are 0 to 2, so these are the nearest ones outside on
    // either side.
    for (const int index : {-1, 3}) {
        SCOPED_TRACE(index);
        try {
            list->GetDisplayAtIndex(index);
            ADD_FAILURE() << "no error";
        } catch (const Halvorn::ArgumentOutOfRangeException& error) {
            EXPECT_NE(std::string(error.what()).find("index"), std::string::npos);
        }
    }

    list->SetObjectToConsume({});
    Frame();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(container->childCount(), 0);
}

}  // namespace
