#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/areas/AreaController.h"
#include "meta/areas/AreaGroupController.h"
#include "meta/areas/MetaCommands.h"
#include "meta/areas/SiteController.h"
#include "meta/testing/TestMetaContent.h"
#include "state/commands/testing/CommandWorld.h"
#include "state/testing/TestItemDescriptions.h"

// The command world with the test town, the meta game's four commands registered and its three
// controllers, and a record of every meta payload posted on the bus.
struct MetaWorld {
    MetaWorld();
    ~MetaWorld();

    CommandWorld world;
    ScopedHeldDescriptions held{world.descriptions};
    TestMetaContent content{world.descriptions};
    AreaController areas{&world.live(), &world.eventBus};
    AreaGroupController groups{content.town, &world.live(), &areas};
    SiteController sites{&world.live(), &world.eventBus};

    std::vector<UnlockAreaEventArgs> unlockedAreas;
    std::vector<UnlockAreaGroupEventArgs> unlockedGroups;
    std::vector<CompleteAreaEventArgs> completedAreas;
    std::vector<CompleteAreaGroupEventArgs> completedGroups;
    std::vector<CompleteSiteEventArgs> completedSites;
    std::vector<CompleteTaskSuccessEventArgs> completedTasks;
    std::vector<CompleteTaskFailedEventArgs> failedTasks;

    template <class T>
    T& Command() {
        return world.validation->GetCommand<T>();
    }
    // Unlocks the group through its command (which also unlocks its first area).
    void UnlockGroup(int groupId);
    // Runs the task command; true when it succeeded.
    bool CompleteTask(int taskId);
    bool MarkSeen(int taskId);
    int Stars() { return world.live().GetItemCount(*content.stars); }
    int SavedStars();
    std::shared_ptr<AreaItem> Area(int id) { return world.live().FindItem<AreaItem>(id); }
    std::shared_ptr<AreaItemNode> SavedArea(int id);
    // "62111:c 62112:s 62113" for the task records of a saved area ("none" without records).
    std::string SavedTasks(int areaId);
    // The same for the live area's tasks.
    std::string LiveTasks(int areaId);

  private:
    template <class T>
    void Record(std::vector<T>& into);
};
