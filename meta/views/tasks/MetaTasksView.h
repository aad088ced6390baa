#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/views/View.h"

class AreaController;
class AreaItem;
class CompleteMetaTaskValidationCommand;
class MarkMetaTaskAsSeenValidationCommand;
class MetaTask;
class MetaTaskViewEntry;

namespace engine {
class Transform;
}

// The tasks list of the active area: every completed task whose completion
// the player has not seen yet (it plays its completion and leaves the list),
// then the first incomplete tasks, which the player taps to pay for them.
class MetaTasksView : public View {
  public:
    // The entry's template (a prefab name) and where entries go.
    std::string entryTemplate;
    engine::Ref<engine::Transform> entriesContainer;
    int maxNonCompleteTasksVisible = 2;

    engine::Event<> taskCompletedAnimationStartedEvent;
    engine::Event<> taskCompletedAnimationFinishedEvent;

    const std::vector<engine::Ref<MetaTaskViewEntry>>& entries() const { return entries_; }
    std::shared_ptr<AreaItem> currentArea() const;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override;

    void Refresh();
    bool ShouldSkipTask(const MetaTask& task) const;

  private:
    void OnEntryClicked(MetaTaskViewEntry* entry);
    void OnCompletedAnimationStarted(MetaTaskViewEntry* entry);
    void OnCompletedAnimationFinished(MetaTaskViewEntry* entry);

    std::vector<engine::Ref<MetaTaskViewEntry>> entries_;
    engine::Ref<AreaController> areaController_;
    CompleteMetaTaskValidationCommand* completeTaskCommand_ = nullptr;
    MarkMetaTaskAsSeenValidationCommand* markTaskAsSeenCommand_ = nullptr;
};
