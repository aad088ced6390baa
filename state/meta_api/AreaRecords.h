#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/serialization/INode.h"
#include "state/items/ItemNode.h"

class MetaTaskDescription;

// The save records of the meta game: the areas and area groups the player holds, with the
// state of each site and of each task a command touched.

// The saved state of one site of an area.
class SiteNode : public Halvorn::Serialization::INode {
  public:
    // The site description's id.
    int id = 0;
    bool isUnlocked = false;
    bool isComplete = false;
};

// The saved state of one task of an area.
class MetaTaskNode : public Halvorn::Serialization::INode {
  public:
    // The task description's id.
    int id = 0;
    bool isComplete = false;
    bool completeSeen = false;
};

// The saved item of an area.
class AreaItemNode : public ItemNode {
  public:
    bool isComplete = false;
    // One per site of the area.
    std::vector<std::shared_ptr<SiteNode>> sites;
    // None until the first task record is added; records only for tasks a command touched.
    std::optional<std::vector<std::shared_ptr<MetaTaskNode>>> tasks;

    // True when `sites` holds a site with that id.
    virtual bool HasSite(int siteId) const {
        for (const auto& site : sites)
            if (site && site->id == siteId)
                return true;
        return false;
    }
    // The saved site of that id, or none.
    SiteNode* FindSite(int siteId) const;
    // The task record of that id, or none.
    MetaTaskNode* FindTask(int taskId) const;
    // The record of the task; a new one with both flags false is appended when there is none.
    MetaTaskNode& FindOrCreateTask(const MetaTaskDescription& taskDescription);
    MetaTaskNode& FindOrCreateTask(int taskId);
};

// The saved item of an area group.
class AreaGroupItemNode : public ItemNode {
  public:
    bool isComplete = false;
};

// Registers the area, area group, site and task records with reflection. Harmless to call
// more than once.
void RegisterAreaRecordTypes();
