/*
 * Flattens and checks the task tree of an area's balance data, and turns descriptions into the
 * live items and sites a player holds. The tree is read in two ways: allTasks walks it once and
 * keeps the result for TryGetTask and HasTask, while HasTaskCycle and TaskTreeIds walk it afresh
 * on each call and can resolve references through a lookup the caller passes. CreateItem leads
 * into the AreaItem constructor, which calls back to CreateSites here. Task references that
 * resolve to null are skipped by all of the walks.
 */
#include "state/meta_api/AreaDescriptions.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "state/meta_api/AreaItems.h"

std::shared_ptr<Site> SiteDescription::CreateSite(AreaItem& area) const {
    return std::make_shared<Site>(this, &area);
}

const std::vector<const MetaTaskDescription*>& AreaItemDescription::allTasks() const {
    // A flag rather than an empty list marks the work as done, so an area without tasks is not
    // walked again. Tasks added to the tree after the first call are not seen.
    if (allTasksBuilt_)
        return allTasks_;
    std::vector<const MetaTaskDescription*> listed;
    for (const auto& task : initialTasks)
        if (task)
            listed.push_back(task.get());
    // Each task's unlocks are listed once: a task reached twice (two branches, or a cycle in
    // damaged balance data) is not walked again, so the walk always ends.
    std::unordered_set<int> visited;
    // Lists all direct unlocks before going down into them. If A unlocks C and D, and C unlocks E,
    // the order is A, C, D, E and not A, C, E, D.
    std::function<void(const MetaTaskDescription&)> visit = [&](const MetaTaskDescription& task) {
        if (!visited.insert(task.Id()).second)
            return;
        if (task.unlockTasks.empty())
            return;
        for (const auto& unlocked : task.unlockTasks)
            if (unlocked)
                listed.push_back(unlocked.get());
        for (const auto& unlocked : task.unlockTasks)
            if (unlocked)
                visit(*unlocked);
    };
    for (const auto& task : initialTasks)
        if (task)
            visit(*task);
    // `visited` limits the walking, not the listing, so duplicates remain here. Initial A and B
    // with A>C,S, B>S,D and S>E give A B C S E S D; keeping first places leaves A B C S E D.
    std::unordered_set<int> kept;
    allTasks_.clear();
    for (const MetaTaskDescription* task : listed)
        if (kept.insert(task->Id()).second)
            allTasks_.push_back(task);
    allTasksBuilt_ = true;
    return allTasks_;
}

// The out parameter is written on a miss too, so a pointer left from an earlier call never
// survives.
bool AreaItemDescription::TryGetTask(int taskId, const MetaTaskDescription*& taskDescription) const {
    const auto& tasks = allTasks();
    const auto found = std::find_if(tasks.begin(), tasks.end(), [taskId](const MetaTaskDescription* task) {
        return task->Id() == taskId;
    });
    taskDescription = found == tasks.end() ? nullptr : *found;
    return taskDescription != nullptr;
}

bool AreaItemDescription::HasTask(int taskId) const {
    const MetaTaskDescription* task = nullptr;
    return TryGetTask(taskId, task);
}

bool AreaItemDescription::HasSite(int siteId) const {
    return std::any_of(sites.begin(), sites.end(),
                       [siteId](const auto& site) { return site.id() == siteId; });
}

std::vector<const SiteDescription*> AreaItemDescription::siteDescriptions() const {
    std::vector<const SiteDescription*> found;
    for (const auto& site : sites)
        if (site)
            found.push_back(site.get());
    return found;
}

std::shared_ptr<BaseItem> AreaItemDescription::CreateItem() const {
    return std::make_shared<AreaItem>(this);
}

// Runs inside the AreaItem constructor, so an override must not count on the area's sites or
// tasks. An element that does not resolve yields no site.
std::vector<std::shared_ptr<Site>> AreaItemDescription::CreateSites(AreaItem& area) const {
    std::vector<std::shared_ptr<Site>> created;
    for (const SiteDescription* site : siteDescriptions()) created.push_back(site->CreateSite(area));
    return created;
}

namespace {
// A given lookup has the last word: null from it is not retried through the reference.
const MetaTaskDescription* Resolve(const AreaItemDescription::TaskLookup& lookup,
                                   const DescriptionRef<MetaTaskDescription>& ref) {
    return lookup ? lookup(ref) : ref.get();
}
}  // namespace

bool AreaItemDescription::HasTaskCycle(int* cycleTask, const TaskLookup& lookup) const {
    // Depth first over the tree from each initial task; a task met again while it is still on
    // the path closes a cycle. A task already walked to its end is not walked again.
    std::unordered_set<int> onPath;
    std::unordered_set<int> done;
    std::function<bool(const MetaTaskDescription&)> walk = [&](const MetaTaskDescription& task) {
        // Only a task on the current path closes a cycle. With A>B and B>A the walk meets A while
        // it is still on the path and reports A's id.
        if (onPath.count(task.Id())) {
            if (cycleTask)
                *cycleTask = task.Id();
            return true;
        }
        if (done.count(task.Id()))
            return false;
        onPath.insert(task.Id());
        for (const auto& ref : task.unlockTasks)
            if (const MetaTaskDescription* unlocked = Resolve(lookup, ref); unlocked && walk(*unlocked))
                return true;
        // Without this step a task shared by two branches would be taken for a cycle.
        onPath.erase(task.Id());
        done.insert(task.Id());
        return false;
    };
    for (const auto& ref : initialTasks)
        if (const MetaTaskDescription* task = Resolve(lookup, ref); task && walk(*task))
            return true;
    return false;
}

std::vector<int> AreaItemDescription::TaskTreeIds(const TaskLookup& lookup) const {
    std::vector<int> ids;
    std::unordered_set<int> seen;
    std::vector<const MetaTaskDescription*> pending;
    for (const auto& ref : initialTasks) pending.push_back(Resolve(lookup, ref));
    // The last task pushed is taken first, so the ids come in another order than allTasks gives.
    // `seen` makes the loop end even on a cycle.
    while (!pending.empty()) {
        const MetaTaskDescription* task = pending.back();
        pending.pop_back();
        if (!task || !seen.insert(task->Id()).second)
            continue;
        ids.push_back(task->Id());
        for (const auto& ref : task->unlockTasks) pending.push_back(Resolve(lookup, ref));
    }
    return ids;
}

std::shared_ptr<BaseItem> AreaGroupItemDescription::CreateItem() const {
    return std::make_shared<AreaGroupItem>(this);
}

bool AreaGroupItemDescription::HasArea(const AreaItemDescription& areaDescription) const {
    return std::any_of(areas.begin(), areas.end(),
                       [&](const auto& area) { return area.id() == areaDescription.Id(); });
}

const AreaItemDescription* AreaGroupItemDescription::GetNextAreaDescription(
    const AreaItemDescription& areaDescription) const {
    // For areas 10, 11, 12 the answer to 10 is 11, and to 12 it is null.
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (areas[i].id() == areaDescription.Id())
            return i + 1 < areas.size() ? areas[i + 1].get() : nullptr;
    return nullptr;
}
