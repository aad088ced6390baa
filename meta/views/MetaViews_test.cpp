// The main menu's screens over the test town: what the lists show, what the
// buttons count, and what the entries do when tapped.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/util/TextFormat.h"
#include "meta/orders/CompleteOrderEventArgs.h"
#include "meta/rendering/AreaRenderer.h"
#include "meta/templates/MetaViewTemplates.h"
#include "meta/testing/MainMenuFixture.h"
#include "meta/views/home/AreaProgressWidget.h"
#include "meta/views/home/GameViewTaskButton.h"
#include "meta/views/home/HomeView.h"
#include "meta/views/home/HomeViewTaskButton.h"
#include "meta/views/preview/PreviewAreaGroupView.h"
#include "meta/views/preview/PreviewAreaView.h"
#include "meta/views/rewards/TaskRewardsView.h"
#include "meta/views/rooms/MetaRoomEntry.h"
#include "meta/views/rooms/MetaRoomsView.h"
#include "meta/views/tasks/MetaTaskViewEntry.h"
#include "meta/views/tasks/MetaTasksView.h"
#include "meta/views/town/TownView.h"
#include "meta/views/town/TownViewEntry.h"
#include "meta/views/town/TownViewEntryTooltip.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/meta_api/ResourceReward.h"
#include "ui/labels/CountLabel.h"
#include "ui/labels/FormatLabel.h"
#include "ui/widgets/ProgressBar.h"

namespace {

using meta_testing::MainMenuFixture;
using Reference = Halvorn::AssetManagement::AssetReference;

// Stores the replacement tokens and writes them into the text, as the game's localization does.
class TokenLocalization : public ui_testing::FakeLocalization {
  public:
    std::map<std::string, std::string> tokens;
    void SetReplacementToken(const std::string& token, const std::string& value) override {
        // Setting the same token again replaces its earlier value.
        tokens[token] = value;
    }
    std::string GetWithReplacementTokens(const std::string& identifier) override {
        std::string text = Get(identifier);
        // Each token is replaced wherever it occurs: "previous" is looked for as "%previous%", and
        // its size plus 2 covers both percent signs. The search restarts at the beginning after
        // each replacement, so a value must not contain its own token.
        for (const auto& [token, value] : tokens)
            for (std::size_t at; (at = text.find("%" + token + "%")) != std::string::npos;)
                text.replace(at, token.size() + 2, value);
        // Tokens serve one text only; clearing them keeps an old value out of the next.
        tokens.clear();
        return text;
    }
};

// Adds shortcuts for reading the task and town lists and for growing the test content. Most
// helpers go through a view of the main flow, so that view must have been opened first.
class MetaViewsTest : public MainMenuFixture {
  protected:
    // Not in use by default: the base fixture registers its own localization, and a test that
    // needs tokens swaps this one in.
    TokenLocalization tokens;
    std::shared_ptr<AreaItem> Landing() { return meta.Area(60111); }
    // Ids in the order the list shows them; entries that are gone or hold no task are left out.
    std::vector<int> Listed() const {
        std::vector<int> ids;
        for (const auto& entry : tasks()->entries())
            if (entry && entry->taskDescription())
                ids.push_back(entry->taskDescription()->Id());
        return ids;
    }
    // Null when the task is not listed, so callers use it only for a task they have just seen in
    // the list.
    MetaTaskViewEntry* Entry(int taskId) const {
        for (const auto& entry : tasks()->entries())
            if (entry && entry->taskDescription() && entry->taskDescription()->Id() == taskId)
                return entry.Get();
        return nullptr;
    }
    // A task costing that many stars, for the player's area to hold.
    MetaTaskDescription& ExtraTask(int id, int stars = 1) {
        // The task is only described here, with no site and no place in the tree; the test decides
        // which area gets it. Its id must not be in use already.
        auto task = std::make_shared<MetaTaskDescription>();
        task->id = id;
        task->costs.costs.push_back(std::make_shared<ResourceCostDescription>(meta.content.stars, stars));
        return meta.world.descriptions.Add(task);
    }
    std::vector<TownViewEntry*> TownEntries() const {
        return town()->entriesContainer->gameObject()->GetComponentsInChildren<TownViewEntry>(true);
    }
    // Entries being destroyed can still be found under the container, so only a live one counts.
    TownViewEntry* TownEntry(int groupId) const {
        for (TownViewEntry* entry : TownEntries())
            if (entry->townDescription && entry->townDescription->Id() == groupId && entry->IsAlive())
                return entry;
        return nullptr;
    }
    // A third group of five areas (60131 ... 60135) at the end of the town.
    std::vector<AreaItemDescription*> fiveAreas;
    // Call it once per test and before the town view opens: it appends to both the town and
    // fiveAreas. Afterwards fiveAreas[0] is 60131 and fiveAreas[4] is 60135. The player owns none
    // of this until the test gives it.
    AreaGroupItemDescription& FiveAreaGroup() {
        auto group = std::make_shared<AreaGroupItemDescription>();
        group->id = 60003;
        group->townName = "Group 60003";
        for (int id = 60131; id <= 60135; ++id) {
            auto area = std::make_shared<AreaItemDescription>();
            area->id = id;
            fiveAreas.push_back(&meta.world.descriptions.Add(area));
            group->areas.emplace_back(fiveAreas.back());
        }
        AreaGroupItemDescription& added = meta.world.descriptions.Add(group);
        meta.content.town->areaGroups.emplace_back(&added);
        return added;
    }
};

TEST_F(MetaViewsTest, TheTaskListShowsUnseenCompletionsAndTheFirstTwoOpenTasks) {
    Start();
    // The tasks go straight into the live area, past the unlock rules. With 62111, which the area
    // starts with, four are open at once.
    Landing()->AddTasks(std::vector<const MetaTaskDescription*>{
        &meta.content.Task(62112), &meta.content.Task(62113), &meta.content.Task(62114)});
    home()->OnOpenTasksView();
    EXPECT_EQ(Listed(), (std::vector<int>{62111, 62112})) << "four open tasks: the first two";

    // The list is closed and opened again so that it is built from the changed task flags.
    tasks()->Hide();
    // Setting the flag directly, without the command, leaves completeSeen false and posts no
    // events.
    Landing()->FindTask(62111)->isComplete = true;
    home()->OnOpenTasksView();
    // The completed task does not use up one of the two open places: 62112 and 62113 fill those,
    // and 62114 still waits.
    EXPECT_EQ(Listed(), (std::vector<int>{62111, 62112, 62113})) << "an unseen completion is listed as well";
    Entry(62111)->OnClick();
    // Both records are checked, since an attempt to complete the task could end either way.
    EXPECT_TRUE(meta.failedTasks.empty());
    EXPECT_TRUE(meta.completedTasks.empty()) << "a completed entry is not clickable";

    tasks()->Hide();
    // Now the completed task drops out, leaving only the two open ones.
    Landing()->FindTask(62111)->completeSeen = true;
    home()->OnOpenTasksView();
    EXPECT_EQ(Listed(), (std::vector<int>{62112, 62113})) << "once seen, the next two";
}

TEST_F(MetaViewsTest, TheHomeTaskButtonCountsAffordableTasksUpToTwo) {
    struct Case {
        const char* name;
        int stars;
        int want;
    } cases[] = {{"none affordable", 0, 0}, {"one affordable", 1, 1}, {"five affordable", 2, 2}};
    // Starts without stars, which makes the first case's count of zero meaningful.
    Start();
    std::vector<const MetaTaskDescription*> extra;
    // The landing's first task costs one star, these four two each.
    for (int id = 62191; id <= 62194; ++id) extra.push_back(&ExtraTask(id, 2));
    Landing()->AddTasks(extra);
    auto* button = Part(home(), "Buttons/Tasks")->GetComponent<HomeViewTaskButton>();
    int held = 0;
    // Each task is weighed on its own against the balance. One star pays only for 62111; two stars
    // would pay for any of the five, though not for all together, and the label stops at 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the difference is given, so the balance goes 0, 1, 2 over the three cases.
        meta.world.Give(*meta.content.stars, c.stars - held);
        held = c.stars;
        button->Refresh();
        EXPECT_EQ(button->countLabel->count(), c.want);
    }
}

// Uses a button of its own, outside the board's view, so the shake timing can be set before it
// first wakes.
TEST_F(MetaViewsTest, TheBoardTaskButtonFadesInAfterAnOrderAndShakesThenFadesOutWhenNothingIsAffordable) {
    Start();
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>("TaskButton");
    // Kept inactive until its settings and services are in place; activating it is what triggers
    // its first check.
    object->SetActive(false);
    auto* button = object->AddComponent<GameViewTaskButton>();
    button->shakeInitialDelay = 1;
    button->shakeDuration = 0.5f;
    button->shakeStrength = 20;
    button->shakeLoopCount = 3;
    button->shakeLoopCooldown = 0.5f;
    meta.world.locator.ProvideServices(*object);
    object->SetActive(true);
    auto* group = object->GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(object->activeSelf()) << "opened with nothing affordable: hidden at once";
    EXPECT_FALSE(button->isShowing());

    meta.world.Give(*meta.content.stars, 1);
    // The stars alone do not bring the button up in this test; the posted order does. The one star
    // now pays for 62111.
    meta.world.eventBus.Post(nullptr, CompleteOrderEventArgs(nullptr, {}));
    EXPECT_TRUE(object->activeSelf());
    Seconds(1.0);
    // Half way through the fade the exact alpha depends on the easing, so the bounds are wide.
    EXPECT_GT(group->alpha, 0.3f) << "fading in over 2 s";
    EXPECT_LT(group->alpha, 0.95f) << "fading in over 2 s";
    bool shook = false;
    // A shake swings through zero, so a single frame could miss it. The loop takes the first frame
    // with a visible tilt and gives up after 60.
    for (int frame = 0; frame < 60 && !shook; ++frame) {
        Frame();
        shook = std::abs(object->transform()->localEulerAngles().z) > 0.01f;
    }
    EXPECT_TRUE(shook) << "shaking after its delay";
    // Together with the second above and at least one frame of the loop, this passes the 2 s fade,
    // so alpha must be exactly 1.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    // Taking the star back leaves nothing affordable, but the button reacts only at the next
    // order.
    meta.world.live().TryRemoveItem(*meta.content.stars, 1, true);
    meta.world.eventBus.Post(nullptr, CompleteOrderEventArgs(nullptr, {}));
    // The object must stay active during the fade, or the button would vanish at once.
    EXPECT_TRUE(object->activeSelf()) << "fading out";
    // 2.1 seconds is 126 frames at 60 per second, enough for the fade to end and the object to be
    // switched off.
    Seconds(2.1);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FALSE(button->isShowing());
}

TEST_F(MetaViewsTest, TheProgressWidgetStartsAtTheSeenTasksAndGrowsToTheCompleteOnes) {
    // Six tasks in the landing's tree: two more initial ones.
    meta.content.Area(60111).initialTasks.push_back(&ExtraTask(62195));
    // The extra tasks are added before Start(), so the landing already holds them when the menu
    // opens and FindTask below finds them.
    meta.content.Area(60111).initialTasks.push_back(&ExtraTask(62196));
    Start();
    for (int id : {62111, 62195, 62196}) Landing()->FindTask(id)->isComplete = true;
    // Three tasks are complete but only two seen, which gives the bar a start of 2/6 and a target
    // of 3/6.
    for (int id : {62111, 62195}) Landing()->FindTask(id)->completeSeen = true;
    auto* widget = home()->GetComponentInChildren<AreaProgressWidget>(true);
    // Switching the widget off and on makes it take its starting value again, now from the changed
    // flags.
    widget->gameObject()->SetActive(false);
    widget->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(widget->progressBar->progress(), 2.0f / 6);
    // Growth is a separate step that runs over time, so the bar is read only after 1.2 seconds.
    widget->UpdateProgressBar();
    Seconds(1.2);
    EXPECT_FLOAT_EQ(widget->progressBar->progress(), 3.0f / 6);
}

TEST_F(MetaViewsTest, TownEntriesAlternateShowTheShareOfAreasDoneAndKeepTheGroupWhenLocked) {
    AreaGroupItemDescription& five = FiveAreaGroup();
    Start();
    // Gives the group itself, so it counts as unlocked; 60002 is left locked for the end of the
    // test.
    meta.world.Give(five, 1);
    for (int i : {0, 1, 2}) meta.world.Give(*fiveAreas[static_cast<std::size_t>(i)], 1);
    // Two of the group's five areas are complete, which is 0.4. The two areas the player does not
    // own still count in the total, or the share would be 2/3.
    for (int id : {60131, 60132}) meta.world.live().FindItem<AreaItem>(id)->isComplete = true;
    home()->OnOpenTownView();
    ASSERT_EQ(TownEntries().size(), 3u);
    std::vector<bool> reversed;
    for (TownViewEntry* entry : TownEntries()) reversed.push_back(entry->layoutGroup->reverseArrangement());
    // The arrangement flips with each position in the list, starting unreversed.
    EXPECT_EQ(reversed, (std::vector<bool>{false, true, false}));
    // The expected text comes from the same formatter, so the test checks the share and not how a
    // percentage is written.
    const std::string want = TextFormat::Format("{0:P0}", 0.4f);
    EXPECT_EQ(TownEntry(60003)
                  ->gameObject()
                  ->Find("Body/Text/Percentage")
                  ->GetComponent<engine::TextGraphic>()
                  ->text(),
              want);

    // Reedmarket is locked: tapping it keeps the first group and goes home.
    TownEntry(60002)->OnClick();
    // The town screen closes for a locked group as well; only the choice of group is refused.
    EXPECT_EQ(meta.groups.activeAreaGroup()->itemDescription()->Id(), 60001);
    EXPECT_FALSE(IsShown(town()));
    EXPECT_TRUE(IsShown(home()));
}

TEST_F(MetaViewsTest, TheTownTooltipNamesTheWayFromTheGroupBeforeToTheGroupAfter) {
    // With a third group there is a locked entry whose neighbour before it is not the first group.
    FiveAreaGroup();
    tokens.texts["TownTooltipUncompleted"] = "Light up %previous% to open the way to %next%.";
    tokens.texts["TownTooltipCompleted"] = "Every lamp here is lit.";
    // The fixture's localization was registered in its constructor, so it is taken out before the
    // one that fills in tokens goes in. This happens before Start(), so the views opened later
    // find the new one.
    meta.world.locator.Unregister(&localization);
    meta.world.locator.Register(&tokens);
    Start();
    home()->OnOpenTownView();
    struct Case {
        int group;
        const char* want;
    } cases[] = {
        {60001, "Light up Group 60001 to open the way to Group 60002."},  // unlocked: itself, then the next
        {60003,
         "Light up Group 60002 to open the way to Group 60003."},  // locked: the one before, then itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Both cases share the town's one tooltip, so the second also shows that the first texts
        // are replaced.
        TownEntry(c.group)->OpenTooltip();
        EXPECT_EQ(town()->tooltip->descriptionLabel->text(), c.want);
        EXPECT_EQ(town()->tooltip->titleLabel->text(), "Group " + std::to_string(c.group));
    }
}

TEST_F(MetaViewsTest, ACompleteRoomOpensItsPreviewAndAnIncompleteOneNothing) {
    Start();
    // The player already has the landing; the second area is given and marked complete directly,
    // without going through its task.
    meta.world.Give(meta.content.Area(60112), 1);
    meta.Area(60112)->isComplete = true;
    home()->OnOpenRoomsView();
    auto entries = rooms()->entriesContainer->gameObject()->GetComponentsInChildren<MetaRoomEntry>(true);
    // Only the two areas of the active group 60001 are listed, in group order: entry 0 is the
    // landing, entry 1 is 60112.
    ASSERT_EQ(entries.size(), 2u);
    entries[0]->OnClick();
    // Checked before the second tap, since a preview opened by the first would otherwise be
    // mistaken for the right one.
    EXPECT_TRUE(Views<PreviewAreaView>().empty()) << "the landing is not complete";
    entries[1]->OnClick();
    ASSERT_EQ(Views<PreviewAreaView>().size(), 1u);
    AreaRenderer* renderer = Views<PreviewAreaView>().front()->areaRenderer();
    ASSERT_NE(renderer, nullptr);
    // Compares the item itself and not just its id, so the preview must draw the player's own
    // area.
    EXPECT_EQ(renderer->area(), meta.Area(60112));
}

TEST_F(MetaViewsTest, ClosingTaskRewardsQueuesEachRewardForHomeInOrder) {
    Start();
    // Three different counts, so that a swapped or repeated reward would show.
    std::vector<std::shared_ptr<Reward>> rewards;
    for (int count : {5, 10, 15})
        rewards.push_back(std::make_shared<ResourceReward>(meta.content.coins, count));
    // The home screen would take them at once: this view is closed on its own.
    auto* view =
        viewManager.Show<TaskRewardsView>(Reference(MetaViewTemplates::kTaskRewardsView),
                                          [&](TaskRewardsView* shown) { shown->SetRewards(rewards); });
    view->Close();
    // Closing puts the rewards in the "Home" queue, and the test takes them out itself before any
    // frame can run.
    const auto queued = rewardsQueue.PopQueue("Home");
    ASSERT_EQ(queued.size(), 3u);
    // The same reward objects must come back, in the order 5, 10, 15.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(queued[i].reward, rewards[i]);
}

TEST_F(MetaViewsTest, HomeDrawsTheAreaOfAGroupPickedWhileItWasHidden) {
    Start();
    // Unlocking the group also unlocks its first area, 60121, which gives home something to draw.
    meta.UnlockGroup(60002);
    // Home is hidden before the group changes, so it has to catch up when it is shown again
    // instead of keeping the landing.
    home()->Hide();
    meta.groups.SetActiveAreaGroup(meta.content.Group(60002));
    viewManager.Show(*home());
    ASSERT_NE(home()->areaRenderer(), nullptr);
    EXPECT_EQ(home()->areaRenderer()->area(), meta.Area(60121));

    home()->OnOpenTownView();
    // The second way to change the group: 60001 is unlocked, so tapping its entry makes it active
    // and home must draw the landing again.
    TownEntry(60001)->OnClick();
    ASSERT_NE(home()->areaRenderer(), nullptr);
    EXPECT_EQ(home()->areaRenderer()->area(), meta.Area(60111)) << "picked in the town, drawn on home";
}

}  // namespace
