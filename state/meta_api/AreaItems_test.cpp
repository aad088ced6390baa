/*
 * Tests the walks over the task tree, the area and group items built from descriptions, their save
 * records, and the requirements that ask about held areas and tasks. Trees are built by name
 * through TaskTree, which gives out the ids and owns the descriptions. The two fixtures set up one
 * area with three tasks and one group with three areas; the group tests then unlock areas through
 * a LocalUser, because a group finds its areas among its owner's items.
 */
#include "state/meta_api/AreaItems.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/locator/ServiceLocator.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/util/Exceptions.h"
#include "state/context/testing/ContextStandIns.h"
#include "state/requirements/ContextRequirements.h"
#include "state/requirements/OstrelRequirementContext.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "state/user/UserRecordTypes.h"

namespace {

// Task trees written as "A>C,D" lines: a task and the tasks it unlocks.
class TaskTree {
  public:
    // Creates the task on first mention. The map entry exists before the size is read, so the
    // first task gets id 1001, the second 1002, and so on. Ids therefore follow the order in which
    // names are first used.
    MetaTaskDescription& Task(const std::string& name) {
        auto& task = tasks_[name];
        if (!task) {
            task = std::make_shared<MetaTaskDescription>();
            task->id = 1000 + static_cast<int>(tasks_.size());
            task->name = name;
        }
        return *task;
    }
    // Both names may be new. The descriptions live behind shared pointers, so creating the second
    // one does not move the first.
    void Unlocks(const std::string& name, const std::vector<std::string>& unlocked) {
        for (const auto& other : unlocked) Task(name).unlockTasks.emplace_back(&Task(other));
    }
    // One string shows order, gaps and repeats at once, which keeps the expected values below
    // short.
    std::string Names(const std::vector<const MetaTaskDescription*>& tasks) const {
        std::string names;
        for (const auto* task : tasks) names += task->name;
        return names;
    }

  private:
    // Owns the descriptions that areas and unlock lists point to, so a tree must outlive the use
    // of any area built on it.
    std::map<std::string, std::shared_ptr<MetaTaskDescription>> tasks_;
};

TEST(AreaTaskTree, AllTasksListsInitialTasksThenEachTasksUnlocksDepthFirstOnceEach) {
    // In the first case A and B are listed, then A adds C and D, C adds E, and B adds F. In the
    // shared case S is listed under both A and B but kept only at its first place, with E
    // following it.
    struct Case {
        const char* name;
        std::vector<std::string> initial;
        std::vector<std::pair<std::string, std::vector<std::string>>> unlocks;
        std::string want;
    } cases[] = {
        {"the example", {"A", "B"}, {{"A", {"C", "D"}}, {"C", {"E"}}, {"B", {"F"}}}, "ABCDEF"},
        {"a task shared by two branches is listed once, at its first place",
         {"A", "B"},
         {{"A", {"C", "S"}}, {"B", {"S", "D"}}, {"S", {"E"}}},
         "ABCSED"},
        {"no tasks", {}, {}, ""},
        {"a cycle ends", {"A"}, {{"A", {"B"}}, {"B", {"A", "C"}}}, "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskTree tree;
        AreaItemDescription area;
        // The initial tasks are created before any unlocks, so they take the lowest ids in each
        // case.
        for (const auto& name : c.initial) area.initialTasks.emplace_back(&tree.Task(name));
        for (const auto& [task, unlocked] : c.unlocks) tree.Unlocks(task, unlocked);
        EXPECT_EQ(tree.Names(area.allTasks()), c.want);
        // The expectation hangs on the case's name, so renaming that case means changing this
        // string as well. The shared task in the second case must not be reported as a cycle.
        EXPECT_EQ(area.HasTaskCycle(), std::string(c.name) == "a cycle ends");
    }
}

TEST(AreaTaskTree, TryGetTaskAndHasTaskLookInTheWholeTree) {
    TaskTree tree;
    AreaItemDescription area;
    area.initialTasks.emplace_back(&tree.Task("A"));
    tree.Unlocks("A", {"B"});
    const MetaTaskDescription* found = nullptr;
    EXPECT_TRUE(area.TryGetTask(tree.Task("B").id, found));
    EXPECT_EQ(found, &tree.Task("B"));
    // `found` still points to B from the call above, so the next check proves that a miss clears
    // it.
    EXPECT_FALSE(area.TryGetTask(9999, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(area.HasTask(tree.Task("A")));
    // Asking for Z creates it with a fresh id, but nothing in the area leads to it.
    EXPECT_FALSE(area.HasTask(tree.Task("Z").id));
}

// An area description with sites 1 and 2 and the tree A > B, C.
class AreaItemTest : public ::testing::Test {
  protected:
    // The tasks get ids 1001 for A, 1002 for B and 1003 for C, since A is named first.
    AreaItemTest() {
        for (int id : {1, 2}) {
            // The fixture's `sites` owns the description; the area description is given only its
            // address.
            auto& site = *sites.emplace_back(std::make_shared<SiteDescription>());
            site.id = id;
            description.sites.emplace_back(&site);
        }
        description.id = 60111;
        description.initialTasks.emplace_back(&tree.Task("A"));
        tree.Unlocks("A", {"B", "C"});
    }
    int Id(const char* name) { return tree.Task(name).id; }

    // `description` is declared last and so destroyed first, before the tree and the sites it
    // refers to.
    TaskTree tree;
    std::vector<std::shared_ptr<SiteDescription>> sites;
    AreaItemDescription description;
};

TEST_F(AreaItemTest, ANewAreaHoldsItsSitesAndInitialTasks) {
    AreaItem area(&description);
    ASSERT_EQ(area.sites.size(), 2u);
    EXPECT_EQ(area.sites[1]->description->Id(), 2);
    // The back pointer must be the address of this very area, which CreateSites received during
    // construction.
    EXPECT_EQ(area.sites[1]->area, &area);
    ASSERT_EQ(area.tasks.size(), 1u);
    EXPECT_EQ(area.FindTask(Id("A")), area.tasks[0].get());
    // B is in the tree but not held, since only initial tasks are created with the area.
    EXPECT_EQ(area.FindTask(Id("B")), nullptr);
    EXPECT_EQ(area.FindSiteById(2), area.sites[1].get());
    EXPECT_EQ(area.FindSiteById(3), nullptr);
}

TEST_F(AreaItemTest, ProgressCountsCompleteHeldTasksOverTheWholeTree) {
    AreaItem area(&description);
    EXPECT_FLOAT_EQ(area.progress(), 0.0f);
    area.tasks[0]->isComplete = true;
    EXPECT_FLOAT_EQ(area.progress(), 1.0f / 3.0f);
    // Adds B and C, so three tasks are held and one is complete. The value stays at 1/3 because
    // the tree had three tasks all along.
    area.AddTasks(tree.Task("A").unlockTasks);
    EXPECT_FLOAT_EQ(area.progress(), 1.0f / 3.0f) << "held or not, the unlocked tasks are not done";
    // B and C; A is complete and drops out.
    EXPECT_EQ(area.activeTasks().size(), 2u);

    AreaItemDescription empty;
    EXPECT_FLOAT_EQ(AreaItem(&empty).progress(), 1.0f) << "an area without tasks reads as done";
}

TEST_F(AreaItemTest, AddTasksAppendsOnlyTasksNotHeldBeforeTheCall) {
    AreaItem area(&description);
    // A is held already and B appears twice, so B and C are the only new tasks and the area goes
    // from one task to three.
    auto added = area.AddTasks(std::vector<const MetaTaskDescription*>{&tree.Task("A"), &tree.Task("B"),
                                                                       &tree.Task("B"), &tree.Task("C")});
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->description, &tree.Task("B"));
    EXPECT_EQ(area.tasks.size(), 3u);
    // B and C are both held by now, so the second call adds nothing.
    EXPECT_TRUE(area.AddTasks(tree.Task("A").unlockTasks).empty());
    EXPECT_EQ(area.TryFindOrCreateTask(9999), nullptr);
}

TEST_F(AreaItemTest, TheSavedAreaHoldsEverySiteAndNoTaskRecords) {
    AreaItem area(&description);
    area.sites[0]->isComplete = true;
    // The task is changed as well, to show that even a complete task leaves no record when the
    // item is written.
    area.tasks[0]->isComplete = true;
    // WriteItemNode hands back a pointer to the base class. The cast is unchecked and relies on an
    // area writing an AreaItemNode; ownership moves to the new pointer.
    auto node = std::unique_ptr<AreaItemNode>(static_cast<AreaItemNode*>(area.WriteItemNode().release()));
    ASSERT_EQ(node->sites.size(), 2u);
    EXPECT_TRUE(node->sites[0]->isComplete);
    EXPECT_FALSE(node->sites[1]->isComplete);
    // Unset, and not merely an empty list.
    EXPECT_FALSE(node->tasks.has_value());
    EXPECT_EQ(node->id, 60111);
}

TEST_F(AreaItemTest, LoadingAnAreaDropsUnknownTasksAddsRecordedTreeTasksAndIgnoresUnknownSites) {
    AreaItemNode node;
    node.id = 60111;
    node.isComplete = true;
    // Id 7 matches no site of the area and 2 matches the second, while site 1 gets no record at
    // all.
    for (int id : {7, 2}) {
        auto site = std::make_shared<SiteNode>();
        site->id = id;
        site->isComplete = true;
        node.sites.push_back(site);
    }
    // C is recorded ahead of A on purpose: the order of the loaded tasks must come from the area,
    // which already holds A, and not from the records.
    node.FindOrCreateTask(Id("C")).isComplete = true;
    node.FindOrCreateTask(9999).isComplete = true;
    node.FindOrCreateTask(Id("A")).completeSeen = true;

    AreaItem area(&description);
    area.FromNode(node);
    EXPECT_TRUE(area.isComplete);
    EXPECT_FALSE(area.sites[0]->isComplete) << "a site without a record keeps its defaults";
    EXPECT_TRUE(area.sites[1]->isComplete);
    // A is updated in place, C is appended and 9999 is dropped because the tree lacks it.
    ASSERT_EQ(area.tasks.size(), 2u) << "the initial task, then the recorded tree task";
    EXPECT_EQ(area.tasks[0]->description, &tree.Task("A"));
    EXPECT_TRUE(area.tasks[0]->completeSeen);
    EXPECT_FALSE(area.tasks[0]->isComplete);
    EXPECT_EQ(area.tasks[1]->description, &tree.Task("C"));
    EXPECT_TRUE(area.tasks[1]->isComplete);
}

TEST_F(AreaItemTest, RecordsOfAnotherClassAreInvalidCasts) {
    AreaItem area(&description);
    // A plain ItemNode is the base of the expected class, so this shows that the base alone is not
    // enough.
    EXPECT_THROW(area.FromNode(ItemNode()), Halvorn::InvalidCastException);
    EXPECT_THROW(area.sites[0]->FromNode(MetaTaskNode()), Halvorn::InvalidCastException);
    EXPECT_THROW(area.tasks[0]->FromNode(SiteNode()), Halvorn::InvalidCastException);
}

TEST(AreaRecordsFile, AnAreaWithTaskRecordsRoundTripsAndTheRecordsStayAbsentUntilTheFirstOne) {
    RegisterUserRecordTypes();
    RegisterAreaRecordTypes();
    auto serializer = Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
    LocalUserNode user;
    auto area = std::make_shared<AreaItemNode>();
    area->id = 60111;
    LocalUserNodeExtensions::CreateItem(user, area);
    // Written while the area has no task records, to show that a record without the list can be
    // read back.
    const std::string without = serializer->Serialize(&user);
    EXPECT_EQ(serializer->Deserialize<LocalUserNode>(without)->items.size(), 1u);
    auto& record = area->FindOrCreateTask(62111);
    record.isComplete = true;
    // The same address means the second call found the existing record and did not append another.
    EXPECT_EQ(&area->FindOrCreateTask(62111), &record);
    // The task record was added through `area` after the user had received it, and it must still
    // appear here, so the user has to share the record and not hold a copy.
    auto back = serializer->Deserialize<LocalUserNode>(serializer->Serialize(&user));
    auto areaBack = LocalUserNodeExtensions::FindItem<AreaItemNode>(*back);
    ASSERT_TRUE(areaBack && areaBack->tasks);
    ASSERT_EQ(areaBack->tasks->size(), 1u);
    // The two flags are checked separately: the one that was set comes back true, the untouched
    // one false.
    EXPECT_TRUE(areaBack->FindTask(62111)->isComplete);
    EXPECT_FALSE(areaBack->FindTask(62111)->completeSeen);
}

// A group 1 of areas 10, 11 and 12, of which the player holds some.
class AreaGroupItemTest : public ::testing::Test {
  protected:
    AreaGroupItemTest() {
        group->id = 1;
        for (int id : {10, 11, 12}) {
            auto area = std::make_shared<AreaItemDescription>();
            area->id = id;
            // The group refers to the area by address, and `descriptions` receives the shared
            // pointer on the next line.
            group->areas.emplace_back(area.get());
            areas.push_back(&descriptions.Add(area));
        }
        descriptions.Add(group);
    }
    // `index` counts into `areas` and is not an id: 0 is area 10, 1 is area 11 and 2 is area 12.
    // The cast is unchecked and relies on an area description creating an AreaItem.
    std::shared_ptr<AreaItem> Hold(int index, bool complete) {
        auto area = std::static_pointer_cast<AreaItem>(user.CreateItem(*areas[index]));
        area->isComplete = complete;
        return area;
    }

    // Declared before `user`, which is built with its address and so must be destroyed first.
    TestItemDescriptions descriptions;
    std::shared_ptr<AreaGroupItemDescription> group = std::make_shared<AreaGroupItemDescription>();
    std::vector<AreaItemDescription*> areas;
    LocalUser user{&descriptions, nullptr, nullptr};
};

TEST_F(AreaGroupItemTest, TheActiveAreaIsTheFirstHeldIncompleteOneElseTheLastComplete) {
    auto item = std::static_pointer_cast<AreaGroupItem>(user.CreateItem(*group));
    EXPECT_EQ(item->GetActiveOrLastCompletedArea(), nullptr) << "a group holding no areas";
    auto first = Hold(0, true);
    auto second = Hold(1, false);
    // Area 12 belongs to the group but is not held, so two are found.
    EXPECT_EQ(item->areas().size(), 2u);
    EXPECT_EQ(item->GetActiveArea(), second);
    // With 10 and 11 both complete no area is active, and the fallback picks 11, the later of the
    // two.
    second->isComplete = true;
    EXPECT_EQ(item->GetActiveArea(), nullptr);
    EXPECT_EQ(item->GetActiveOrLastCompletedArea(), second);
    EXPECT_EQ(item->FindAreaInGroup(10), first);
    EXPECT_EQ(item->FindAreaInGroup(12), nullptr);
    // This answer comes from the balance data alone, so it does not depend on which areas are
    // held.
    EXPECT_EQ(group->GetNextAreaDescription(*areas[0]), areas[1]);
    EXPECT_EQ(group->GetNextAreaDescription(*areas[2]), nullptr);
}

TEST_F(AreaGroupItemTest, MetaRequirementsAnswerFromTheHeldAreas) {
    Halvorn::ServiceLocator locator;
    StandInViewManager views;
    StandInTutorialManager tutorials;
    locator.Register(&descriptions);
    locator.Register(&views);
    locator.Register(&tutorials);
    TaskTree tree;
    // The tree has to be in place before Hold, because an area takes its initial tasks when it is
    // constructed.
    areas[0]->initialTasks.emplace_back(&tree.Task("A"));
    tree.Unlocks("A", {"B"});
    auto area = Hold(0, false);
    // From here A is held and complete, while B is in the tree but not held: AddTasks is not
    // called, and setting the flag alone unlocks nothing.
    area->tasks[0]->isComplete = true;

    struct RequirementCase {
        const char* name;
        std::shared_ptr<Requirement> requirement;
        bool want;
    };
    // References are made from ids alone, which allows ids such as 4242 that no description has.
    auto tasks = [&](std::vector<int> ids) {
        DescriptionRefs refs;
        for (int id : ids) refs.push_back(DescriptionRefs::value_type::ById(id));
        return refs;
    };
    // The first argument is the state the requirement asks for, so one builder covers both the
    // positive and the negative question. The three builders below follow the same pattern.
    auto completed = [&](bool isComplete, std::vector<int> ids) {
        auto r = std::make_shared<MetaTaskCompletedRequirement>();
        r->isComplete = isComplete;
        r->tasks = tasks(ids);
        return r;
    };
    auto active = [&](bool isActive, std::vector<int> ids) {
        auto r = std::make_shared<MetaTaskActiveRequirement>();
        r->isActive = isActive;
        r->tasks = tasks(ids);
        return r;
    };
    auto unlocked = [&](bool isUnlocked, std::vector<int> ids) {
        auto r = std::make_shared<AreaUnlockedRequirement>();
        r->isUnlocked = isUnlocked;
        r->areas = tasks(ids);
        return r;
    };
    auto areaDone = [&](bool isComplete, std::vector<int> ids) {
        auto r = std::make_shared<AreaCompletedRequirement>();
        r->isComplete = isComplete;
        r->areas = tasks(ids);
        return r;
    };
    // Both tasks exist already, so these calls only look up their ids, 1001 and 1002.
    const int a = tree.Task("A").id, b = tree.Task("B").id;
    // Things that are not held count as not complete, not active and not unlocked, so asking for
    // the negative state succeeds and asking for the positive one fails. An empty list is
    // satisfied, as there is nothing in it to fail.
    const RequirementCase cases[] = {
        {"empty task list", completed(true, {}), true},
        {"empty area list", unlocked(true, {}), true},
        {"a complete task", completed(true, {a}), true},
        {"a tree task not held is not complete", completed(false, {b}), true},
        {"a task no area holds counts as not complete", completed(false, {4242}), true},
        {"a task no area holds is not complete", completed(true, {4242}), false},
        {"a complete task is not active", active(false, {a}), true},
        {"a task not held is not active", active(true, {b}), false},
        {"held area", unlocked(true, {10}), true},
        {"area not held", unlocked(false, {11}), true},
        {"incomplete area", areaDone(false, {10}), true},
        {"area not held is not complete", areaDone(true, {11}), false},
    };
    OstrelRequirementContext context(locator);
    // The held areas belong to this user, so it must be set before any requirement is evaluated.
    context.SetUser(&user);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.requirement->IsSatisfied(context), c.want);
    }
}

}  // namespace
