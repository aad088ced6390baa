#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "meta/areas/MetaEvents.h"

class EventBus;
class LocalUser;

// The service through which the home screen unlocks and completes areas and knows which area it
// shows. It changes the live model itself and then hands the change to the validation service,
// which repeats it on the save record and saves.
class AreaController : public engine::Object {
  public:
    AreaController(LocalUser* localUser, EventBus* eventBus);

    AreaChangedDelegate ActiveAreaChanged;

    const std::shared_ptr<AreaItem>& activeArea() const { return activeArea_; }
    // Stores a different area and raises ActiveAreaChanged(old, new); the same one does nothing.
    void SetActiveArea(const std::shared_ptr<AreaItem>& area);

    LocalUser* localUser = nullptr;
    EventBus* eventBus = nullptr;
    IValidationService* validationService() const;

    virtual bool IsAreaUnlocked(const AreaItemDescription& areaDescription) const;
    virtual bool CanUnlockArea(const AreaItemDescription& areaDescription) const;
    virtual bool TryUnlockArea(const AreaItemDescription& areaDescription);
    virtual bool IsAreaCompleted(const AreaItemDescription& areaDescription) const;
    virtual bool CanCompleteArea(const AreaItemDescription& areaDescription,
                                 CompleteAreaFailReason& failReason) const;
    virtual bool TryCompleteArea(const AreaItemDescription& areaDescription);
    virtual void OnAreaUnlocked(const std::shared_ptr<AreaItem>& area);
    virtual void OnAreaCompleted(const std::shared_ptr<AreaItem>& area, const ResourceCostList& costs,
                                 const MetaRewards& rewards);
    virtual void OnAreaCompletedFailed(const AreaItemDescription& areaDescription,
                                       CompleteAreaFailReason failReason);

    // The player's area of that description id, or none.
    std::shared_ptr<AreaItem> FindArea(int areaId) const;
    // The held area's progress; 0 when the area is not held.
    float GetAreaProgress(const AreaItemDescription& areaDescription) const;
    float GetAreaProgress(int areaId) const;

  private:
    std::shared_ptr<AreaItem> activeArea_;
};
