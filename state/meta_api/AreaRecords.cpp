/*
 * Finds the site and task records inside a saved area, adds task records on demand, and describes
 * the record classes and their fields to reflection. Lookups walk the shared pointers in order,
 * skip null ones and give back a bare pointer to a record the area still owns. The task list is
 * created lazily, so a missing list and a missing record both read as no record.
 */
#include "state/meta_api/AreaRecords.h"

#include "engine/reflection/Reflect.h"
#include "foundation/descriptions/Description.h"
#include "state/items/ItemRecordTypes.h"
#include "state/meta_api/AreaDescriptions.h"

SiteNode* AreaItemNode::FindSite(int siteId) const {
    for (const auto& site : sites)
        if (site && site->id == siteId)
            return site.get();
    return nullptr;
}

MetaTaskNode* AreaItemNode::FindTask(int taskId) const {
    if (!tasks)
        return nullptr;
    for (const auto& task : *tasks)
        if (task && task->id == taskId)
            return task.get();
    return nullptr;
}

MetaTaskNode& AreaItemNode::FindOrCreateTask(const MetaTaskDescription& taskDescription) {
    return FindOrCreateTask(taskDescription.Id());
}

MetaTaskNode& AreaItemNode::FindOrCreateTask(int taskId) {
    if (MetaTaskNode* found = FindTask(taskId))
        return *found;
    if (!tasks)
        tasks.emplace();
    // The list shares ownership of the record, so the returned reference stays valid when later
    // additions reallocate the vector.
    auto record = std::make_shared<MetaTaskNode>();
    record->id = taskId;
    tasks->push_back(record);
    return *record;
}

void RegisterAreaRecordTypes() {
    // The static's initializer runs on the first call only, which keeps these classes from being
    // registered again by later calls.
    static const bool registered = [] {
        RegisterItemRecordTypes();
        engine::Reflect<SiteNode>("SiteNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("id", &SiteNode::id)
            .Field("isUnlocked", &SiteNode::isUnlocked)
            .Field("isComplete", &SiteNode::isComplete);
        engine::Reflect<MetaTaskNode>("MetaTaskNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("id", &MetaTaskNode::id)
            .Field("isComplete", &MetaTaskNode::isComplete)
            .Field("completeSeen", &MetaTaskNode::completeSeen);
        engine::Reflect<AreaItemNode>("AreaItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("isComplete", &AreaItemNode::isComplete)
            .Field("sites", &AreaItemNode::sites)
            .Field("tasks", &AreaItemNode::tasks);
        engine::Reflect<AreaGroupItemNode>("AreaGroupItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("isComplete", &AreaGroupItemNode::isComplete);
        return true;
    }();
    (void)registered;
}
