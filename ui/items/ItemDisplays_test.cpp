/*
 * Exercises the item displays on live scene objects, mostly through journal consumers that record
 * what reaches them and in which order. A test builds a small object tree, sets a description or
 * an item on its top display, and compares the journal shared through the fixture with the
 * expected entries. Clearing the journal between steps separates one step's entries from those of
 * the next. The later tests check instead the label text, the created views, the references of a
 * cloned tree, and the item that the automatic initializer adds to the player's model.
 */
#include <gtest/gtest.h>

#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "foundation/util/Exceptions.h"
#include "state/accounts/AccountManager.h"
#include "state/user/LocalUser.h"
#include "ui/items/ItemConsumers.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/items/ItemDescriptionGroupDisplay.h"
#include "ui/items/ItemDisplay.h"
#include "ui/items/ItemDisplayAutoInitializer.h"
#include "ui/items/ItemLevelDisplay.h"
#include "ui/items/ItemNameDisplay.h"
#include "ui/items/ItemViews.h"
#include "ui/items/testing/ItemFixture.h"
#include "ui/labels/CountLabel.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

using engine::GameObject;

// Writes what it is given into a journal ("Name:Apple1", "Name:unset").
class JournalConsumer : public engine::Component, public IItemDescriptionConsumer, public IUnsetable {
  public:
    // Must be set before the first description or unset arrives, because both write through it
    // unchecked.
    std::vector<std::string>* journal = nullptr;
    std::string label = "C";
    const ItemDescription* const& objectToConsume() const override { return shown_; }
    void SetObjectToConsume(const ItemDescription* description) override {
        shown_ = description;
        journal->push_back(label + ":" + (description ? description->name : "none"));
    }
    // Records the call but keeps shown_, so objectToConsume still returns the last description
    // after an unset.
    void Unset() override { journal->push_back(label + ":unset"); }

  private:
    const ItemDescription* shown_ = nullptr;
};

class JournalItemConsumer : public engine::Component, public IItemConsumer, public IUnsetable {
  public:
    std::vector<std::string>* journal = nullptr;
    const std::shared_ptr<BaseItem>& objectToConsume() const override { return item_; }
    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override {
        item_ = item;
        // Reads the item's description without a check, so this consumer can't take a null item.
        journal->push_back("item:" + item->itemDescription()->name);
    }
    void Unset() override { journal->push_back("item:unset"); }

  private:
    std::shared_ptr<BaseItem> item_;
};

class ItemDisplaysTest : public ui_testing::ViewFixture {
  protected:
    // The family has id 500 and its first member 501, which the id checks below rely on.
    ItemDisplaysTest() : family(fixture.AddFamily(500, "Apple")) {}

    JournalConsumer* AddConsumer(GameObject* parent, const std::string& label) {
        auto* consumer = GameObject::Create(label, parent)->AddComponent<JournalConsumer>();
        consumer->journal = &journal;
        consumer->label = label;
        return consumer;
    }
    ItemDescriptionDisplay* MakeDescriptionDisplay() {
        return GameObject::Create("Display")->AddComponent<ItemDescriptionDisplay>();
    }

    // A description view whose display writes into the journal as "View".
    std::string RegisterDescriptionView() {
        // The creator captures this pointer by value instead of the fixture itself. It runs later,
        // when the view is instantiated, so the journal has to live as long as the registration
        // does.
        std::vector<std::string>* out = &journal;
        const std::string address = "Test/DescriptionView";
        engine::PrefabRegistry::Register(address, [out] {
            auto root = GameObject::CreateDetached<engine::RectTransform>("DescriptionView");
            root->AddComponent<engine::Canvas>();
            auto* view = root->AddComponent<ItemDescriptionView>();
            view->viewType = ViewType::Overlay;
            engine::UiNode ui(root.get());
            engine::UiNode body = ui.Child("Body");
            // Gives the view its own display, with the journal consumer one level below it. A
            // "View" entry thus proves that the description passed through the view and its
            // display.
            view->itemDescriptionDisplay = body.object()->AddComponent<ItemDescriptionDisplay>();
            auto* consumer = body.Child("Name").object()->AddComponent<JournalConsumer>();
            consumer->journal = out;
            consumer->label = "View";
            return root;
        });
        // Remembered for the destructor. The registry is static, and a creator left in it would
        // point into the journal of a finished test.
        registered_.push_back(address);
        return address;
    }
    ~ItemDisplaysTest() override {
        for (const auto& name : registered_) engine::PrefabRegistry::Unregister(name);
    }

    ui_testing::ItemFixture fixture;
    MergeableFamilyItemDescription& family;
    std::vector<std::string> registered_;
};

TEST_F(ItemDisplaysTest, TheSameDescriptionTwiceChangesNothing) {
    ItemDescriptionDisplay* display = MakeDescriptionDisplay();
    AddConsumer(display->gameObject(), "A");
    int initialized = 0;
    display->OnInitialized.Add([&initialized] { ++initialized; });
    display->SetObjectToConsume(fixture.Member(family, 1));
    display->SetObjectToConsume(fixture.Member(family, 1));
    EXPECT_EQ(journal, (std::vector<std::string>{"A:Apple1"}));
    EXPECT_EQ(initialized, 1);
    // Member 1 of family 500 has id 501. The repeated call changed neither this id nor the number
    // of initializations.
    EXPECT_EQ(display->itemDescriptionId, 501);
}

TEST_F(ItemDisplaysTest, EachOfThreeShowAndUnsetCyclesDeliversOnce) {
    ItemDescriptionDisplay* display = MakeDescriptionDisplay();
    AddConsumer(display->gameObject(), "A");
    // More than one cycle is needed: a consumer list that was kept and added to after Unset would
    // deliver Apple2 twice from the second cycle on.
    for (int cycle = 0; cycle < 3; ++cycle) {
        display->SetObjectToConsume(fixture.Member(family, 2));
        display->Unset();
        EXPECT_EQ(display->itemDescriptionId, ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID);
        EXPECT_FALSE(display->isInitialized());
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"A:Apple2", "A:unset", "A:Apple2", "A:unset", "A:Apple2",
                                                 "A:unset"}));
}

TEST_F(ItemDisplaysTest, ADestroyedConsumerIsSkippedAndANewOneIsFoundAtTheNextInitialization) {
    ItemDescriptionDisplay* display = MakeDescriptionDisplay();
    JournalConsumer* gone = AddConsumer(display->gameObject(), "Gone");
    AddConsumer(display->gameObject(), "Kept");
    display->SetObjectToConsume(fixture.Member(family, 1));
    engine::Destroy(gone->gameObject());
    // Lets a frame pass so that the destruction is finished before the next description is handed
    // out.
    Frame();
    journal.clear();
    // Set without an Unset in between, so the display is still initialized and has to pass over
    // the consumer that has gone.
    display->SetObjectToConsume(fixture.Member(family, 2));
    EXPECT_EQ(journal, (std::vector<std::string>{"Kept:Apple2"}));
    // Joins after the display was initialized, and inactive, so finding it takes a new search that
    // includes inactive objects.
    AddConsumer(display->gameObject(), "Late")->gameObject()->SetActive(false);
    display->Unset();
    // Drops the entries that Unset has just written, leaving the deliveries of the new
    // initialization.
    journal.clear();
    display->SetObjectToConsume(fixture.Member(family, 3));
    EXPECT_EQ(journal, (std::vector<std::string>{"Kept:Apple3", "Late:Apple3"})) << "inactive consumers too";
}

TEST_F(ItemDisplaysTest, AnItemDisplayHandsOverTheItemThenTheDescriptionAndUnsetsBoth) {
    GameObject* root = GameObject::Create("ItemDisplay");
    auto* display = root->AddComponent<ItemDisplay>();
    root->AddComponent<JournalItemConsumer>()->journal = &journal;
    ItemDescriptionDisplay* nested =
        GameObject::Create("Description", root)->AddComponent<ItemDescriptionDisplay>();
    AddConsumer(nested->gameObject(), "Name");
    // Linked by hand: ItemDisplay reaches the nested display through this reference.
    display->itemDescriptionDisplay = nested;
    auto item = fixture.Member(family, 3)->CreateItem();
    // The second round repeats the first with the same item. It passes only if Unset made the
    // display forget the item's uid and let the nested display join again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        journal.clear();
        display->SetObjectToConsume(item);
        // The repeated call must add nothing, neither for the item nor for its description.
        display->SetObjectToConsume(item);
        EXPECT_EQ(journal, (std::vector<std::string>{"item:Apple3", "Name:Apple3"}));
        journal.clear();
        display->Unset();
        // The base class unsets the item consumers before the nested display gets its turn, hence
        // this order.
        EXPECT_EQ(journal, (std::vector<std::string>{"item:unset", "Name:unset"}));
        EXPECT_FALSE(nested->isInitialized());
    }
}

TEST_F(ItemDisplaysTest, AnItemConsumerIsEnabledOnlyForItemsWithItsComponent) {
    // A consumer tied to the merge component. The plain rock lacks that component and the family
    // member has it, so the same watcher is seen switching from disabled to enabled.
    class MergeWatcher : public ItemComponentConsumer<MergeableItemComponent> {};
    auto* watcher = GameObject::Create("Watcher")->AddComponent<MergeWatcher>();
    watcher->SetObjectToConsume(fixture.AddPlain(700, "Rock").CreateItem());
    EXPECT_FALSE(watcher->enabled());
    EXPECT_FALSE(watcher->hasItemComponent());
    watcher->SetObjectToConsume(fixture.Member(family, 1)->CreateItem());
    EXPECT_TRUE(watcher->enabled());
    EXPECT_NE(watcher->itemComponent(), nullptr);
    EXPECT_EQ(watcher->itemDescriptionId, 501);
}

TEST_F(ItemDisplaysTest, AGroupMakesOneDisplayPerDescriptionAndSelectsOne) {
    // Registers the template under a name that the group can instantiate; it holds no more than a
    // bare display.
    ui_testing::ScopedIconTemplate icon("Test/FamilyIcon", [] {
        auto root = GameObject::CreateDetached<engine::RectTransform>("FamilyIcon");
        root->AddComponent<ItemDescriptionDisplay>();
        return root;
    });
    GameObject* groupObject = GameObject::Create<engine::RectTransform>("Group");
    auto* group = groupObject->AddComponent<ItemDescriptionGroupDisplay>();
    group->itemDisplayTemplate = icon.name();
    auto* selection =
        GameObject::Create<engine::RectTransform>("Selection", groupObject)->AddComponent<engine::Image>();
    // Starts hidden, so that finding it active later shows that SetSelectionImage turned it on.
    selection->gameObject()->SetActive(false);
    group->selectionImage = selection;
    std::vector<std::string> set;
    // Reads the name from the display inside the handler, which works because DisplaySet is raised
    // after the description was given.
    group->DisplaySet.Add([&set](ItemDescriptionDisplay* d) { set.push_back(d->objectToConsume()->name); });
    group->SetItemViews({fixture.Member(family, 1), fixture.Member(family, 2), fixture.Member(family, 3)});
    ASSERT_EQ(group->displays().size(), 3u);
    EXPECT_EQ(set, (std::vector<std::string>{"Apple1", "Apple2", "Apple3"}));
    group->SetSelectionImage(fixture.Member(family, 2));
    // The displays follow the order of the descriptions, so Apple2 is at index 1, and the image
    // has moved from the group to that display.
    EXPECT_EQ(selection->transform()->parent(), group->displays()[1]->transform());
    EXPECT_TRUE(selection->gameObject()->activeSelf());

    group->DestroyItemViews();
    // Checked before the frame runs: the group's list is empty at once, whenever the objects
    // themselves go.
    EXPECT_TRUE(group->displays().empty()) << "destroyed views are forgotten";
    Frame();
    EXPECT_TRUE(selection->IsAlive()) << "the selection image outlives the views it marked";
    // The group began with the selection image as its one child and is back to one child after
    // three displays came and went.
    EXPECT_EQ(groupObject->childCount(), 1);
}

TEST_F(ItemDisplaysTest, TheSectionShowerOpensTheDescriptionViewOnTheDescriptionShown) {
    const std::string address = RegisterDescriptionView();
    ItemDescriptionDisplay* display = MakeDescriptionDisplay();
    auto* shower =
        GameObject::Create("Section", display->gameObject())->AddComponent<ItemDescriptionSectionShower>();
    shower->menuAssetReference = ViewManager::TemplateReference(address);
    // The shower needs both its asset reference and its services before Show can open a view.
    shower->AssignServices(locator);
    // The shower sits below the display and receives the description as a consumer; Show then
    // takes it from there.
    display->SetObjectToConsume(fixture.Member(family, 2));
    shower->Show();
    auto* view = dynamic_cast<ItemDescriptionView*>(shower->viewToShow.Get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->itemDescriptionToShow, fixture.Member(family, 2));
    // A single entry means that the description was delivered to the view's display once.
    EXPECT_EQ(journal, (std::vector<std::string>{"View:Apple2"}));
    display->Unset();
    EXPECT_EQ(shower->objectToConsume(), nullptr);
}

TEST_F(ItemDisplaysTest, TheSectionShowerRefusesAViewOfAnotherKind) {
    auto* shower = GameObject::Create("Section")->AddComponent<ItemDescriptionSectionShower>();
    auto* other = GameObject::Create("Other")->AddComponent<View>();
    // A plain View isn't an ItemDescriptionView and could not take the description.
    EXPECT_THROW(shower->SetView(other), Halvorn::InvalidOperationException);
}

TEST_F(ItemDisplaysTest, ACopiedDisplayShowsThroughItsOwnLabels) {
    GameObject* source = GameObject::Create<engine::RectTransform>("Entry");
    source->AddComponent<ItemDescriptionDisplay>();
    auto* nameLabel = GameObject::Create<engine::RectTransform>("Name", source)->AddComponent<engine::Text>();
    // Component and label share one object, yet the link is an explicit reference that cloning has
    // to redirect to the copied label.
    nameLabel->gameObject()->AddComponent<ItemNameDisplay>()->itemNameText = nameLabel;
    auto* levelLabel =
        GameObject::Create<engine::RectTransform>("Level", source)->AddComponent<engine::Text>();
    levelLabel->gameObject()->AddComponent<ItemNameLevelDisplay>()->itemLevelText = levelLabel;
    auto* count = GameObject::Create<engine::RectTransform>("Count", source)->AddComponent<engine::Text>();
    count->gameObject()->AddComponent<CountLabel>()->label = count;

    GameObject* copy = engine::Instantiate(source);
    ASSERT_NE(copy, nullptr);
    copy->GetComponent<ItemDescriptionDisplay>()->SetObjectToConsume(fixture.Member(family, 2));
    // Set directly, since the count doesn't come from the description.
    copy->Find("Count")->GetComponent<CountLabel>()->SetCount(7);
    EXPECT_EQ(copy->Find("Name")->GetComponent<engine::Text>()->text(), "Apple2");
    // The format "- {0} {1} -" receives the name Apple2 and the level 2.
    EXPECT_EQ(copy->Find("Level")->GetComponent<engine::Text>()->text(), "- Apple2 2 -");
    EXPECT_EQ(copy->Find("Count")->GetComponent<engine::Text>()->text(), "7");
    // A reference that was not remapped would have written into this label instead of the copy's.
    EXPECT_EQ(nameLabel->text(), "") << "the source is untouched";
    EXPECT_EQ(count->text(), "");
}

TEST_F(ItemDisplaysTest, TheAutoInitializerBindsThePlayersItemMadeWhenMissing) {
    AccountManager accounts;
    // The user gets null for its three arguments, as finding and making an item here does without
    // them.
    accounts.localUser = std::make_shared<LocalUser>(nullptr, nullptr, nullptr);
    locator.Register(&accounts);
    GameObject* root = GameObject::Create("Hud");
    auto* display = root->AddComponent<ItemDisplay>();
    root->AddComponent<JournalItemConsumer>()->journal = &journal;
    auto* initializer = root->AddComponent<ItemDisplayAutoInitializer>();
    initializer->itemDisplay = display;
    // Both fields are filled in before the services arrive, because AssignServices returns quietly
    // when the description is null.
    initializer->itemDescription = fixture.Member(family, 1);
    EXPECT_EQ(accounts.localUser->GetItemCount(*fixture.Member(family, 1)), 0);
    // Triggers AssignServices on the initializer, which makes the missing item and sets it on the
    // display. The display has no nested description display, so the item entry is the only one.
    locator.ProvideServices(*root);
    EXPECT_EQ(journal, (std::vector<std::string>{"item:Apple1"}));
    EXPECT_EQ(accounts.localUser->GetItemCount(*fixture.Member(family, 1)), 1) << "made in the live model";

    // A display of another item class refuses the plain item.
    class SpecialItem : public BaseItem {
      public:
        using BaseItem::BaseItem;
    };
    GameObject* other = GameObject::Create("Other");
    // Its itemDisplay stays unset on purpose: the cast to SpecialItem fails before that reference
    // is read.
    auto* special = other->AddComponent<ItemDisplayAutoInitializerOf<SpecialItem>>();
    special->itemDescription = fixture.Member(family, 2);
    EXPECT_THROW(special->AssignServices(locator), Halvorn::InvalidCastException);
}

}  // namespace
