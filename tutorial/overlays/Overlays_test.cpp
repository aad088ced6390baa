// The tutorial's overlays on a board screen: what they cover, and what a tap on a prompt reaches,
// driven by pointer input through the event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/testing/BoardScreenFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "tutorial/overlays/BoardCellOverlayRectTransform.h"
#include "tutorial/overlays/BoardCellSwipeTween.h"
#include "tutorial/overlays/TutorialOverlayTemplates.h"
#include "tutorial/overlays/TutorialSpotlight.h"
#include "tutorial/overlays/ViewTutorialButtonPrompt.h"
#include "ui/items/ItemViews.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"

namespace {

using Halvorn::UI::UITag;

// Passing no camera treats world positions as screen positions. The transform must be a
// RectTransform, because the cast is used without a null test.
engine::Vector2 ScreenCentre(const engine::Transform* transform) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform);
    return engine::RectTransformUtility::ScreenRect(*rect, nullptr).center();
}

// (0,0) A1  (1,0) A1  (2,0) B1   (3,0) .
// (0,1) B2  (1,1) A2  (2,1) H:A1 (3,1) B1
class OverlayTest : public BoardScreenFixture {
  protected:
    static constexpr const char* kInfoTemplate = "Tests/Tutorial/ItemInfo";

    // The tag manager is in the locator before the screen opens, so anything that asks for it
    // during opening finds it. In the board text the first string is row 0, so H:A1, third in the
    // second string, is the hidden A1 at (2,1).
    void SetUp() override {
        world.locator.Register(&tags);
        content.AddBoard({"A1 A1 B1 .", "B2 A2 H:A1 B1"});
        Open();
    }
    void TearDown() override {
        // The screen goes first, while its objects can still reach the tag manager. The manager
        // then has to leave the locator, because it is a member of this class and dies before the
        // base fixture's world.
        BoardScreenFixture::TearDown();
        world.locator.Unregister(&tags);
        engine::PrefabRegistry::Unregister(kInfoTemplate);
    }

    // A component on a new object over the screen, with services.
    template <class T>
    T* Overlay(const std::string& name, engine::GameObject* parent = nullptr) {
        // The start rect is 40 by 40 at the middle of its parent, unlike the targets in these
        // tests, so a snap onto a target shows.
        engine::Image* image = MakeGraphic(name, parent ? parent : screen, {0, 0}, {40, 40});
        T* overlay = image->gameObject()->AddComponent<T>();
        // Services are handed out after the component is added, since the call serves the
        // components present on the object.
        world.locator.ProvideServices(*image->gameObject());
        return overlay;
    }
    UITag* TaggedButton(const std::string& name, const std::string& tag, engine::GameObject* parent,
                        engine::Vector2 centre) {
        engine::Image* image = MakeGraphic(name, parent, centre, {80, 40});
        image->gameObject()->AddComponent<engine::Button>();
        UITag* tagged = image->gameObject()->AddComponent<UITag>(std::vector<std::string>{tag});
        world.locator.ProvideServices(*image->gameObject());
        return tagged;
    }
    void Tap(engine::Vector2 at) {
        // Press and release fall on the same point, which makes the pair a click and not a drag.
        MouseDown(at);
        MouseUp(at);
    }

    Halvorn::UI::UITagManager tags;
};

TEST_F(OverlayTest, ASpotlightSnapsOntoItsTagInTheFirstFrameTheTagIsActive) {
    UITag* tag = TaggedButton("Tasks", "Home.TasksButton", screen, {200, -150});
    tag->gameObject()->SetActive(false);
    auto* spotlight = Overlay<TutorialSpotlight>("Spotlight");
    spotlight->targetUITag = "Home.TasksButton";
    spotlight->padding = {10, 10, 5, 5};
    Frame(2);
    EXPECT_EQ(spotlight->targetTransform(), nullptr) << "an inactive tag is no target";
    const engine::Vector2 before = ScreenCentre(spotlight->transform());

    tag->gameObject()->SetActive(true);
    EXPECT_EQ(ScreenCentre(spotlight->transform()), before) << "it stays until its next frame";
    Frame();
    const engine::Vector2 centre = ScreenCentre(spotlight->transform());
    const engine::Vector2 want = ScreenCentre(tag->transform());
    EXPECT_NEAR(centre.x, want.x, 0.5f);
    EXPECT_NEAR(centre.y, want.y, 0.5f);
    const auto* rect = dynamic_cast<const engine::RectTransform*>(spotlight->transform());
    // The button is 80 by 40. Padding of 10 on two sides gives a width of 100, and 5 on the other
    // two gives a height of 50.
    EXPECT_NEAR(rect->rect().width, 100, 0.5f) << "the tag's width and the padding";
    EXPECT_NEAR(rect->rect().height, 50, 0.5f);
}

TEST_F(OverlayTest, AViewPromptRaisesItsEventAndThenPressesTheButtonOfItsView) {
    std::vector<std::string> journal;
    engine::PrefabRegistry::Register(kInfoTemplate, [] {
        auto root = engine::GameObject::CreateDetached<engine::RectTransform>("ItemInfo");
        // Order 5 lies under the script canvas's 10, so a tap at the shared spot meets the prompt
        // before the view's button.
        root->AddComponent<engine::Canvas>()->SetSortingOrder(5);
        root->AddComponent<engine::GraphicRaycaster>();
        root->AddComponent<ItemDescriptionView>();
        return root;
    });
    // The script's canvas draws over every view.
    engine::Canvas* script = MakeCanvas("Script", 10);
    auto* prompt = Overlay<ItemInfoViewTutorialButtonPrompt>("Prompt", script->gameObject());
    prompt->targetTagName = "ItemInfo.Use";
    // Prompt and button write to the same journal, so it shows their order as well as that both
    // ran.
    prompt->clickedEvent.Add(prompt, [&journal](engine::Component&) { journal.push_back("clicked"); });
    Frame();
    EXPECT_EQ(prompt->targetTransform(), nullptr) << "no view yet";

    View* info = viewManager.CreateView<View>(ViewManager::TemplateReference(kInfoTemplate), nullptr);
    UITag* use = TaggedButton("Use", "ItemInfo.Use", info->gameObject(), {-100, 120});
    use->GetComponent<engine::Button>()->onClick.Add([&journal] { journal.push_back("pressed"); });
    // A button of the same tag outside the view is not the prompt's.
    TaggedButton("Elsewhere", "ItemInfo.Use", screen, {100, 100});
    viewManager.Show(*info);
    Frame(2);
    // Two active buttons carry the tag by now. Comparing with the one inside the view shows that
    // the search is limited to that view.
    ASSERT_EQ(prompt->targetTransform(), use->transform());
    // The tap is aimed at the prompt's own centre, so it also depends on the prompt having moved
    // onto the button.
    Tap(ScreenCentre(prompt->transform()));
    EXPECT_EQ(journal, (std::vector<std::string>{"clicked", "pressed"}));
}

TEST_F(OverlayTest, ABoardCellOverlayCoversTheFirstCellOfItsItem) {
    auto* overlay = Overlay<BoardCellOverlayRectTransform>("Cell");
    overlay->mergeableItemDescription = &content.Item(TestBoardContent::B(1));
    Frame(2);
    // The board holds two free B1, at (2,0) and (3,1), and the view lists row 0 before row 1.
    EXPECT_EQ(overlay->targetTransform(), view(2, 0)->transform()) << "(2,0) comes before (3,1)";
    const engine::Vector2 centre = ScreenCentre(overlay->transform());
    EXPECT_NEAR(centre.x, Centre(2, 0).x, 0.5f);
    EXPECT_NEAR(centre.y, Centre(2, 0).y, 0.5f);

    auto* none = Overlay<BoardCellOverlayRectTransform>("None");
    // No B3 is on the board, so the search comes back empty and the overlay has no target.
    none->mergeableItemDescription = &content.Item(TestBoardContent::B(3));
    Frame();
    EXPECT_EQ(none->targetTransform(), nullptr);
}

class SwipeTest : public OverlayTest {
  protected:
    // The holder stays inactive while the fields are set. With playOnEnable on, an active one
    // would start its play before it had a filter or a locator. Tests set what else they need and
    // then activate it.
    BoardCellSwipeTween* Swipe(const SlotFilter& filter) {
        engine::GameObject* holder = engine::GameObject::Create<engine::RectTransform>("Swipe", screen);
        holder->SetActive(false);
        // The hand is a child of the holder's rect, which gives the swipe a parent rect to convert
        // positions into.
        hand = MakeRect("Hand", holder, {0, 0}, {20, 20})->gameObject();
        auto* swipe = holder->AddComponent<BoardCellSwipeTween>();
        swipe->targetTransform = hand->transform();
        swipe->startSlotFilter = filter;
        swipe->endSlotFilter = filter;
        swipe->playOnEnable = true;
        swipe->duration = 1;
        world.locator.ProvideServices(*holder);
        return swipe;
    }
    SlotFilter Filter(int id) const {
        SlotFilter filter;
        filter.itemDescription = &content.Item(id);
        return filter;
    }
    engine::Vector2 HandAt() const {
        const engine::Vector3 p = hand->transform()->position();
        return {p.x, p.y};
    }
    engine::GameObject* hand = nullptr;
};

TEST_F(SwipeTest, OneFilterForBothEndsPicksTwoCellsAndOpensTheMoveItShows) {
    // Both permissions are taken from every cell first, so the ones seen below were granted by the
    // swipe.
    for (SlotDisplay* slotView : display->GetSlotDisplays()) {
        slotView->SetIsDraggable(false);
        slotView->SetIsMergeable(false);
    }
    BoardCellSwipeTween* swipe = Swipe(Filter(TestBoardContent::A(1)));
    swipe->gameObject()->SetActive(true);
    // No frame has run yet: activation alone picks both cells. Of the three A1 on the board, the
    // hidden one at (2,1) is passed over.
    ASSERT_EQ(swipe->foundSlots, (std::vector<SlotDisplay*>{view(0, 0), view(1, 0)}))
        << "the hidden A1 does not match, and the end is never the start";
    EXPECT_TRUE(view(0, 0)->isDraggable());
    EXPECT_FALSE(view(0, 0)->isMergeable());
    EXPECT_TRUE(view(1, 0)->isMergeable());
    EXPECT_FALSE(view(1, 0)->isDraggable());
    EXPECT_NEAR(HandAt().x, Centre(0, 0).x, 0.5f) << "the hand starts on the start cell";
    EXPECT_NEAR(HandAt().y, Centre(0, 0).y, 0.5f);
    Frame(30);
    EXPECT_GT(HandAt().x, Centre(0, 0).x) << "and moves towards the end";
    Frame(40);

    // Dropping the A1 of (0,0) on the A1 of (1,0) merges them, so the target cell then holds an
    // A2.
    Drag(0, 0, 1, 0);
    EXPECT_EQ(idAt(1, 0), TestBoardContent::A(2)) << "the shown move can be made";

    engine::LogCapture log;
    // Switching off and on starts a second play with the same foundSlots. Both picked cells are
    // barred and the third A1 is hidden, so no start is found.
    swipe->gameObject()->SetActive(false);
    swipe->gameObject()->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no cell")) << "no A1 is left that it did not pick";
}

TEST_F(SwipeTest, WithoutACellOrABoardTheHandDoesNotPlay) {
    // Free B1 cells are at (2,0) and (3,1). Ignoring both leaves nothing for the start. Ignoring
    // (2,0) lets the start take (3,1), and the same filter then has nothing for the end.
    struct Case {
        const char* name;
        bool closeBoard;
        std::vector<GridPosition> ignore;
        const char* warning;
    } cases[] = {
        {"the only free B1 cells are ignored", false, {{2, 0}, {3, 1}}, "no cell"},
        {"no start but one end", false, {{2, 0}}, "no cell"},
        {"no board", true, {}, "no board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The board is not registered again within the loop, so this case has to stay last.
        if (c.closeBoard)
            world.locator.Unregister(display);
        // A new swipe for each case starts with an empty foundSlots, so picks of the case before
        // cannot cause the warning.
        BoardCellSwipeTween* swipe = Swipe(Filter(TestBoardContent::B(1)));
        swipe->ignoreCells = c.ignore;
        const engine::Vector2 before = HandAt();
        // The capture opens before activation because the warning is logged while the object is
        // being enabled.
        engine::LogCapture log;
        swipe->gameObject()->SetActive(true);
        Frame(10);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        EXPECT_EQ(HandAt(), before) << "the hand stays where it is";
        // The frame after Destroy lets the old hint go before the next case builds its own.
        engine::Destroy(swipe->gameObject());
        Frame();
    }
}

}  // namespace

namespace {

TEST_F(SwipeTest, TheHouseSwipeHintMovesItsFingertipBetweenItsCells) {
    TutorialOverlayTemplates::Register();
    bool active = true;
    // Created inactive, so the cells and services are in place before the hint is first enabled.
    engine::GameObject* hint =
        engine::PrefabRegistry::InstantiateInactive(TutorialOverlayTemplates::kSwipeHint, screen, &active);
    ASSERT_NE(hint, nullptr);
    auto* swipe = hint->GetComponent<BoardCellSwipeTween>();
    // The cells hold different items, B2 and B1. Fixed ends ask no filter, so the hand plays
    // between them all the same.
    swipe->isStartCellFixed = swipe->isEndCellFixed = true;
    swipe->startCellPosition = {0, 1};
    swipe->endCellPosition = {3, 1};
    // HandAt reads this member, so it is pointed at the template's own fingertip.
    hand = swipe->targetTransform->gameObject();
    world.locator.ProvideServices(*hint);
    hint->SetActive(true);
    EXPECT_NEAR(HandAt().x, Centre(0, 1).x, 0.5f);
    Frame(36);
    // The margin of 10 at both ends shows the hand well between the cells, neither waiting at the
    // start nor already arrived.
    EXPECT_GT(HandAt().x, Centre(0, 1).x + 10) << "half way";
    EXPECT_LT(HandAt().x, Centre(3, 1).x - 10);
    // A fingertip that caught raycasts would block the very drag it demonstrates.
    EXPECT_FALSE(hand->GetComponent<engine::Image>()->raycastTarget) << "the pointer goes through";
}

}  // namespace
