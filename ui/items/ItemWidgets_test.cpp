/*
 * Feeds item widgets with descriptions built by the item fixture and checks what they show: label
 * texts, active states, child objects and the place of the selection image. ItemWidgetsTest
 * supplies the canvas, the helpers and two merge families. FamilyIconsTest adds a family display
 * wired to a group, whose icons come from a prefab registered for as long as the test lives. Where
 * a second object replaces the first, a frame is run before the children left over are counted.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/accounts/AccountManager.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/user/LocalUser.h"
#include "ui/items/CostDisplay.h"
#include "ui/items/ItemDescriptionGroupDisplay.h"
#include "ui/items/ItemIconDisplays.h"
#include "ui/items/ItemLevelDisplay.h"
#include "ui/items/ItemNameDisplay.h"
#include "ui/items/ItemValueDisplays.h"
#include "ui/items/testing/ItemFixture.h"
#include "ui/labels/CountLabel.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

using engine::GameObject;

class ItemWidgetsTest : public ui_testing::ViewFixture {
  protected:
    // Member ids are the family id plus the level, so the apples are 501 to 503 and the pears,
    // with a size of 2, are 601 and 602.
    ItemWidgetsTest() : apples(fixture.AddFamily(500, "Apple")), pears(fixture.AddFamily(600, "Pear", 2)) {}

    // Makes a new object with each call, also under a repeated name, so widgets in one test do not
    // share an active state.
    template <class T>
    T* Widget(const std::string& name = "Widget") {
        return MakeRect(name, canvas->gameObject(), {0, 0}, {100, 40})
            ->gameObject()
            ->template AddComponent<T>();
    }
    engine::Text* Label(const std::string& text = "") {
        auto* label = MakeGraphic<engine::Text>("Label", canvas->gameObject(), {0, 0}, {100, 40});
        label->SetText(text);
        return label;
    }
    // A description with only a sell value (0: a value component of 0; -1: none).
    const ItemDescription* Valued(int id, int value) {
        ItemDescription& description = fixture.AddPlain(id, "Valued" + std::to_string(id));
        // Below 0 the component list stays empty, which the widgets meet as a missing component
        // and not as a component with a count of 0.
        if (value >= 0) {
            auto component = std::make_shared<ItemValueComponentDescription>();
            component->value.count = value;
            description.componentDescriptions = {component};
        }
        // The fixture holds the description through a shared pointer, so the address stays good
        // when later calls grow its list.
        return &description;
    }
    std::vector<std::string> ChildNames(const GameObject* object) const {
        std::vector<std::string> names;
        // Children that are still attached but no longer alive are left out of the names.
        for (int i = 0; i < object->childCount(); ++i)
            if (object->GetChild(i)->IsAlive())
                names.push_back(object->GetChild(i)->name());
        return names;
    }

    engine::Canvas* canvas = MakeCanvas();
    // Must stay above the two families: members are initialised in order of declaration, and
    // AddFamily needs a finished fixture.
    ui_testing::ItemFixture fixture;
    MergeableFamilyItemDescription& apples;
    MergeableFamilyItemDescription& pears;
};

TEST_F(ItemWidgetsTest, TheNameLevelShowsTheNameAndThePositionInTheFamily) {
    auto* level = Widget<ItemNameLevelDisplay>();
    level->itemLevelText = Label();
    level->SetObjectToConsume(fixture.Member(apples, 3));
    EXPECT_EQ(level->itemLevelText->text(), "- Apple3 3 -");
    EXPECT_TRUE(level->itemLevelText->gameObject()->activeSelf());
    // A plain item has no components. The label sits on its own object, and it is that object the
    // widget has to hide.
    level->SetObjectToConsume(&fixture.AddPlain(700, "Rock"));
    EXPECT_FALSE(level->itemLevelText->gameObject()->activeSelf()) << "no merge component: hidden";

    auto* plain = Widget<ItemLevelDisplay>();
    plain->itemLevelText = Label();
    plain->SetObjectToConsume(fixture.Member(apples, 2));
    EXPECT_EQ(plain->itemLevelText->text(), "- level 2 -");
    EXPECT_EQ(plain->GetLevel(), 2);

    auto* name = Widget<ItemNameDisplay>();
    name->itemNameText = Label();
    name->SetObjectToConsume(fixture.Member(apples, 1));
    EXPECT_EQ(name->itemNameText->text(), "Apple1");
}

TEST_F(ItemWidgetsTest, TheValueDisplayShowsTheAmountOrTheNoValueText) {
    // The last two rows expect the same result: a value component of 0 and no component at all
    // both fill the format with 0 and hide the object when the no-value text is empty.
    struct {
        int value;
        const char* noValueText;
        const char* shown;
        bool active;
    } cases[] = {{25, "Worth nothing", "Sells for 25", true},
                 {0, "Worth nothing", "Worth nothing", true},
                 {0, "", "Sells for 0", false},
                 {-1, "", "Sells for 0", false}};
    int id = 800;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        engine::Text* label = Label();
        // The display sits on the label's own object and its _textComponent is not set here, so
        // the test relies on it finding the text there by itself.
        auto* display = label->gameObject()->AddComponent<ItemValueAmountDisplay>();
        display->hasValueDescription = "Sells for {0}";
        display->hasNoValueDescription = c.noValueText;
        // Counting up before use gives the four cases the ids 801 to 804.
        display->SetObjectToConsume(Valued(++id, c.value));
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(display->gameObject()->activeSelf(), c.active);
    }
}

TEST_F(ItemWidgetsTest, ValueVisibilityFollowsTheValueAndItsSetting) {
    // The object is active exactly when having a value above 0 differs from showIfNoValue. For 25
    // with the setting on both are true, so it is hidden; for 0 with the setting on they differ,
    // so it is shown.
    struct {
        int value;
        bool showIfNoValue;
        bool active;
    } cases[] = {{25, false, true}, {0, false, false}, {-1, false, false},
                 {25, true, false}, {0, true, true},   {-1, true, true}};
    int id = 900;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.showIfNoValue);
        auto* visibility = Widget<ItemValueVisibility>();
        visibility->showIfNoValue = c.showIfNoValue;
        visibility->SetObjectToConsume(Valued(++id, c.value));
        EXPECT_EQ(visibility->gameObject()->activeSelf(), c.active);
    }
}

TEST_F(ItemWidgetsTest, TheSpriteDisplayShowsTheIconAndLetsItGoOnUnset) {
    auto* sprite = Widget<SpriteItemComponentDescriptionDisplay>();
    sprite->SetObjectToConsume(fixture.Member(apples, 1));
    EXPECT_EQ(ChildNames(sprite->gameObject()), (std::vector<std::string>{"Icon Apple1"}));
    EXPECT_TRUE(sprite->gameObject()->activeSelf());
    sprite->SetObjectToConsume(&fixture.AddPlain(701, "Bare"));
    EXPECT_FALSE(sprite->gameObject()->activeSelf()) << "no icon component: hidden";
    // The image joins only now, after the icon checks, to give Unset a sprite that it has to let
    // go of.
    auto* image = sprite->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(std::make_shared<engine::Sprite>("x", "", engine::Vector2(4, 4)));
    sprite->Unset();
    EXPECT_FALSE(sprite->gameObject()->activeSelf());
    EXPECT_EQ(sprite->itemDescriptionId, ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID);
    EXPECT_EQ(image->sprite(), nullptr);
}

TEST_F(ItemWidgetsTest, TheTextDisplayGoesBackToTheLabelsOwnText) {
    auto* text = Widget<TextDescriptionItemDescriptionDisplay>();
    text->itemDescriptionText = Label("Pick an item");
    text->SetObjectToConsume(fixture.Member(apples, 1));
    EXPECT_EQ(text->descriptionString(), "About Apple1");
    // A second text before the bare item matters: the widget has to bring back the label's text
    // from before Apple1, not the "About Apple1" that stood there when Apple2 came.
    text->SetObjectToConsume(fixture.Member(apples, 2));
    EXPECT_EQ(text->descriptionString(), "About Apple2");
    text->SetObjectToConsume(&fixture.AddPlain(702, "Mute"));
    EXPECT_EQ(text->descriptionString(), "Pick an item") << "the text from before the first description";
    EXPECT_FALSE(text->initialStringSet);
}

class FamilyIconsTest : public ItemWidgetsTest {
  protected:
    // The prefab is registered in the initialiser list because the group takes its name in the
    // body. Each icon made from it carries an item description display, which the tests read, and
    // a name display.
    FamilyIconsTest()
        : iconTemplate("Test/FamilyIcon", [] {
              auto root = GameObject::CreateDetached<engine::RectTransform>("FamilyIcon");
              root->AddComponent<ItemDescriptionDisplay>();
              root->AddComponent<ItemNameDisplay>();
              return root;
          }) {
        family = Widget<FamilyIconsDisplay>("Family");
        group = family->gameObject()->AddComponent<ItemDescriptionGroupDisplay>();
        group->itemDisplayTemplate = iconTemplate.name();
        selection = MakeGraphic("Selection", family->gameObject(), {0, 0}, {10, 10});
        // Starts hidden, so that a test finding it active knows the group has switched it on.
        selection->gameObject()->SetActive(false);
        group->selectionImage = selection;
        family->itemGroupDisplay = group;
    }
    // Reads the names from the descriptions the displays have consumed, in the group's own order,
    // and not from any label.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (ItemDescriptionDisplay* display : group->displays())
            names.push_back(display->objectToConsume()->name);
        return names;
    }
    ui_testing::ScopedIconTemplate iconTemplate;
    FamilyIconsDisplay* family = nullptr;
    ItemDescriptionGroupDisplay* group = nullptr;
    engine::Image* selection = nullptr;
};

TEST_F(FamilyIconsTest, TheFamilyIsShownInLevelOrderWithTheItemSelected) {
    family->SetObjectToConsume(fixture.Member(apples, 3));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Apple1", "Apple2", "Apple3"}));
    // Levels count from 1 and displays from 0, so the item of level 3 is the display at index 2,
    // and the selection image becomes its child.
    EXPECT_EQ(selection->transform()->parent(), group->displays()[2]->transform());
    EXPECT_TRUE(selection->gameObject()->activeSelf());
}

TEST_F(FamilyIconsTest, ASecondDescriptionShowsOnlyItsOwnFamily) {
    family->SetObjectToConsume(fixture.Member(apples, 3));
    family->SetObjectToConsume(fixture.Member(pears, 1));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Pear1", "Pear2"}));
    Frame();
    // Counts the components found under the group instead of asking its list, so apple icons that
    // had left displays() but not the scene would be noticed.
    EXPECT_EQ(group->gameObject()->GetComponentsInChildren<ItemDescriptionDisplay>(true).size(), 2u);
    EXPECT_EQ(selection->transform()->parent(), group->displays()[0]->transform());
}

TEST_F(FamilyIconsTest, TheEndOfChainFamilyMakesNoViews) {
    // The family does have one member, so the empty result comes from its special id and not from
    // a lack of items to show.
    MergeableFamilyItemDescription& end =
        fixture.AddFamily(ItemIdConstants::EMPTY_MERGEABLE_FAMILY_ITEM_DESCRIPTION_ID, "End", 1);
    family->SetObjectToConsume(fixture.Member(end, 1));
    EXPECT_TRUE(group->displays().empty());
}

TEST_F(ItemWidgetsTest, ASecondCostShowsOneIconAndItsOwnAmount) {
    AccountManager accounts;
    accounts.localUser = std::make_shared<LocalUser>(nullptr, nullptr, nullptr);
    locator.Register(&accounts);
    GameObject* root = MakeRect("Cost", canvas->gameObject(), {0, 0}, {200, 60})->gameObject();
    auto* cost = root->AddComponent<CostDisplay>();
    cost->iconContainer = MakeRect("Icons", root, {0, 0}, {60, 60});
    engine::Text* amount = Label();
    auto* count = amount->gameObject()->AddComponent<CountLabel>();
    count->label = amount;
    cost->countLabel = count;
    // Comes after the account manager is registered and the cost display is in place, since the
    // services go to the components found at the time of the call.
    locator.ProvideServices(*root);

    // Both costs are locals that live to the end of the test. The display gives back the same
    // address it was given, as the check against &second shows.
    const ResourceCostDescription first(fixture.Member(apples, 1), 30);
    const ResourceCostDescription second(fixture.Member(pears, 2), 12);
    cost->SetObjectToConsume(&first);
    cost->SetObjectToConsume(&second);
    // Lets the frame pass before the icons are counted, so that only the icon of the second cost
    // may be left.
    Frame();
    EXPECT_EQ(ChildNames(cost->iconContainer->gameObject()), (std::vector<std::string>{"Icon Pear2"}));
    // The amount is replaced and not added up: 30 followed by 12 reads "12". It reaches the text
    // through the count label, which writes to the label set on it.
    EXPECT_EQ(amount->text(), "12");
    EXPECT_EQ(cost->costs(), &second);
    cost->Unset();
    Frame();
    EXPECT_EQ(cost->iconContainer->childCount(), 0);
    EXPECT_EQ(cost->costs(), nullptr);
}

}  // namespace
