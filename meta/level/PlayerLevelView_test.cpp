/*
 * Tests the level screen, the level badge and the flow between them on real templates, with a
 * command world supplying the player, the descriptions and the level-up command. The fixture
 * registers types, templates and services, and Show then opens the screen and counts its
 * LevelUpComplete events. Time moves only when a test steps frames, which is how the tests tell a
 * bar still moving from one that has arrived.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UiFixture.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "meta/level/PlayerLevelDisplays.h"
#include "meta/level/PlayerLevelFlowController.h"
#include "meta/level/PlayerLevelItem.h"
#include "meta/level/PlayerLevelRegistration.h"
#include "meta/level/PlayerLevelTemplates.h"
#include "meta/level/PlayerLevelUpValidationCommand.h"
#include "meta/level/PlayerLevelView.h"
#include "meta/testing/MetaCommandWorld.h"
#include "meta/views/rewards/RewardDisplays.h"
#include "meta/views/rewards/RewardsView.h"
#include "shell/flows/FlowStack.h"
#include "state/commands/testing/CommandWorld.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponentDescription.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "ui/style/HouseStyle.h"
#include "ui/tags/UITagManager.h"
#include "ui/views/ViewManager.h"
#include "ui/views/testing/FakeLocalization.h"
#include "ui/widgets/ProgressBar.h"

namespace {

// The level screen from its template over a player at level 1 of 3 (10, 20 and 30 XP; level 1
// pays coins and oil).
class PlayerLevelViewTest : public engine::testing::UiFixture {
  protected:
    // The order matters: descriptions go in before the player is given the item, and the command
    // and services are registered before a screen is shown, because the view fetches them when its
    // services are assigned.
    PlayerLevelViewTest() {
        RegisterPlayerLevelTypes();
        PlayerLevelTemplates::Register();
        coins = &world.descriptions.AddStackable(ItemIdConstants::COIN_CURRENCY_ID, "Coins", 0, true);
        oil = &world.descriptions.AddStackable(10050, "Oil", 0, true);
        auto level = std::make_shared<PlayerLevelItemDescription>();
        level->id = ItemIdConstants::LEVEL_ID;
        auto stack = std::make_shared<StackableComponentDescription>();
        stack->id = 2;
        level->componentDescriptions.push_back(stack);
        for (int row = 1; row <= 3; ++row) {
            PlayerLevelDescription description;
            description.level = row;
            description.exp = 10 * row;
            // Only the first row pays, so the reward rows must vanish after one level-up.
            if (row == 1)
                description.rewards = Resources({{coins, 5}, {oil, 3}});
            level->levels.push_back(description);
        }
        levelDescription = &world.descriptions.Add(level);
        // A count of zero still gives the player the level item, which the view and Item() look
        // up.
        world.Give(*levelDescription, 0);
        world.validation->RegisterCommand<PlayerLevelUpValidationCommand>();
        world.locator.Register(&viewManager);
        world.locator.Register(&tags);
        world.locator.Register(&localization);
        world.locator.Register(&flowStack);
        viewManager.AssignServices(world.locator);
    }
    ~PlayerLevelViewTest() override {
        // The registry is static and outlives the fixture, so the screen's template is taken out
        // again.
        engine::PrefabRegistry::Unregister(PlayerLevelTemplates::kPlayerLevelView);
    }

    PlayerLevelView* Show() {
        auto* view = viewManager.Show<PlayerLevelView>(
            ViewManager::TemplateReference(PlayerLevelTemplates::kPlayerLevelView));
        // Added after the view is shown, so a completion raised while showing is not counted.
        // Tests that check the number set it back to zero first.
        view->LevelUpComplete.Add([this] { ++completions; });
        Frame();
        return view;
    }
    PlayerLevelItem& Item() { return *world.live().FindItem<PlayerLevelItem>(); }
    static std::string TextOf(const engine::Ref<engine::TextGraphic>& label) { return label.Get()->text(); }

    // Declared first and so destroyed last: the view manager, which took its services from this
    // world's locator, goes before it.
    CommandWorld world;
    ViewManager viewManager;
    Halvorn::UI::UITagManager tags;
    ui_testing::FakeLocalization localization;
    FlowStack flowStack;
    const ItemDescription* coins = nullptr;
    const ItemDescription* oil = nullptr;
    const PlayerLevelItemDescription* levelDescription = nullptr;
    // LevelUpComplete events since Show or since a test last reset it.
    int completions = 0;
};

TEST_F(PlayerLevelViewTest, TheScreenShowsTheLevelTheProgressAndWhatTheNextLevelUpPays) {
    world.Give(*levelDescription, 4);
    PlayerLevelView* view = Show();
    auto* progress = view->GetComponentInChildren<PlayerLevelProgressDisplay>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(TextOf(progress->levelLabel), "1");
    EXPECT_EQ(TextOf(progress->progressBarLabel), "4/10");
    EXPECT_FALSE(view->levelUpButton.Get()->interactable());
    EXPECT_EQ(view->rewardContainer.Get()->childCount(), 2) << "one row per reward of level 1";
    std::vector<std::string> counts;
    // The counts are gathered in child order, so this also checks that the rows keep the order of
    // the rewards: coins, then oil.
    for (auto* row :
         view->rewardContainer.Get()->gameObject()->GetComponentsInChildren<RewardDescriptionDisplay>())
        counts.push_back(TextOf(row->countText));
    EXPECT_EQ(counts, (std::vector<std::string>{"5", "3"})) << "each row says how much it pays";
    // The labels are right at once, but the bar needs time: 90 frames are 1.5 seconds, more than
    // its one second of movement. It ends at 4 / 10 = 0.4.
    runtime->StepFrames(90, 1.0 / 60);
    EXPECT_NEAR(progress->progressBar.Get()->progress(), 0.4f, 1e-4);
}

// The WCAG contrast ratio of two colours (1 to 21).
float Contrast(engine::Color a, engine::Color b) {
    // Relative luminance: each channel is made linear first, by a plain division near black and a
    // power curve above. The weights add up to 1, so white gives 1 and black 0.
    const auto luminance = [](engine::Color c) {
        const auto channel = [](float v) {
            return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black on
    // white gives 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST_F(PlayerLevelViewTest, TheLevelReadsOnThePanelAndTheBarKeepsItsSizeWithItsCountOnIt) {
    world.Give(*levelDescription, 4);
    PlayerLevelView* view = Show();
    auto* progress = view->GetComponentInChildren<PlayerLevelProgressDisplay>();
    // 4.5 is the WCAG AA minimum for text of normal size.
    EXPECT_GE(Contrast(progress->levelLabel.Get()->color, HouseStyle::Palette::Parchment), 4.5f)
        << "the level number is dark on the light panel";
    // The cast is to a reference, so a part without a RectTransform throws instead of yielding a
    // null rectangle.
    const auto screenRect = [](const engine::Component* part) {
        return engine::RectTransformUtility::ScreenRect(
            *dynamic_cast<const engine::RectTransform*>(part->transform()), nullptr);
    };
    const engine::Rect bar = screenRect(progress->progressBar.Get());
    const engine::Rect label = screenRect(progress->progressBarLabel.Get());
    const engine::Rect barSize =
        dynamic_cast<const engine::RectTransform*>(progress->progressBar.Get()->transform())->rect();
    EXPECT_GE(barSize.width, 300.0f) << "the bar is drawn at its width, not collapsed";
    EXPECT_GE(barSize.height, 30.0f);
    // Both rectangles are in screen space, so their edges compare directly; touching edges still
    // count as inside.
    EXPECT_TRUE(label.xMin() >= bar.xMin() && label.xMax() <= bar.xMax() && label.yMin() >= bar.yMin() &&
                label.yMax() <= bar.yMax())
        << "the count sits on the bar";
    // Measured against Slot, not Parchment, because the count lies on the bar and not on the
    // panel.
    EXPECT_GE(Contrast(progress->progressBarLabel.Get()->color, HouseStyle::Palette::Slot), 4.5f);
}

TEST_F(PlayerLevelViewTest, WithTheAnimatedBarTheRefreshCompletesAfterItsSecond) {
    world.Give(*levelDescription, 12);
    PlayerLevelView* view = Show();
    EXPECT_TRUE(view->levelUpButton.Get()->interactable());
    // Lets the opening refresh finish, so its completion cannot be mistaken for that of the
    // level-up.
    runtime->StepFrames(90, 1.0 / 60);
    completions = 0;

    view->OnLevelUp();
    EXPECT_EQ(Item().level(), 2);
    // OnLevelUp only runs the command, so the test asks for the redraw itself.
    view->RefreshVisuals();
    // Half a second, midway through the bar's movement. The next 40 frames bring the total to 70,
    // about 1.17 seconds, just past its end.
    runtime->StepFrames(30, 1.0 / 60);
    EXPECT_EQ(completions, 0) << "the bar is still moving";
    runtime->StepFrames(40, 1.0 / 60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(view->rewardContainer.Get()->childCount(), 0) << "level 2 pays nothing";
    // 12 XP less the 10 of level 1.
    EXPECT_FALSE(view->levelUpButton.Get()->interactable()) << "2 XP of 20";
}

TEST_F(PlayerLevelViewTest, WithoutAnimatedPartsTheRefreshCompletesAtOnce) {
    world.Give(*levelDescription, 12);
    PlayerLevelView* view = Show();
    // Removed at once: with a deferred destruction the next refresh would still find the displays
    // and wait for them.
    for (auto* progress : view->GetComponentsInChildren<PlayerLevelProgressDisplay>(true))
        engine::DestroyImmediate(progress);
    completions = 0;
    view->RefreshVisuals();
    // No frame is stepped in between, so the event has to come from within the call.
    EXPECT_EQ(completions, 1);
    view->RefreshVisuals();
    view->RefreshVisuals();
    // Each refresh ends before the next begins, so none is cancelled and all three calls are
    // counted.
    EXPECT_EQ(completions, 3);
}

TEST_F(PlayerLevelViewTest, TheLevelDisplayFollowsTheXp) {
    auto object = engine::GameObject::CreateDetached<engine::RectTransform>("Badge");
    auto* display = object->AddComponent<PlayerLevelLevelDisplay>();
    auto* label = object->AddComponent<engine::Text>();
    // The label is set before the item is handed over, since the level is expected on it right
    // after that.
    display->levelLabel = label;
    display->SetObjectToConsume(world.live().FindItem<PlayerLevelItem>());
    EXPECT_EQ(label->text(), "1");
    world.live().AddItem(*levelDescription, 10, true);
    // Nothing refreshes the display by hand; it has to react to the item. The command sets the
    // level before it takes the XP, so a display woken by the XP change already reads 2.
    world.validation->GetCommand<PlayerLevelUpValidationCommand>().Run(nullptr, nullptr, false);
    EXPECT_EQ(label->text(), "2");
}

TEST_F(PlayerLevelViewTest, TheLevelFlowShowsTheRewardsAfterTheBarAndComesBackToTheLevelScreen) {
    world.Give(*levelDescription, 12);
    engine::GameObject* badge =
        ServiceLocatorExtensions::InstantiatePrefab(world.locator, PlayerLevelTemplates::kLevelButton);
    auto* button = badge->GetComponent<PlayerLevelButton>();
    auto* flow = badge->GetComponent<PlayerLevelFlowController>();
    button->TriggerFlow();
    // A second press while the flow is running must not start another: one Back on the level
    // screen has to leave the stack empty at the end.
    button->TriggerFlow();
    Frame();
    PlayerLevelView* view = flow->levelView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(flow->IsTopOf(flowStack));
    // The opening animation runs out first, so the frames counted below belong to the level-up
    // alone.
    runtime->StepFrames(90, 1.0 / 60);

    // Unlike the earlier test, no refresh is asked for here: the flow has to bring it about.
    view->OnLevelUp();
    runtime->StepFrames(30, 1.0 / 60);
    EXPECT_EQ(viewManager.FindView<RewardsView>(true), nullptr) << "not before the bar has moved";
    // 70 frames since the press, past the bar's one second.
    runtime->StepFrames(40, 1.0 / 60);
    auto* rewards = viewManager.FindView<RewardsView>(true);
    ASSERT_NE(rewards, nullptr);
    // One entry each for the coins and the oil of level 1.
    EXPECT_EQ(rewards->rewards().size(), 2u);
    EXPECT_EQ(world.live().GetItemCount(*coins), 5);

    rewards->Back();
    Frame(3);
    EXPECT_EQ(viewManager.FindView<RewardsView>(true), nullptr);
    // The same view object is active again, not a new one.
    EXPECT_TRUE(view->gameObject()->activeInHierarchy()) << "the level screen again";

    view->Back();
    Frame(3);
    EXPECT_EQ(flow->levelView(), nullptr);
    std::shared_ptr<IFlowController> top;
    // TryPeek fails only when no flow is left on the stack.
    EXPECT_FALSE(flowStack.TryPeek(top)) << "closing the level screen ends the flow";
}

}  // namespace
