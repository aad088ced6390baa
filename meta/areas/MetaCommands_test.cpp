// The meta game's commands and controllers on both player models: after every change both models
// hold the same, and a refusal changes neither.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "meta/areas/DecorationControlller.h"
#include "meta/testing/MetaWorld.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// GoogleTest builds a new fixture for each test, so no progress carries over. The two references
// point into meta, which must stay declared before them.
struct MetaCommandsTest : ::testing::Test {
    MetaWorld meta;
    CommandWorld& world = meta.world;
    TestMetaContent& content = meta.content;

    // Everything a refusal must leave as it was.
    std::string State() {
        // Item counts come from both whole models, but tasks are read from area 60111 alone; a
        // test that touches tasks of another area needs its own check.
        return Describe(CountsByDescription(world.live())) + "|" +
               Describe(CountsByDescription(world.save())) + "|" + meta.LiveTasks(60111) + "|" +
               meta.SavedTasks(60111);
    }
};

TEST_F(MetaCommandsTest, UnlockingAGroupAddsItAndItsFirstAreaOnBothModels) {
    bool succeeded = false;
    // The flag is read right after Run, so this also relies on the success callback running before
    // Run returns.
    meta.Command<UnlockAreaGroupValidationCommand>().Run(
        content.Group(60001), [&] { succeeded = true; }, nullptr);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(world.Differences(), "");
    ASSERT_EQ(meta.unlockedGroups.size(), 1u);
    const auto& payload = meta.unlockedGroups[0];
    EXPECT_EQ(payload.status, ResultStatus::Success);
    // Comparing pointers shows that the event carries the player's own items and not copies.
    EXPECT_EQ(payload.areaGroup, world.live().FindItem<AreaGroupItem>(60001));
    EXPECT_EQ(payload.areaGroupDescription, &content.Group(60001));
    EXPECT_EQ(payload.area, meta.Area(60111));
    EXPECT_FALSE(world.live().HasItem(60112)) << "only the first area comes with the group";
    const auto saved = meta.SavedArea(60111);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sites.size(), 3u);
    // The list is absent, not merely empty; the first completed task brings it into the save.
    EXPECT_FALSE(saved->tasks.has_value());
    EXPECT_GT(saved->uid, 0) << "the save side's records take uids from its pool";
    EXPECT_TRUE(LocalUserNodeExtensions::FindItem<AreaGroupItemNode>(world.save(), 60001));
}

TEST_F(MetaCommandsTest, UnlockingAHeldGroupPostsAFailurePayloadAndRunsTheFailCallback) {
    meta.UnlockGroup(60001);
    // Taken after the first unlock, so the comparison at the end covers the refused second one
    // alone.
    const std::string before = State();
    bool failed = false;
    auto& command = meta.Command<UnlockAreaGroupValidationCommand>();
    EXPECT_FALSE(command.CanUnlockAreaGroup(content.Group(60001)));
    command.Run(content.Group(60001), nullptr, [&] { failed = true; });
    EXPECT_TRUE(failed);
    // UnlockGroup posted the first event, so the refusal is the second, at index 1.
    ASSERT_EQ(meta.unlockedGroups.size(), 2u);
    EXPECT_EQ(meta.unlockedGroups[1].status, ResultStatus::Fail);
    EXPECT_EQ(meta.unlockedGroups[1].areaGroupDescription, &content.Group(60001));
    EXPECT_EQ(meta.unlockedGroups[1].areaGroup, nullptr);
    EXPECT_EQ(State(), before);
}

TEST_F(MetaCommandsTest, CompletingATaskPaysAddsItsUnlocksAndRecordsThemOnTheSave) {
    meta.UnlockGroup(60001);
    world.Give(*content.stars, 10);
    // The task costs one star, so 10 become 9, and completing it opens the two tasks listed next
    // to it.
    ASSERT_TRUE(meta.CompleteTask(62111));
    EXPECT_EQ(world.Differences(), "");
    EXPECT_EQ(meta.Stars(), 9);
    // In these strings :c marks a completed task and :s one whose completion was seen; a bare id
    // is held and still open.
    EXPECT_EQ(meta.LiveTasks(60111), "62111:c 62112 62113");
    EXPECT_EQ(meta.SavedTasks(60111), "62111:c 62112 62113");
    ASSERT_EQ(meta.completedTasks.size(), 1u);
    const auto& payload = meta.completedTasks[0];
    EXPECT_EQ(payload.area, meta.Area(60111));
    EXPECT_EQ(payload.task->description, &content.Task(62111));
    ASSERT_EQ(payload.costs.size(), 1u);
    EXPECT_EQ(payload.costs[0].count, 1);
    ASSERT_EQ(payload.unlockedTasks.size(), 2u);
    EXPECT_EQ(payload.unlockedTasks[1]->description, &content.Task(62113));
    EXPECT_TRUE(payload.rewards.empty());

    ASSERT_TRUE(meta.MarkSeen(62111));
    EXPECT_EQ(meta.LiveTasks(60111), "62111:c:s 62112 62113");
    EXPECT_EQ(meta.SavedTasks(60111), "62111:c:s 62112 62113");
    // The flag is already set, so the command refuses instead of saving the same state again.
    EXPECT_FALSE(meta.MarkSeen(62111)) << "seen once";
    EXPECT_FALSE(meta.MarkSeen(62114)) << "not held";

    ASSERT_TRUE(meta.CompleteTask(62112));
    // Completing 62112 opens 62114, which is appended after 62113; the seen mark on 62111 survives
    // the change.
    EXPECT_EQ(meta.SavedTasks(60111), "62111:c:s 62112:c 62113 62114");
    EXPECT_EQ(world.Differences(), "");
}

// A range of coins: its one roll must reach both models as the same reward object.
void RewardCoinsBetween(RewardsDescription& rewards, ItemDescription* coins, int min, int max) {
    auto range = std::make_shared<ResourceRangeRewardDescription>();
    range->resourceItemDescription = coins;
    range->min = min;
    range->max = max;
    range->chance = 1.0f;
    // The assignment replaces whatever rewards the list had, so the range is the only one left to
    // roll.
    rewards.rewards = {range};
}

TEST_F(MetaCommandsTest, RolledRewardsReachBothModelsAsTheSameObjects) {
    // The ranges are written into the shared descriptions before anything is unlocked or
    // completed, so each later step rolls from them.
    RewardCoinsBetween(content.Task(62111).rewards, content.coins, 2, 4);
    RewardCoinsBetween(content.Group(60001).completeRewards, content.coins, 10, 20);
    RewardCoinsBetween(content.Area(60111).completeRewards, content.coins, 5, 9);
    RewardCoinsBetween(content.Site(61111).completeRewards, content.coins, 1, 3);
    meta.UnlockGroup(60001);
    world.Give(*content.stars, 1);
    // Each rewards list draws its chance, then its count; the save side draws nothing.
    auto scripted = std::make_shared<engine::ScriptedRandom>(
        std::initializer_list<double>{0.0, 3, 0.0, 2, 0.0, 7, 0.0, 15});
    // Read in pairs, the script gives counts 3, 2, 7 and 15, each within its range above. They are
    // used in the order task, site, area, group, so moving a completion below would give it
    // another one's number.
    engine::ScopedRandomSource source(scripted);

    ASSERT_TRUE(meta.CompleteTask(62111));
    // This is the same command object that CompleteTask ran, so its rewards are still those of
    // that run.
    auto& command = meta.Command<CompleteMetaTaskValidationCommand>();
    ASSERT_EQ(command.rewards.size(), 1u);
    // Equal pointers prove that the event and the save step share one reward object; equal counts
    // alone would not.
    EXPECT_EQ(meta.completedTasks.back().rewards[0], command.rewards[0]);
    EXPECT_EQ(command.rewards[0]->count, 3);
    EXPECT_EQ(world.Differences(), "");

    ASSERT_TRUE(meta.sites.TryCompleteSite(content.Site(61111)));
    EXPECT_EQ(meta.completedSites.back().rewards[0]->count, 2);
    EXPECT_EQ(world.Differences(), "");
    ASSERT_TRUE(meta.areas.TryCompleteArea(content.Area(60111)));
    EXPECT_EQ(world.Differences(), "");
    meta.Command<CompleteAreaGroupValidationCommand>().Run(content.Group(60001), nullptr, nullptr);
    EXPECT_EQ(meta.completedGroups.back().rewards[0]->count, 15);
    EXPECT_EQ(world.Differences(), "");
    // No coins were given beforehand, so the 27 come entirely from the four rolls.
    EXPECT_EQ(world.live().GetItemCount(*content.coins), 3 + 2 + 7 + 15);
    // All eight values are used up, two for each of the four rewards lists.
    EXPECT_EQ(scripted->Remaining(), 0u);
}

TEST_F(MetaCommandsTest, RefusedTasksPostTheirReasonAndChangeNothing) {
    meta.UnlockGroup(60001);
    // The first task takes one of the two stars, leaving one against the three that 62113 costs.
    world.Give(*content.stars, 2);
    ASSERT_TRUE(meta.CompleteTask(62111));
    struct Case {
        const char* name;
        int task;
        CompleteTaskFailReason reason;
    } cases[] = {
        {"already complete", 62111, CompleteTaskFailReason::TaskNotUnlocked},
        {"in the tree but not held", 62114, CompleteTaskFailReason::TaskNotUnlocked},
        {"in an area not held", 62211, CompleteTaskFailReason::TaskNotUnlocked},
        {"too few stars (1 of 3)", 62113, CompleteTaskFailReason::CannotAfford},
    };
    // The cases share one world; this works because a refusal leaves nothing behind for the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = State();
        // Emptying the list lets each case demand exactly one new event.
        meta.failedTasks.clear();
        EXPECT_FALSE(meta.CompleteTask(c.task));
        ASSERT_EQ(meta.failedTasks.size(), 1u);
        EXPECT_EQ(meta.failedTasks[0].taskDescription, &content.Task(c.task));
        EXPECT_EQ(meta.failedTasks[0].reason, c.reason);
        EXPECT_EQ(State(), before);
    }
}

TEST_F(MetaCommandsTest, ATaskWhoseUnlocksAreHeldAddsNoneOfThemAgain) {
    meta.UnlockGroup(60001);
    world.Give(*content.stars, 10);
    // The two tasks are added to the live area only, so the test looks at the live model and does
    // not compare it with the save.
    meta.Area(60111)->AddTasks(
        std::vector<const MetaTaskDescription*>{&content.Task(62112), &content.Task(62113)});
    ASSERT_TRUE(meta.CompleteTask(62111));
    // The event lists what was newly added, not what the description unlocks, so it is empty here.
    EXPECT_TRUE(meta.completedTasks.back().unlockedTasks.empty());
    EXPECT_EQ(meta.LiveTasks(60111), "62111:c 62112 62113");
}

TEST_F(MetaCommandsTest, ATaskCompletedWhileTheSaveLacksItsAreaLeavesTheSaveUnchanged) {
    meta.UnlockGroup(60001);
    world.Give(*content.stars, 5);
    // Only the save loses the area. The live model still has it, so the command succeeds there and
    // meets the gap in its save step.
    LocalUserNodeExtensions::RemoveItem(world.save(), meta.SavedArea(60111));
    // The capture has to exist before the command runs, or the error would be logged unseen.
    engine::LogCapture log;
    ASSERT_TRUE(meta.CompleteTask(62111)) << "the live model is the player's game";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CompleteMetaTask"));
    // The save step returns before it reaches rewards and costs, so the save keeps 5 stars while
    // the live model has paid one and holds 4.
    EXPECT_EQ(meta.SavedStars(), 5) << "nothing taken from the save";
    EXPECT_EQ(meta.Stars(), 4);
}

TEST_F(MetaCommandsTest, GroupCompletionCountsOnlyTheHeldAreas) {
    auto& command = meta.Command<CompleteAreaGroupValidationCommand>();
    // The result comes from the success callback, so each call checks the callback as well as the
    // posted event.
    auto complete = [&](int groupId) {
        bool ok = false;
        command.Run(
            content.Group(groupId), [&] { ok = true; }, nullptr);
        return ok;
    };
    EXPECT_FALSE(complete(60001));
    EXPECT_EQ(meta.completedGroups.back().failReason, CompleteAreaGroupFailReason::AreaNotUnlocked);
    meta.UnlockGroup(60001);
    // The group is held now, but its area 60111 is still open, which changes the reason.
    EXPECT_FALSE(complete(60001));
    EXPECT_EQ(meta.completedGroups.back().failReason, CompleteAreaGroupFailReason::AreaNotComplete);
    EXPECT_EQ(meta.completedGroups.back().status, ResultStatus::Fail);

    // One completed area is enough to finish the group, although its description also lists 60112.
    ASSERT_TRUE(meta.areas.TryCompleteArea(content.Area(60111)));
    EXPECT_TRUE(meta.groups.IsAreaGroupComplete(60001)) << "60112 is not held and does not count";
    EXPECT_TRUE(complete(60001));
    EXPECT_EQ(meta.completedGroups.back().status, ResultStatus::Success);
    EXPECT_EQ(meta.completedGroups.back().areaGroup, world.live().FindItem<AreaGroupItem>(60001));
    EXPECT_TRUE(LocalUserNodeExtensions::FindItem<AreaGroupItemNode>(world.save(), 60001)->isComplete);
    // The flag set by the successful run is tested before the areas, so the reason is no longer
    // about them.
    EXPECT_FALSE(complete(60001));
    EXPECT_EQ(meta.completedGroups.back().failReason, CompleteAreaGroupFailReason::AreaAlreadyComplete);
    EXPECT_EQ(world.Differences(), "");
}

// A requirement that never holds.
struct NeverRequirement : Requirement {
    bool IsSatisfied(IRequirementContext&) const override { return false; }
};

TEST_F(MetaCommandsTest, AreaCompletionRefusalsPostTheirReasonAndChangeNothing) {
    meta.UnlockGroup(60001);
    world.Give(*content.coins, 5);
    // A reference to the shared description: the cases below change its requirement and price, and
    // the controller sees those changes.
    auto& boathouse = content.Area(60112);
    ASSERT_TRUE(meta.areas.TryUnlockArea(boathouse));
    ASSERT_EQ(meta.unlockedAreas.size(), 1u);
    EXPECT_EQ(meta.unlockedAreas[0].area, meta.Area(60112));
    EXPECT_FALSE(meta.areas.TryUnlockArea(boathouse)) << "held already";
    EXPECT_EQ(meta.unlockedAreas.size(), 1u) << "an unlock refusal posts nothing";
    EXPECT_EQ(meta.SavedArea(60112)->sites.size(), 1u);

    // The order of the cases matters, as each builds on what the one before it arranged in the
    // boathouse description.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int area;
        CompleteAreaFailReason reason;
    } cases[] = {
        {"an area not held", [] {}, 60121, CompleteAreaFailReason::RequirementsNotMet},
        {"an unmet requirement",
         [&] { boathouse.completeRequirement = std::make_shared<NeverRequirement>(); }, 60112,
         CompleteAreaFailReason::RequirementsNotMet},
        {"too few coins",
         [&] {
             // The requirement of the previous case has to go first, or it would be the reason
             // reported instead of the price.
             boathouse.completeRequirement = nullptr;
             // A price of 6 is above the 5 coins given at the start. It stays in place for the
             // last case, where the completed area is still reported as complete and not as too
             // dear.
             boathouse.completeCosts.costs = {std::make_shared<ResourceCostDescription>(content.coins, 6)};
         },
         60112, CompleteAreaFailReason::CannotAfford},
        {"already complete", [&] { meta.Area(60112)->isComplete = true; }, 60112,
         CompleteAreaFailReason::AreaAlreadyComplete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Arranging comes before the snapshot, so setting isComplete on the live area by hand does
        // not count as a change made by the refusal.
        c.arrange();
        const std::string before = State();
        EXPECT_FALSE(meta.areas.TryCompleteArea(content.Area(c.area)));
        // The list must hold an entry before back() is called on it.
        ASSERT_FALSE(meta.completedAreas.empty());
        EXPECT_EQ(meta.completedAreas.back().status, ResultStatus::Fail);
        EXPECT_EQ(meta.completedAreas.back().failReason, c.reason);
        EXPECT_EQ(meta.completedAreas.back().areaDescription, &content.Area(c.area));
        EXPECT_EQ(State(), before);
    }
}

TEST_F(MetaCommandsTest, AreaCompletionPaysMarksAndReportsWhatWasPaid) {
    meta.UnlockGroup(60001);
    world.Give(*content.coins, 5);
    // The group brings its first area without charging for it, so all 5 coins are there when this
    // price of 3 is due.
    content.Area(60111).completeCosts.costs = {std::make_shared<ResourceCostDescription>(content.coins, 3)};
    ASSERT_TRUE(meta.areas.TryCompleteArea(content.Area(60111)));
    const auto& payload = meta.completedAreas.back();
    EXPECT_EQ(payload.status, ResultStatus::Success);
    EXPECT_EQ(payload.area, meta.Area(60111));
    ASSERT_EQ(payload.costs.size(), 1u);
    // The event reports the amount paid, not the coins that remain.
    EXPECT_EQ(payload.costs[0].count, 3);
    EXPECT_TRUE(meta.SavedArea(60111)->isComplete);
    EXPECT_EQ(world.Differences(), "");
    EXPECT_FLOAT_EQ(meta.areas.GetAreaProgress(60121), 0.0f) << "not held";
}

TEST_F(MetaCommandsTest, SitesCompleteThroughTheSiteController) {
    meta.UnlockGroup(60001);
    auto& landingStage = content.Site(61111);
    ASSERT_TRUE(meta.sites.TryCompleteSite(landingStage));
    EXPECT_TRUE(meta.sites.IsSiteComplete(61111));
    EXPECT_TRUE(meta.SavedArea(60111)->FindSite(61111)->isComplete);
    EXPECT_EQ(meta.completedSites.back().status, ResultStatus::Success);
    // The event points at the site inside the live area, so a listener sees its current state.
    EXPECT_EQ(meta.completedSites.back().site, meta.Area(60111)->FindSiteById(61111));
    EXPECT_EQ(meta.completedSites.back().siteDescription, &landingStage);

    EXPECT_FALSE(meta.sites.TryCompleteSite(landingStage));
    EXPECT_EQ(meta.completedSites.back().failReason, CompleteSiteFailReason::SiteAlreadyComplete);
    // Site 61211 belongs to no held area, so it can be neither completed here nor unlocked below.
    EXPECT_FALSE(meta.sites.TryCompleteSite(content.Site(61211)));
    EXPECT_EQ(meta.completedSites.back().failReason, CompleteSiteFailReason::RequirementsNotMet)
        << "a site no held area has";
    EXPECT_FALSE(meta.sites.TryUnlockSite(content.Site(61211)));

    Site* unlocked = nullptr;
    // Unlocking is reported through the controller's own delegate, so the test adds a listener to
    // catch the site.
    meta.sites.SiteUnlocked.Add([&](Site* site, const MetaRewards&) { unlocked = site; });
    ASSERT_TRUE(meta.sites.TryUnlockSite(content.Site(61112)));
    EXPECT_EQ(unlocked, meta.Area(60111)->FindSiteById(61112));
    EXPECT_TRUE(meta.SavedArea(60111)->FindSite(61112)->isUnlocked);
    EXPECT_FALSE(meta.sites.TryUnlockSite(content.Site(61112))) << "unlocked already";
}

TEST_F(MetaCommandsTest, NavigationThroughTheTown) {
    // Each entry is an old and a new area id, with 0 standing for no area.
    std::vector<std::pair<int, int>> changes;
    meta.areas.ActiveAreaChanged.Add([&](const std::shared_ptr<AreaItem>& from,
                                         const std::shared_ptr<AreaItem>& to) {
        changes.emplace_back(from ? from->itemDescription()->Id() : 0, to ? to->itemDescription()->Id() : 0);
    });
    // A refused choice stops before the area controller is reached, so it adds no entry to
    // changes.
    EXPECT_FALSE(meta.groups.SetActiveAreaGroup(content.Group(60001))) << "not held";
    EXPECT_EQ(meta.groups.activeAreaGroup(), nullptr);
    EXPECT_EQ(meta.areas.activeArea(), nullptr);
    EXPECT_EQ(meta.groups.GetNextAreaGroupDescription(), nullptr) << "no active group";

    meta.UnlockGroup(60001);
    world.Give(*content.coins, 1);
    ASSERT_TRUE(meta.areas.TryUnlockArea(content.Area(60112)));
    ASSERT_TRUE(meta.groups.SetActiveAreaGroup(content.Group(60001)));
    // Both areas are held, but 60111 is still open and is therefore chosen over the later 60112.
    EXPECT_EQ(meta.areas.activeArea(), meta.Area(60111));
    EXPECT_EQ(meta.groups.GetNextAreaDescription(), &content.Area(60112));
    // The flags are set straight on the live items, past the commands, so the save does not follow
    // and is not compared here.
    meta.Area(60111)->isComplete = true;
    meta.Area(60112)->isComplete = true;
    // Choosing the stored group again would return early and keep 60111 active; clearing it first
    // makes the area be picked anew.
    meta.groups.SetActiveAreaGroupItem(nullptr);
    ASSERT_TRUE(meta.groups.SetActiveAreaGroup(content.Group(60001)));
    EXPECT_EQ(meta.areas.activeArea(), meta.Area(60112)) << "a group of complete areas shows its last";
    EXPECT_EQ(meta.groups.GetNextAreaDescription(), nullptr);
    EXPECT_EQ(meta.groups.GetCompletedAreaCount(60001), 2);
    EXPECT_EQ(meta.groups.GetCompletedAreaCount(60002), 0);
    EXPECT_FALSE(meta.groups.IsAreaGroupComplete(60002));
    // Three changes: the first choice, the clearing and the new choice.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 60111}, {60111, 0}, {0, 60112}}));

    // With 60001 at index 0 and 60002 at index 1, each has one neighbour and the town ends on its
    // other side.
    EXPECT_EQ(meta.groups.GetPreviousAreaGroupDescription(content.Group(60001)), nullptr);
    EXPECT_EQ(meta.groups.GetNextAreaGroupDescription(content.Group(60001)), &content.Group(60002));
    EXPECT_EQ(meta.groups.GetNextAreaGroupDescription(), &content.Group(60002));
    EXPECT_EQ(meta.groups.GetPreviousAreaGroupDescription(content.Group(60002)), &content.Group(60001));
    EXPECT_EQ(meta.groups.GetNextAreaGroupDescription(content.Group(60002)), nullptr);
}

TEST_F(MetaCommandsTest, OnlineValidationIsNotBuilt) {
    // Called directly, without a Run before it: the method throws before it would read the
    // description, which may still be null.
    EXPECT_THROW(meta.Command<UnlockAreaGroupValidationCommand>().OnlineValidation(),
                 Halvorn::NotImplementedException);
    EXPECT_THROW(meta.Command<CompleteAreaGroupValidationCommand>().OnlineValidation(),
                 Halvorn::NotImplementedException);
    EXPECT_THROW(meta.Command<CompleteMetaTaskValidationCommand>().OnlineValidation(),
                 Halvorn::NotImplementedException);
    EXPECT_THROW(meta.Command<MarkMetaTaskAsSeenValidationCommand>().OnlineValidation(),
                 Halvorn::NotImplementedException);
}

TEST_F(MetaCommandsTest, ADecorationIsBoughtOnlyWhenItHasAPrice) {
    DecorationControlller decorations;
    // The player must be set, because without one every purchase is refused and the missing price
    // would not be what is tested.
    decorations.localUser = &world.live();
    // The description is given an id but no cost, which is what makes it not purchasable.
    DecorationItemDescription plain;
    plain.id = 52001;
    EXPECT_FALSE(decorations.CanPurchaseDecoration(plain));
    EXPECT_FALSE(decorations.TryPurchaseDecoration(plain));
    EXPECT_FALSE(world.live().HasItem(52001));
}

}  // namespace
