#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/serialization/INode.h"
#include "state/context/IAreaItem.h"
#include "state/items/BaseItem.h"
#include "state/meta_api/AreaDescriptions.h"
#include "state/meta_api/AreaRecords.h"

// The meta game as the player holds it: the areas and groups unlocked, the sites of each area
// and the tasks an area holds. Commands change them; their save records are AreaRecords.

// One site of a held area.
class Site : public engine::Object, public Halvorn::Serialization::INodeSerializable {
  public:
    Site(const SiteDescription* description, AreaItem* area) : description(description), area(area) {}

    bool isUnlocked = false;
    bool isComplete = false;
    const SiteDescription* description = nullptr;
    AreaItem* area = nullptr;

    // A record from CreateSiteNode with the description's id and the two flags.
    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    // Reads the two flags; Halvorn::InvalidCastException when the record is not a SiteNode.
    void FromNode(const Halvorn::Serialization::INode& node) override;
    virtual std::unique_ptr<SiteNode> CreateSiteNode() const { return std::make_unique<SiteNode>(); }
};

// One task an area holds.
class MetaTask : public engine::Object, public Halvorn::Serialization::INodeSerializable, public IMetaTask {
  public:
    explicit MetaTask(const MetaTaskDescription* description) : description(description) {}

    bool isComplete = false;
    // The completion has been shown to the player.
    bool completeSeen = false;
    const MetaTaskDescription* description = nullptr;

    bool IsComplete() const override { return isComplete; }
    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    // Reads the two flags; Halvorn::InvalidCastException when the record is not a MetaTaskNode.
    void FromNode(const Halvorn::Serialization::INode& node) override;
};

// An area the player has unlocked: its sites (fixed for the item's life) and the tasks it holds.
class AreaItem : public BaseItemOf<AreaItemDescription>, public IAreaItem {
  public:
    using TaskPtr = std::shared_ptr<MetaTask>;

    explicit AreaItem(const AreaItemDescription* description);

    bool isComplete = false;
    std::vector<std::shared_ptr<Site>> sites;
    // The initial tasks, then the tasks completions added, in the order they came.
    std::vector<TaskPtr> tasks;

    // The held tasks that are not complete, in list order.
    std::vector<TaskPtr> activeTasks() const;
    // Complete held tasks over the size of the whole task tree; 1 for an empty tree.
    float progress() const;

    bool IsComplete() const override { return isComplete; }
    bool HasSite(int siteId) const { return FindSiteById(siteId) != nullptr; }
    Site* FindSite(const std::function<bool(const Site&)>& predicate) const;
    Site* FindSiteById(int siteId) const;
    MetaTask* FindTask(int taskId) const override;
    // The held task of that id, else a new one appended.
    MetaTask* FindOrCreateTask(const MetaTaskDescription& taskDescription);
    // New tasks for the given descriptions whose ids no task held before the call has, appended
    // together at the end and returned (empty when none was new).
    std::vector<TaskPtr> AddTasks(const std::vector<const MetaTaskDescription*>& taskDescriptions);
    std::vector<TaskPtr> AddTasks(const std::vector<DescriptionRef<MetaTaskDescription>>& taskDescriptions);
    // The held task of that id; else a new one when the task tree has the id; else none.
    MetaTask* TryFindOrCreateTask(int taskId);

  protected:
    // The area with its sites; task records are kept by the commands on the record itself.
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    // Halvorn::InvalidCastException when the record is not an AreaItemNode.
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// An area group the player has unlocked.
class AreaGroupItem : public BaseItemOf<AreaGroupItemDescription> {
  public:
    explicit AreaGroupItem(const AreaGroupItemDescription* description)
        : BaseItemOf<AreaGroupItemDescription>(description) {}

    bool isComplete = false;

    // The owner's areas that belong to the group, in the order the owner holds them.
    std::vector<std::shared_ptr<AreaItem>> areas() const;
    // The owner's area of that id when the group has it, else none.
    std::shared_ptr<AreaItem> FindAreaInGroup(int areaId) const;

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    void ReadSaveDataImpl(const ItemNode& node) override;

  public:
    // The first of `areas` that is not complete, or none.
    virtual std::shared_ptr<AreaItem> GetActiveArea() const;
    // The active area, else the last complete one, else none.
    virtual std::shared_ptr<AreaItem> GetActiveOrLastCompletedArea() const;
};
