/*
 * Holds the player's live state of areas, groups, sites and tasks, and moves it to and from save
 * records. An AreaItem starts with the sites and initial tasks of its description; later tasks are
 * appended after a check of the ids already held. Loading lays the recorded flags over that fresh
 * state, so whatever has no record keeps its values. Saving an area writes its sites but no tasks,
 * while loading reads both. An AreaGroupItem stores only its own flag and searches its owner's
 * items for areas on each call.
 */
#include "state/meta_api/AreaItems.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/util/Exceptions.h"
#include "state/user/LocalUser.h"

std::unique_ptr<Halvorn::Serialization::INode> Site::ToNode() const {
    // The record comes from a virtual method, so a derived site can supply its own record class
    // and still have the common fields filled here.
    std::unique_ptr<SiteNode> node = CreateSiteNode();
    node->id = description ? description->Id() : 0;
    node->isUnlocked = isUnlocked;
    node->isComplete = isComplete;
    return node;
}

// The record's id is not compared with the description's; AreaItem::ReadSaveDataImpl pairs the two
// before it calls this.
void Site::FromNode(const Halvorn::Serialization::INode& node) {
    const auto* siteNode = dynamic_cast<const SiteNode*>(&node);
    if (!siteNode)
        throw Halvorn::InvalidCastException("The node is not a SiteNode.");
    isUnlocked = siteNode->isUnlocked;
    isComplete = siteNode->isComplete;
}

std::unique_ptr<Halvorn::Serialization::INode> MetaTask::ToNode() const {
    auto node = std::make_unique<MetaTaskNode>();
    node->id = description ? description->Id() : 0;
    node->isComplete = isComplete;
    node->completeSeen = completeSeen;
    return node;
}

void MetaTask::FromNode(const Halvorn::Serialization::INode& node) {
    const auto* taskNode = dynamic_cast<const MetaTaskNode*>(&node);
    if (!taskNode)
        throw Halvorn::InvalidCastException("The node is not a MetaTaskNode.");
    isComplete = taskNode->isComplete;
    completeSeen = taskNode->completeSeen;
}

AreaItem::AreaItem(const AreaItemDescription* description) : BaseItemOf<AreaItemDescription>(description) {
    // Without a description the area stays empty; going on would call CreateSites through a null
    // pointer.
    if (!description)
        return;
    sites = description->CreateSites(*this);
    for (const auto& task : description->initialTasks)
        if (task)
            tasks.push_back(std::make_shared<MetaTask>(task.get()));
}

std::vector<AreaItem::TaskPtr> AreaItem::activeTasks() const {
    std::vector<TaskPtr> active;
    for (const auto& task : tasks)
        if (!task->isComplete)
            active.push_back(task);
    return active;
}

// The divisor is the whole tree, not the held tasks, so unlocking new tasks does not lower the
// value. In a tree A>B,C with A complete it is 1/3 both before and after B and C are added. It
// stays within 1 as long as the held tasks belong to the tree and none is held twice.
float AreaItem::progress() const {
    const AreaItemDescription* description = itemDescription();
    const std::size_t treeSize = description ? description->allTasks().size() : 0;
    // An area without tasks has nothing left to do: it reads as done, never as 0 of 0.
    if (treeSize == 0)
        return 1.0f;
    const auto complete =
        std::count_if(tasks.begin(), tasks.end(), [](const TaskPtr& task) { return task->isComplete; });
    return static_cast<float>(complete) / static_cast<float>(treeSize);
}

// The result points into an object that `sites` owns, so it must not be deleted or kept beyond the
// area.
Site* AreaItem::FindSite(const std::function<bool(const Site&)>& predicate) const {
    for (const auto& site : sites)
        if (predicate(*site))
            return site.get();
    return nullptr;
}

Site* AreaItem::FindSiteById(int siteId) const {
    return FindSite(
        [siteId](const Site& site) { return site.description && site.description->Id() == siteId; });
}

MetaTask* AreaItem::FindTask(int taskId) const {
    for (const auto& task : tasks)
        if (task->description && task->description->Id() == taskId)
            return task.get();
    return nullptr;
}

// Takes the description as given, without asking whether the tree has it; TryFindOrCreateTask does
// ask. Each task is allocated on its own, so the returned pointer stays valid when the vector
// grows.
MetaTask* AreaItem::FindOrCreateTask(const MetaTaskDescription& taskDescription) {
    if (MetaTask* held = FindTask(taskDescription.Id()))
        return held;
    tasks.push_back(std::make_shared<MetaTask>(&taskDescription));
    return tasks.back().get();
}

// With A held, a call with A, B, B, C appends B and C. The returned tasks are the held objects
// themselves, so a change to one shows in the area.
std::vector<AreaItem::TaskPtr> AreaItem::AddTasks(
    const std::vector<const MetaTaskDescription*>& taskDescriptions) {
    std::unordered_set<int> held;
    for (const auto& task : tasks)
        if (task->description)
            held.insert(task->description->Id());
    std::vector<TaskPtr> added;
    for (const MetaTaskDescription* description : taskDescriptions) {
        if (!description || held.count(description->Id()))
            continue;
        // A description listed twice in one call is still one new task.
        held.insert(description->Id());
        added.push_back(std::make_shared<MetaTask>(description));
    }
    tasks.insert(tasks.end(), added.begin(), added.end());
    return added;
}

std::vector<AreaItem::TaskPtr> AreaItem::AddTasks(
    const std::vector<DescriptionRef<MetaTaskDescription>>& taskDescriptions) {
    std::vector<const MetaTaskDescription*> resolved;
    // A reference that does not resolve goes in as null, which the other overload skips.
    for (const auto& task : taskDescriptions) resolved.push_back(task.get());
    return AddTasks(resolved);
}

MetaTask* AreaItem::TryFindOrCreateTask(int taskId) {
    if (MetaTask* held = FindTask(taskId))
        return held;
    const AreaItemDescription* description = itemDescription();
    const MetaTaskDescription* taskDescription = nullptr;
    if (!description || !description->TryGetTask(taskId, taskDescription))
        return nullptr;
    tasks.push_back(std::make_shared<MetaTask>(taskDescription));
    return tasks.back().get();
}

// The record's `tasks` is left unset, which the loading side takes as nothing recorded.
std::unique_ptr<ItemNode> AreaItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<AreaItemNode>();
    node->isComplete = isComplete;
    for (const auto& site : sites) {
        std::unique_ptr<Halvorn::Serialization::INode> siteNode = site->ToNode();
        // The cast is unchecked: an override of Site::ToNode has to return a SiteNode or a class
        // derived from it. Releasing the pointer hands ownership to the shared one.
        node->sites.push_back(std::shared_ptr<SiteNode>(static_cast<SiteNode*>(siteNode.release())));
    }
    return node;
}

void AreaItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* areaNode = dynamic_cast<const AreaItemNode*>(&node);
    if (!areaNode)
        throw Halvorn::InvalidCastException("The node is not an AreaItemNode.");
    isComplete = areaNode->isComplete;
    // The loop runs over the area's own sites, so records with unknown ids are never applied. If
    // two records share an id, the first one counts.
    for (const auto& site : sites) {
        if (!site->description)
            continue;
        // A record of another class where a site's record belongs is a damaged save.
        for (const auto& siteNode : areaNode->sites) {
            if (siteNode && siteNode->id == site->description->Id()) {
                site->FromNode(*siteNode);
                break;
            }
        }
    }
    // An absent list leaves the initial tasks as the constructor made them.
    if (!areaNode->tasks)
        return;
    // A recorded task that is not held yet is appended in record order. With A held and records C,
    // 9999, A, where only A and C are in the tree, the area ends with A and C.
    for (const auto& taskNode : *areaNode->tasks) {
        if (!taskNode)
            continue;
        // A record of a task the area's tree no longer has is dropped.
        if (MetaTask* task = TryFindOrCreateTask(taskNode->id))
            task->FromNode(*taskNode);
    }
}

// Collected afresh on each call, so newly unlocked areas appear without any notice to the group. A
// group without an owner or description has no areas.
std::vector<std::shared_ptr<AreaItem>> AreaGroupItem::areas() const {
    std::vector<std::shared_ptr<AreaItem>> found;
    const AreaGroupItemDescription* description = itemDescription();
    if (!owner || !description)
        return found;
    for (const auto& item : owner->items()) {
        auto area = std::dynamic_pointer_cast<AreaItem>(item);
        if (area && area->itemDescription() && description->HasArea(*area->itemDescription()))
            found.push_back(std::move(area));
    }
    return found;
}

std::shared_ptr<AreaItem> AreaGroupItem::FindAreaInGroup(int areaId) const {
    // The description needs no null check here because areas() lets through only items that have
    // one.
    for (const auto& area : areas())
        if (area->itemDescription()->Id() == areaId)
            return area;
    return nullptr;
}

std::unique_ptr<ItemNode> AreaGroupItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<AreaGroupItemNode>();
    node->isComplete = isComplete;
    return node;
}

void AreaGroupItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* groupNode = dynamic_cast<const AreaGroupItemNode*>(&node);
    if (!groupNode)
        throw Halvorn::InvalidCastException("The node is not an AreaGroupItemNode.");
    isComplete = groupNode->isComplete;
}

// First means first in the owner's order, which may differ from the order of the description's
// list.
std::shared_ptr<AreaItem> AreaGroupItem::GetActiveArea() const {
    for (const auto& area : areas())
        if (!area->isComplete)
            return area;
    return nullptr;
}

std::shared_ptr<AreaItem> AreaGroupItem::GetActiveOrLastCompletedArea() const {
    if (auto active = GetActiveArea())
        return active;
    // With the GetActiveArea above, each held area is complete by now and the last one is
    // returned. The test in the loop matters when an override finds no active area although some
    // are incomplete.
    const auto held = areas();
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        if ((*it)->isComplete)
            return *it;
    return nullptr;
}
