// The economy screens played headless with the built-in content, by pointer input through the
// event system: a level-up from the level badge, the first Morning Parcel opened from the daily
// view, the Firefly Festival started by its task, fireflies released on its meadow up to the
// second prize, and the festival collected three days on. The save file and the top of the flow
// stack are checked after every step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/model/BoardItem.h"
#include "board/model/BoardItemNode.h"
#include "board/rewards/MergeableRewardsButton.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "content/testing/GameRunFixture.h"
#include "engine/io/FileWorker.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "meta/areas/AreaController.h"
#include "meta/areas/MetaCommands.h"
#include "meta/areas/SiteController.h"
#include "meta/daily/DailyRewardsView.h"
#include "meta/events/TimedEventItem.h"
#include "meta/events/TimedEventsController.h"
#include "meta/events/flows/EventFlows.h"
#include "meta/events/views/TimedEventViews.h"
#include "meta/events/views/TimedEventWidgets.h"
#include "meta/flows/GameFlowController.h"
#include "meta/flows/MainMenuFlowController.h"
#include "meta/flows/TaskCompleteFlowController.h"
#include "meta/level/PlayerLevelFlowController.h"
#include "meta/level/PlayerLevelItem.h"
#include "meta/level/PlayerLevelView.h"
#include "meta/views/home/HomeView.h"
#include "meta/views/rewards/TaskRewardsView.h"
#include "shell/flows/FlowStack.h"
#include "shell/main/AppLauncher.h"
#include "state/commands/IValidationService.h"
#include "state/commands/ResourceItemCommands.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/AreaItems.h"
#include "state/meta_api/Reward.h"
#include "state/testing/TwinModelHarness.h"
#include "tutorial/dialogue/OstrelDialogueView.h"
#include "ui/views/ViewManager.h"

namespace {

// Short names for the items whose balances the run follows.
constexpr int kXp = ItemIdConstants::LEVEL_ID;
constexpr int kCoins = ItemIdConstants::COIN_CURRENCY_ID;
constexpr int kOil = ItemIdConstants::ENERGY_ID;
constexpr int kPearls = ItemIdConstants::PROMO_CASH_CURRENCY_ID;
constexpr int kFireflies = ItemIdConstants::EVENT_TOKEN_CURRENCY_ID;
// Ids of descriptions in the built-in content; renumbering one there means changing it here.
constexpr int kParcel = 10003;
constexpr int kFestival = 80001;
constexpr int kMeadow = 89001;
constexpr int kSupplyCrate = 30901;
constexpr int kGlowmoss = 31041;

using Rewards = std::vector<std::pair<int, int>>;

// SetUp launches the whole game, and the helpers then reach its services and views through the
// running application. Tap sends pointer input for the steps a player makes, while Give and
// CompleteTask run the game's validation commands directly to bring the player to the next screen
// quickly. CollectUntil waits like RunUntil but also clears the rewards and dialogues that would
// stand in the way.
class EconomyRunTest : public GameRunFixture {
  protected:
    EconomyRunTest() : GameRunFixture(OSTREL_BUNDLE_DIR) {}

    void SetUp() override {
        GameRunFixture::SetUp();
        // Set before the first scene loads, so the views are laid out at this size from the start.
        engine::Screen::SetSize(720, 1280);
        AppLauncher::OnApplicationLoaded();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
        // Polled from the first frame on: Home copes with a view manager that does not exist yet.
        ASSERT_TRUE(RunUntil([] { return Home() && Home()->gameObject()->activeInHierarchy(); }));
        // The condition is never met, so this simply runs to its limit of 60. The same idiom
        // serves as a plain wait further down.
        RunUntil([] { return false; }, 60);
        // Give fetches this command, so it has to be registered before the first call.
        RegisterOnce<AddResourceItemValidationCommand>();
    }
    void TearDown() override {
        GameRunFixture::TearDown();
        // The screen size is kept outside the fixture and would carry over into the next test.
        engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
    }

    static ViewManager& Views() { return *Service<ViewManager>(); }
    // Gives null when no such view is showing; the tests rely on this to see a view close.
    template <class T>
    static T* Shown() {
        return Views().FindView<T>(true);
    }
    // Also finds a home view that is not active, so callers check activeInHierarchy themselves.
    static HomeView* Home() {
        ViewManager* views = Service<ViewManager>();
        return views ? views->FindView<HomeView>(false) : nullptr;
    }
    static LocalUser& Player() { return *Controller().localUser(); }
    // Asks for the command first and takes an exception as the sign that it is not registered. One
    // that the game registered itself is left in place.
    template <class T>
    static void RegisterOnce() {
        IValidationService& validation = *Controller().validationService();
        try {
            validation.GetCommand<T>();
        } catch (const std::exception&) {
            validation.RegisterCommand<T>();
        }
    }
    // Returns a reference without a null check, so the id must belong to a description of type T.
    template <class T>
    static const T& Find(int id) {
        return *Service<Halvorn::Descriptions::IDescriptionDatabase>()->FindDescription<T>(id);
    }
    // Units of a resource on both models, through the command the game's rewards use.
    static void Give(int itemId, int units) {
        auto& add = Controller().validationService()->GetCommand<AddResourceItemValidationCommand>();
        // One run for each unit: Give(kXp, 15) runs the command fifteen times.
        for (int i = 0; i < units; ++i) add.Run(Find<ItemDescription>(itemId), nullptr, nullptr, false);
    }

    // A tap at the centre of the object's rectangle: move, press, release, a frame each.
    void Tap(const engine::GameObject* target) {
        // A failed ASSERT leaves just this helper, not the test that called it. Callers that must
        // stop wrap the call in ASSERT_NO_FATAL_FAILURE or check the outcome.
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->activeInHierarchy()) << target->name();
        const auto corners =
            dynamic_cast<const engine::RectTransform*>(target->transform())->GetWorldCorners();
        // Corners 0 and 2 are opposite, so their mean is the centre: (100, 200) and (300, 260)
        // give (200, 230).
        const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        // The pointer gets a frame at its new place before the press.
        engine::Input::SetMousePosition(at);
        Frame();
        Press(at);
    }
    void TapTag(const std::string& tag) {
        Halvorn::UI::UITag* found = Tag(tag);
        ASSERT_NE(found, nullptr) << tag;
        Tap(found->gameObject());
    }
    // The active button of that name under a view.
    static engine::GameObject* ButtonOf(const engine::Component* view, const std::string& name) {
        // Lets a missing view pass through as a missing button, which Tap then reports as a
        // failure instead of a crash here.
        if (!view)
            return nullptr;
        for (engine::Button* button : view->gameObject()->GetComponentsInChildren<engine::Button>(false))
            if (button->gameObject()->name() == name)
                return button->gameObject();
        return nullptr;
    }
    static std::string Text(const engine::Ref<engine::TextGraphic>& label) {
        return label.Get() ? label.Get()->text() : "<none>";
    }
    // Keeps the view's order, so comparisons against a Rewards list check order too. Rewards
    // without an item description are left out.
    static Rewards Listed(const RewardsView& view) {
        Rewards listed;
        for (const auto& reward : view.rewards())
            if (reward->itemDescription)
                listed.emplace_back(reward->itemDescription->Id(), reward->count);
        return listed;
    }

    // The class of the flow on top of the stack.
    static std::string TopFlow() {
        std::shared_ptr<IFlowController> top;
        if (!Service<FlowStack>()->TryPeek(top))
            return "none";
        // Searches the live controllers of class T, inactive ones included, for one whose handle
        // is the very object on top of the stack.
        const auto is = [&top]<class T>(const char* name) -> const char* {
            for (T* flow : engine::FindObjectsOfType<T>(true))
                if (flow->flowHandle() == top)
                    return name;
            return nullptr;
        };
        // All six searches run before the loop starts, as the list is built first; the first name
        // that is not null is the answer. A new flow class has to be added here, or it reads as
        // "another flow".
        for (const char* name : {is.operator()<MainMenuFlowController>("MainMenuFlowController"),
                                 is.operator()<GameFlowController>("GameFlowController"),
                                 is.operator()<TaskCompleteFlowController>("TaskCompleteFlowController"),
                                 is.operator()<PlayerLevelFlowController>("PlayerLevelFlowController"),
                                 is.operator()<EventFlowController>("EventFlowController"),
                                 is.operator()<UnlockEventFlowController>("UnlockEventFlowController")})
            if (name)
                return name;
        return "another flow";
    }
    // Counts in the node read back from the save, where Held looks at the running game, so
    // comparing the two shows whether a payment was saved.
    static int SavedCount(const LocalUserNode& saved, int itemId) {
        return LocalUserNodeExtensions::GetItemCount(saved, Find<ItemDescription>(itemId));
    }

    // Frames (each collecting the rewards a screen shows) until the condition holds.
    template <class Condition>
    bool CollectUntil(Condition condition, int limit = 600) {
        // The condition is tested before anything is tapped, so one that already holds changes
        // nothing. With a condition that stays false, the loop becomes a wait that clears screens
        // for the given number of passes; a pass that taps takes more than one frame.
        for (int i = 0; i < limit && !condition(); ++i) {
            // The rewards view can be up before its button is active, in which case the pass just
            // runs a frame.
            if (auto* rewards = Shown<TaskRewardsView>(); rewards && ButtonOf(rewards, "Collect"))
                Tap(ButtonOf(rewards, "Collect"));
            // A task's dialogue: a tap shows its line whole, the next moves on.
            if (auto* dialogue = engine::FindObjectOfType<OstrelDialogueView>();
                dialogue && !dialogue->IsClosing())
                Tap(dialogue->gameObject()->transform()->Find("TapArea")->gameObject());
            Frame();
        }
        return condition();
    }
    // Completes the task (with the stars it costs) as its entry's purchase does, and plays the
    // task-complete flow to its end.
    void CompleteTask(int taskId) {
        const auto& task = Find<MetaTaskDescription>(taskId);
        // Gives exactly the star price, so the purchase does not depend on what the player has
        // saved up. A task without a star cost gets nothing.
        if (const auto* cost = task.costs.FindResourceCost(ItemIdConstants::STAR_CURRENCY_ID))
            Give(ItemIdConstants::STAR_CURRENCY_ID, cost->count);
        bool done = false;
        Controller().validationService()->GetCommand<CompleteMetaTaskValidationCommand>().Run(
            task, [&done] { done = true; }, nullptr);
        // No frame runs between the command and this check, so the command must call back before
        // Run returns.
        ASSERT_TRUE(done) << taskId;
    }
    void MarkSeen(int taskId) {
        Controller().validationService()->GetCommand<MarkMetaTaskAsSeenValidationCommand>().Run(
            Find<MetaTaskDescription>(taskId), nullptr, nullptr);
    }
    // The player has finished the Ferry Landing and restored the boathouse doors: the oil store's
    // task, which starts the festival, is next.
    void PlayUpToTheOilStore() {
        auto* areas = Service<AreaController>();
        auto* sites = Service<SiteController>();
        // Goes on until a pass over the area completes nothing, since finishing tasks can open
        // further ones.
        for (bool progressed = true; progressed;) {
            progressed = false;
            // Walks a copy of the list, because completing a task may change the area's own list
            // during the loop.
            for (const auto& task : std::vector(areas->activeArea()->tasks)) {
                if (task->isComplete)
                    continue;
                const int id = task->description->Id();
                ASSERT_NO_FATAL_FAILURE(CompleteTask(id));
                CollectUntil([] { return false; }, 200);
                // The flow may already have completed the site and marked the task as seen, so
                // both are done here just when still outstanding.
                if (!sites->IsSiteComplete(task->description->connectedSite.id()))
                    sites->TryCompleteSite(*task->description->connectedSite);
                if (!task->completeSeen)
                    MarkSeen(id);
                progressed = true;
            }
        }
        const auto& landing = Find<AreaItemDescription>(60111);
        CollectUntil([] { return false; }, 200);
        // Guarded for the same reason: the game may have completed the first area, and below
        // unlocked the second, during the wait.
        if (!areas->IsAreaCompleted(landing)) {
            ASSERT_TRUE(areas->TryCompleteArea(landing));
        }
        const auto& boathouse = Find<AreaItemDescription>(60112);
        if (!areas->IsAreaUnlocked(boathouse)) {
            ASSERT_TRUE(areas->TryUnlockArea(boathouse));
        }
        CollectUntil([] { return false; }, 200);
        // Finishes the boathouse doors but stops short of task 62123, which the test completes
        // itself.
        ASSERT_NO_FATAL_FAILURE(CompleteTask(62121));
        CollectUntil([] { return false; }, 300);
    }

    // The fireflies on open slots of the shown board, the Glowmoss Patch's slot view.
    static BoardDisplay& Meadow() { return *Service<BoardDisplay>(); }
    // Takes the first match in slot order and skips locked or hidden slots, whose fireflies cannot
    // be used. Null tells the caller to turn to the patch.
    static SlotDisplay* OpenFirefly() {
        for (const auto& slot : Meadow().objectToConsume()->board().slots()) {
            const int id = slot->itemDescriptionId;
            if (id >= 30801 && id <= 30805 && !slot->isLocked() && !slot->isHidden)
                return Meadow().GetSlotDisplay(slot->position);
        }
        return nullptr;
    }
    static SlotDisplay* Glowmoss() {
        for (const auto& slot : Meadow().objectToConsume()->board().slots())
            if (slot->itemDescriptionId == kGlowmoss)
                return Meadow().GetSlotDisplay(slot->position);
        return nullptr;
    }
    // Counts empty slots that are not locked. The test compares the count before and after using
    // the patch to see whether an item came out.
    static int FreeSlots() {
        int free = 0;
        for (const auto& slot : Meadow().objectToConsume()->board().slots())
            free += slot->isEmpty() && !slot->isLocked() ? 1 : 0;
        return free;
    }
    // Selects the slot's item and taps it again: a firefly is released, the patch shakes one out.
    void Use(SlotDisplay* slot) {
        Tap(slot->gameObject());
        Tap(slot->gameObject());
    }
};

// The parts share one game and one player, each starting from what the former left. Balances are
// therefore read just before a payment and checked by their difference, not against fixed totals.
TEST_F(EconomyRunTest, LevelDailyParcelAndTheFireflyFestivalPlayedWithThePointer) {
    // Level: the badge opens the level screen; Level Up pays level 1's row; the bar moves for a
    // second, then the rewards; closing them brings the level screen back.
    Give(kXp, 15);
    EXPECT_EQ(TopFlow(), "MainMenuFlowController");
    TapTag("Hud.LevelButton");
    auto* levelView = Shown<PlayerLevelView>();
    ASSERT_NE(levelView, nullptr) << "the level screen";
    EXPECT_EQ(TopFlow(), "PlayerLevelFlowController");
    const int coins = Held(kCoins).first;
    TapTag("LevelView.LevelUpButton");
    auto* level = dynamic_cast<PlayerLevelItem*>(Player().FindItem(kXp).get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->level(), 2);
    // Held returns a pair, one count for each model, and both must be zero: level 1's row used up
    // all 15 units.
    EXPECT_EQ(Held(kXp), std::make_pair(0, 0));
    // The coins are on the account at once, although the view that lists them appears later.
    EXPECT_EQ(Held(kCoins), std::make_pair(coins + 10, coins + 10));
    {
        auto saved = Saved();
        EXPECT_EQ(LocalUserNodeExtensions::FindItem<PlayerLevelItemNode>(*saved, kXp)->level, 2);
    }
    EXPECT_EQ(Shown<RewardsView>(), nullptr) << "the bar moves first";
    // Stops at the first frame that shows the view; if 45 frames are not enough, the assert below
    // fails.
    for (int i = 0; i < 45 && !Shown<RewardsView>(); ++i) Frame();
    RewardsView* levelRewards = Shown<RewardsView>();
    ASSERT_NE(levelRewards, nullptr) << "the rewards after the bar's second";
    EXPECT_EQ(Listed(*levelRewards), (Rewards{{kOil, 20}, {kCoins, 10}}));
    Tap(ButtonOf(levelRewards, "Collect"));
    RunUntil([] { return Shown<RewardsView>() == nullptr; }, 30);
    ASSERT_NE(Shown<PlayerLevelView>(), nullptr) << "the level screen again";
    EXPECT_EQ(TopFlow(), "PlayerLevelFlowController");
    Tap(ButtonOf(Shown<PlayerLevelView>(), "Close"));
    RunUntil([] { return Shown<PlayerLevelView>() == nullptr; }, 30);
    EXPECT_EQ(TopFlow(), "MainMenuFlowController");

    // Daily: the first Morning Parcel; Play opens the board with the daily view over it, Open
    // pays the parcel and saves it, and its gift waits on the board's button.
    Give(kParcel, 1);
    RunUntil([] { return false; }, 10);
    TapTag("Home.PlayButton");
    ASSERT_TRUE(RunUntil([] { return Shown<DailyRewardsView>() != nullptr; }, 120)) << "the daily view";
    EXPECT_EQ(TopFlow(), "GameFlowController");
    const int pearls = Held(kPearls).first;
    const int coinsBefore = Held(kCoins).first;
    TapTag("Daily.OpenButton");
    RunUntil([] { return Shown<DailyRewardsView>() == nullptr; }, 60);
    EXPECT_EQ(Held(kParcel), std::make_pair(0, 0)) << "opened";
    EXPECT_EQ(Held(kPearls), std::make_pair(pearls + 2, pearls + 2));
    EXPECT_EQ(Held(kCoins), std::make_pair(coinsBefore + 40, coinsBefore + 40));
    {
        auto saved = Saved();
        // The gift is looked for in the saved main board's queue of rewards, since it has not been
        // put on a slot yet.
        auto board = LocalUserNodeExtensions::FindItem<BoardItemNode>(*saved, ItemIdConstants::MAIN_BOARD_ID);
        ASSERT_TRUE(board && board->rewardedMergeables);
        ASSERT_EQ(board->rewardedMergeables->mergeableRewards.size(), 1u);
        EXPECT_EQ(board->rewardedMergeables->mergeableRewards[0]->itemId, kSupplyCrate) << "the gift waits";
    }
    auto* waiting = engine::FindObjectOfType<MergeableRewardsButton>();
    ASSERT_NE(waiting, nullptr);
    // The button must be showing before it is tapped, as Tap refuses an inactive object.
    ASSERT_TRUE(RunUntil([&] { return waiting->isShowing; }, 60)) << "the board's button shows the gift";
    Tap(waiting->canvasGroup.Get()->gameObject());
    // The tap moves the gift from the queue to the board: the queue falls from one entry to none,
    // and slot (3, 4) holds an item.
    EXPECT_EQ(Service<BoardDisplay>()->objectToConsume()->rewardedMergeables().count(), 0) << "placed";
    EXPECT_NE(Service<BoardDisplay>()->objectToConsume()->board().GetSlot(3, 4)->itemDescriptionId, 0);
    TapTag("Board.HomeButton");
    ASSERT_TRUE(RunUntil([] { return Home()->gameObject()->activeInHierarchy(); }, 120));
    EXPECT_EQ(TopFlow(), "MainMenuFlowController");

    // The festival: the oil store's task starts it, and its game view opens over home.
    ASSERT_NO_FATAL_FAILURE(PlayUpToTheOilStore());
    auto* festival = Service<TimedEventsController>();
    // No event yet, so the one found below must come from completing task 62123.
    ASSERT_FALSE(festival->hasEvent());
    ASSERT_NO_FATAL_FAILURE(CompleteTask(62123));
    // Needs CollectUntil rather than RunUntil, because the task's rewards and its dialogue come up
    // before the game view.
    ASSERT_TRUE(CollectUntil([] { return Shown<TimedEventGameView>() != nullptr; })) << "the game view";
    ASSERT_TRUE(festival->hasActiveEvent());
    EXPECT_EQ(TopFlow(), "EventFlowController");
    // The same board display now shows the meadow instead of the main board. Meadow and the slot
    // helpers depend on this.
    EXPECT_EQ(Service<BoardDisplay>()->objectToConsume()->itemDescription()->Id(), kMeadow);
    // The label counts from one: the saved milestoneIndex of 0 is shown as "1".
    EXPECT_EQ(Text(Shown<TimedEventGameView>()->GetComponentInChildren<GameViewEventButton>()->milestoneText),
              "1");
    {
        auto saved = Saved();
        auto event = LocalUserNodeExtensions::FindItem<TimedEventItemNode>(*saved, kFestival);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->milestoneIndex, 0);
        EXPECT_FALSE(event->isComplete);
        EXPECT_TRUE(LocalUserNodeExtensions::FindItem<BoardItemNode>(*saved, kMeadow)) << "the meadow";
    }

    // Fireflies released on the meadow (the patch shakes out more, and refills while time
    // passes) reach the first prize, then the second.
    std::vector<std::string> prizes;
    std::vector<Rewards> paid;
    // Refreshed before each use of a slot, because a prize is paid during the use that reaches it
    // and the balance afterwards already includes it.
    int oilBeforeTheLastUse = Held(kOil).first;
    // The guard bounds the loop if the festival stops moving. A progress view is dealt with first,
    // as it lies over the board. The first prize sets the index to 1 and its view is handled on
    // the next pass; the second sets it to 2, which ends the loop with that view still open.
    for (int guard = 0; guard < 600 && festival->currentEvent()->milestoneIndex < 2; ++guard) {
        if (auto* progress = Shown<TimedEventProgressView>()) {
            prizes.push_back(Text(progress->milestoneLevelText));
            paid.push_back(Listed(*progress));
            if (prizes.size() == 1) {
                EXPECT_EQ(Held(kOil).first, oilBeforeTheLastUse + 20) << "Oil 20 paid on reaching it";
                EXPECT_EQ(SavedCount(*Saved(), kOil), Held(kOil).first);
            }
            Tap(ButtonOf(progress, "Collect"));
            RunUntil([] { return Shown<TimedEventProgressView>() == nullptr; }, 30);
            continue;
        }
        oilBeforeTheLastUse = Held(kOil).first;
        if (SlotDisplay* firefly = OpenFirefly()) {
            Use(firefly);
            continue;
        }
        SlotDisplay* patch = Glowmoss();
        ASSERT_NE(patch, nullptr);
        const int free = FreeSlots();
        Use(patch);
        // An item shaken out takes a slot, so an unchanged count means the patch gave nothing.
        if (FreeSlots() == free) {
            // The patch is empty: its next generation refills in ten minutes.
            clock.Advance(engine::TimeSpan::FromSeconds(601));
            // Gives the game some frames to notice the moved clock before the patch is tried
            // again.
            RunUntil([] { return false; }, 10);
        }
    }
    ASSERT_EQ(festival->currentEvent()->milestoneIndex, 2);
    // Collects the second prize, whose view the loop left open. A view that does not come is
    // caught below, where two payments are expected.
    RunUntil([] { return Shown<TimedEventProgressView>() != nullptr; }, 30);
    if (auto* progress = Shown<TimedEventProgressView>()) {
        prizes.push_back(Text(progress->milestoneLevelText));
        paid.push_back(Listed(*progress));
        Tap(ButtonOf(progress, "Collect"));
    }
    EXPECT_EQ(prizes, (std::vector<std::string>{"Milestone Level 1", "Milestone Level 2"}));
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0], (Rewards{{kOil, 20}}));
    EXPECT_EQ(paid[1], (Rewards{{kCoins, 30}, {30502, 1}})) << "Coins 30 and an Oil Vial";
    // A lower bound, since the firefly that reaches a milestone may bring more than was needed.
    // Reaching the prizes has not used the tokens up.
    EXPECT_GE(Held(kFireflies).first, 60);
    {
        auto saved = Saved();
        EXPECT_EQ(LocalUserNodeExtensions::FindItem<TimedEventItemNode>(*saved, kFestival)->milestoneIndex,
                  2);
        EXPECT_EQ(SavedCount(*saved, kFireflies), Held(kFireflies).first);
    }
    EXPECT_EQ(TopFlow(), "EventFlowController");

    // Three days on the festival is over: home offers its collection, whose view pays the merged
    // complete rewards of the two prizes reached.
    clock.Advance(engine::TimeSpan::FromSeconds(3 * 24 * 3600));
    ASSERT_TRUE(RunUntil([] { return Home()->gameObject()->activeInHierarchy(); }, 120)) << "back home";
    // The festival stays with the controller after its time is up, until its rewards are
    // collected.
    ASSERT_TRUE(festival->hasExpiredEvent());
    EXPECT_EQ(TopFlow(), "MainMenuFlowController");
    // Read once home is back and before the button is tapped, because opening the complete view
    // already pays.
    const int coinsAtEnd = Held(kCoins).first;
    const int pearlsAtEnd = Held(kPearls).first;
    RunUntil([] { return false; }, 10);
    TapTag("Home.EventExpiredButton");
    auto* complete = Shown<TimedEventCompleteView>();
    ASSERT_NE(complete, nullptr) << "the complete view";
    // The index stands at 2 and is shown one higher, as on the game view's button, so this names
    // the milestone in progress and not the last one reached.
    EXPECT_EQ(Text(complete->milestoneLevelText), "Milestone Level 3");
    EXPECT_EQ(Listed(*complete), (Rewards{{kCoins, 25}, {kPearls, 3}}));
    // Checked before Collect is tapped: that tap closes the view and is not what pays.
    EXPECT_EQ(Held(kCoins).first, coinsAtEnd + 25);
    EXPECT_EQ(Held(kPearls).first, pearlsAtEnd + 3);
    Tap(ButtonOf(complete, "Collect"));
    RunUntil([] { return Shown<TimedEventCompleteView>() == nullptr; }, 30);
    {
        auto saved = Saved();
        auto event = LocalUserNodeExtensions::FindItem<TimedEventItemNode>(*saved, kFestival);
        ASSERT_TRUE(event);
        // The event's entry stays in the save, marked complete, instead of being removed.
        EXPECT_TRUE(event->isComplete);
        EXPECT_EQ(SavedCount(*saved, kCoins), coinsAtEnd + 25);
    }
    Halvorn::UI::UITag* expired = Tag("Home.EventExpiredButton");
    // Either outcome will do: the button may be gone altogether or merely inactive.
    EXPECT_TRUE(!expired || !expired->gameObject()->activeInHierarchy()) << "nothing left to collect";
    EXPECT_EQ(TopFlow(), "MainMenuFlowController");
}

}  // namespace
