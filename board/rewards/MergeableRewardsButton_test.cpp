// The board's button for waiting rewarded items, on a board screen driven through the event system.
#include "board/rewards/MergeableRewardsButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/model/BoardItem.h"
#include "board/rewards/RewardedMergeableDisplay.h"
#include "board/templates/BoardAreaTemplate.h"
#include "board/testing/BoardScreenFixture.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/labels/CountLabel.h"

namespace {

// The one key for registering, instantiating and unregistering the screen.
constexpr const char* kScreen = "Tests/Board/ScreenWithRewardsButton";

// A board screen whose corner holds the button: the component on a holder, the button (with
// its canvas group, the waiting item's display and count) below it.
class MergeableRewardsButtonTest : public BoardScreenFixture {
  protected:
    MergeableRewardsButtonTest() {
        // The registry calls this builder when a test opens the screen, so it must not rely on
        // anything local to the constructor.
        engine::PrefabRegistry::Register(kScreen, [] {
            auto root = engine::GameObject::CreateDetached<engine::RectTransform>("BoardScreen");
            root->AddComponent<engine::Canvas>();
            root->AddComponent<engine::GraphicRaycaster>();
            engine::UiNode ui(root.get());
            ui.Stretch();
            engine::UiNode area = ui.Child("BoardArea").Anchors({0, 0}, {1, 0.8f});
            BoardAreaTemplate::Build(area, kSlotTemplate, {kCell, kCell}, {4, 4});
            engine::UiNode holder = area.Child("Rewards");
            holder.AnchorAt({1, 1}).Size(100, 100);
            auto* component = holder.object()->AddComponent<MergeableRewardsButton>();
            engine::UiNode button = holder.Button("Button", engine::Color::white(), "0", engine::TextStyle{});
            // Wires the press as a real screen would, so the tests reach the handler through a
            // click and never call it directly.
            button.Stretch().OnClick(component, &MergeableRewardsButton::OnApplyMergeableReward);
            component->canvasGroup = button.object()->AddComponent<engine::CanvasGroup>();
            component->rewardButtonTransform = button.object()->transform();
            auto* display = button.object()->AddComponent<RewardedMergeableDisplay>();
            display->itemDescriptionDisplay = button.object()->AddComponent<ItemDescriptionDisplay>();
            // The count label writes to the text the button already has, so both lookups go to the
            // same child.
            auto* count = button.object()->Find("Label")->AddComponent<CountLabel>();
            count->label = button.object()->Find("Label")->GetComponent<engine::TextGraphic>();
            display->countLabel = count;
            component->display = display;
            // Durations are set here so that the frame counts in the tests do not depend on the
            // component's defaults. The feedback scales back from 0.3 - 0.1 = 0.2 s to 0.3 s and,
            // with its cooldown, ends at 0.8 s.
            component->fadeDuration = 0.5f;
            component->boardFullScaleDuration = 0.1f;
            component->boardFullShakeDuration = 0.3f;
            component->boardFullTweenCooldown = 0.5f;
            return root;
        });
    }
    // The registry is static and outlives the fixture, so the entry has to be taken out again.
    ~MergeableRewardsButtonTest() override { engine::PrefabRegistry::Unregister(kScreen); }

    // The screen on a board of that layout with the given items waiting on it.
    void OpenWith(const std::vector<std::string>& rows, std::vector<std::pair<int, int>> waiting) {
        content.AddBoard(rows);
        bool active = true;
        // Created inactive, so that services can be provided before any component is enabled.
        screen = engine::PrefabRegistry::InstantiateInactive(kScreen, nullptr, &active);
        // The argument includes inactive objects, which is needed because the whole screen is
        // still inactive.
        loader = screen->GetComponentInChildren<BoardLoader>(true);
        button = screen->GetComponentInChildren<MergeableRewardsButton>(true);
        world.locator.ProvideServices(*screen);
        // The loader makes the player's board; the rewards arrive while it shows, and the screen
        // is opened again.
        screen->SetActive(true);
        // Read only after activation, since the loader makes the display's board when the screen
        // opens.
        display = loader->display();
        // The button is listening at this point, as nothing waits yet. The first addition brings
        // it up and ends the listening, so further ones arrive unnoticed until a refresh.
        for (const auto& [id, count] : waiting)
            display->objectToConsume()->rewardedMergeables().AddMergeables(content.Item(id), count,
                                                                           RewardType::order);
        // Opening the screen again runs OnEnable, whose refresh picks up everything added in
        // between.
        screen->SetActive(false);
        screen->SetActive(true);
        // Presses are aimed by screen rectangles, so the canvas size has to be settled before the
        // first one.
        screen->GetComponent<engine::Canvas>()->UpdateRootRect();
        // Past the fade in that the first reward started.
        Frame(40);
    }
    engine::GameObject* ButtonObject() const { return button->canvasGroup.Get()->gameObject(); }
    float Alpha() const { return button->canvasGroup.Get()->alpha; }
    // Answers 0 when the button has never had an entry. It reports the entry the component holds,
    // whether or not the button is visible.
    int Shown() const {
        return button->rewardedMergeable ? button->rewardedMergeable->itemDescription->Id() : 0;
    }
    // Sends a mouse press and release to the centre of the button, so the canvas, raycaster and
    // click wiring are tested along with the handler.
    void PressButton() {
        const auto* rect = dynamic_cast<const engine::RectTransform*>(ButtonObject()->transform());
        const engine::Vector2 at = engine::RectTransformUtility::ScreenRect(*rect, nullptr).center();
        MouseDown(at);
        MouseUp(at);
    }
    // Counts slots holding the item anywhere on the board, for placements whose exact slot is not
    // the point.
    int Count(int id) const {
        int found = 0;
        for (const auto& slot : display->board()->slots()) found += slot->itemDescriptionId == id ? 1 : 0;
        return found;
    }
    int Waiting() const { return display->objectToConsume()->rewardedMergeables().count(); }

    MergeableRewardsButton* button = nullptr;
};

TEST_F(MergeableRewardsButtonTest, ShowsTwoKindsInOrderFadesOutAfterTheLastAndInAgainOnTheNext) {
    OpenWith({". . .", ". . .", ". . ."}, {{TestBoardContent::B(1), 1}, {TestBoardContent::A(2), 1}});
    ASSERT_TRUE(ButtonObject()->activeSelf());
    EXPECT_EQ(Shown(), TestBoardContent::B(1)) << "the first waiting kind";
    EXPECT_EQ(Alpha(), 1);

    PressButton();
    // On a 3 by 3 board the middle is 3 / 2 = 1 in both directions, hence slot (1, 1).
    EXPECT_EQ(idAt(1, 1), TestBoardContent::B(1)) << "placed on the middle slot";
    EXPECT_EQ(Shown(), TestBoardContent::A(2)) << "then the second";
    PressButton();
    // The first item now occupies the middle, so this one has to go elsewhere; only its presence
    // is checked.
    EXPECT_EQ(Count(TestBoardContent::A(2)), 1) << "placed next to the middle";
    EXPECT_EQ(Waiting(), 0);
    EXPECT_TRUE(ButtonObject()->activeSelf()) << "fading out";
    // Lands inside the fade of 0.5 s, so alpha must lie strictly between its ends. The 30 frames
    // that follow carry it past the end.
    Frame(15);
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    Frame(30);
    EXPECT_FALSE(ButtonObject()->activeSelf()) << "gone once the fade is over";
    EXPECT_FALSE(button->isShowing);

    // With nothing waiting the button listens again, so this call refreshes it before returning.
    // That is why the next checks need no frame, and why alpha is still 0.
    display->objectToConsume()->rewardedMergeables().AddMergeables(content.Item(TestBoardContent::A(1)), 2,
                                                                   RewardType::task);
    EXPECT_TRUE(ButtonObject()->activeSelf()) << "a new reward brings it back";
    EXPECT_EQ(Shown(), TestBoardContent::A(1));
    EXPECT_EQ(Alpha(), 0) << "fading in";
    Frame(40);
    EXPECT_EQ(Alpha(), 1);
}

TEST_F(MergeableRewardsButtonTest, AnAdditionWhileAnEntryShowsWaitsForTheNextRefresh) {
    OpenWith({". .", ". ."}, {{TestBoardContent::B(1), 2}});
    auto& waiting = display->objectToConsume()->rewardedMergeables();
    // The entry grows to 3, but the label keeps the 2 it was given when the screen opened.
    waiting.AddMergeables(content.Item(TestBoardContent::B(1)), 1, RewardType::task);
    EXPECT_EQ(button->display.Get()->countLabel.Get()->count(), 2) << "not listening while an entry shows";
    PressButton();
    // The same number for another reason: the press takes one of 3 and the refresh writes the
    // remaining 2.
    EXPECT_EQ(button->display.Get()->countLabel.Get()->count(), 2) << "3 waited, one placed";
}

TEST_F(MergeableRewardsButtonTest, PressesOnAFullBoardGiveOneFeedbackAtATime) {
    // Every slot is taken, so the command finds no place and reports it through its second
    // callback.
    OpenWith({"A1 A2", "A3 A1"}, {{TestBoardContent::B(1), 1}});
    engine::Transform* shaken = button->rewardButtonTransform.Get();
    PressButton();
    EXPECT_EQ(Waiting(), 1) << "nothing placed";
    ASSERT_TRUE(button->failSequence);
    // Holding the first sequence keeps it alive, so a later one cannot reuse its address and the
    // comparisons below stay meaningful.
    const engine::Tween::Ptr first = button->failSequence;
    EXPECT_TRUE(first->IsPlaying());
    Frame(3);
    EXPECT_GT(shaken->localScale().x, 1.0f) << "growing";
    PressButton();
    PressButton();
    EXPECT_EQ(button->failSequence, first) << "still the first feedback";
    // Scale, shake and the scale back take 0.3 s, the cooldown 0.5 s more.
    Frame(30);
    EXPECT_NEAR(shaken->localScale().x, 1.0f, 1e-4) << "back to its size during the cooldown";
    PressButton();
    EXPECT_EQ(button->failSequence, first) << "the cooldown is part of it";
    // Altogether 63 frames have passed since the first press, which takes the sequence beyond its
    // 0.8 s.
    Frame(30);
    EXPECT_FALSE(first->IsPlaying());
    PressButton();
    EXPECT_NE(button->failSequence, first) << "a new feedback after the cooldown";
    // Two full feedbacks later the item still waits, so a failed press does not use it up.
    EXPECT_EQ(Waiting(), 1);
}

TEST_F(MergeableRewardsButtonTest, ABoardWithNothingWaitingHidesTheButton) {
    OpenWith({". ."}, {});
    // isShowing has never been set on this screen, so hiding the button rests on the active check
    // in Refresh.
    EXPECT_FALSE(ButtonObject()->activeSelf());
    // Refresh stores an entry only when it finds one, so the pointer keeps its initial null.
    EXPECT_EQ(button->rewardedMergeable, nullptr);
}

}  // namespace
