#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "meta/areas/MetaEvents.h"

class AreaController;
class LocalUser;

// The service that knows which area group the home, rooms and tasks screens work in, and what
// comes before and after it in the town.
class AreaGroupController : public engine::Object {
  public:
    AreaGroupController(const TownDescription* townDescription, LocalUser* localUser,
                        AreaController* areaController);

    LocalUser* localUser = nullptr;
    AreaController* areaController = nullptr;
    const TownDescription* townDescription = nullptr;

    const std::shared_ptr<AreaGroupItem>& activeAreaGroup() const { return activeAreaGroup_; }
    // Stores a different group and makes its active (or last completed) area the area
    // controller's active area; the same group does nothing.
    void SetActiveAreaGroupItem(const std::shared_ptr<AreaGroupItem>& areaGroup);

    bool IsAreaGroupUnlocked(int areaGroupId) const;
    // Held, and every area of it the player holds is complete.
    bool IsAreaGroupComplete(int areaGroupId) const;
    std::shared_ptr<AreaGroupItem> FindAreaGroup(const AreaGroupItemDescription& areaGroupDescription) const;
    int GetCompletedAreaCount(int areaGroupId) const;
    // False, changing nothing, when the group is not held.
    bool SetActiveAreaGroup(const AreaGroupItemDescription& areaGroupDescription);
    // The town's group before or after the one of that id; none at either end or outside the town.
    const AreaGroupItemDescription* GetPreviousAreaGroupDescription(
        const AreaGroupItemDescription& areaGroupDescription) const;
    const AreaGroupItemDescription* GetNextAreaGroupDescription(
        const AreaGroupItemDescription& areaGroupDescription) const;
    // The group after the active one; none without an active group.
    const AreaGroupItemDescription* GetNextAreaGroupDescription() const;
    // The area after the active area in the active group; none when it is the last.
    const AreaItemDescription* GetNextAreaDescription() const;

  private:
    std::shared_ptr<AreaGroupItem> FindAreaGroup(int areaGroupId) const;
    // The index of the group in the town, or -1.
    int TownIndex(int areaGroupId) const;

    std::shared_ptr<AreaGroupItem> activeAreaGroup_;
};
