#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

class AnalyticsEvent;
class AnimatorParameter;
class AreaController;
class IAccountManager;
class LocalizeTextBase;
class MetaTask;
class MetaTaskDescription;
class UIAnalyticsEventTrigger;

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

// One task in the tasks list: its text, icon and price in stars. A complete
// task plays its completion through the entry's animation, whose clip calls
// the two completion handlers at its start and end.
class MetaTaskViewEntry : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    MetaTaskViewEntry() { receivesFrameCalls_ = false; }

    engine::Ref<LocalizeTextBase> nameLabel;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::TextGraphic> costLabel;
    // True plays the completion and hides the entry.
    engine::Ref<AnimatorParameter> hideAnimationParameter;
    // Reports taps on the entry, named after the task; its events carry the area's progress.
    engine::Ref<UIAnalyticsEventTrigger> analyticsEventTrigger;

    engine::Event<MetaTaskViewEntry*> clickedEvent;
    engine::Event<MetaTaskViewEntry*> completeAnimationStartedEvent;
    engine::Event<MetaTaskViewEntry*> completeAnimationFinishedEvent;

    const std::shared_ptr<MetaTask>& task() const { return task_; }
    const MetaTaskDescription* taskDescription() const;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void SetTask(std::shared_ptr<MetaTask> task);
    void OnEnable() override;
    void OnDisable() override;

    // The entry's button.
    void OnClick() { clickedEvent.Invoke(this); }
    // Called by the completion clip at its start and at its end.
    void OnCompleteAnimationStarted() { completeAnimationStartedEvent.Invoke(this); }
    void OnCompletedAnimationFinished() { completeAnimationFinishedEvent.Invoke(this); }

  private:
    void AddAreaProgress(AnalyticsEvent& analyticsEvent);

    IAccountManager* accountManager_ = nullptr;
    engine::Ref<AreaController> areaController_;
    std::shared_ptr<MetaTask> task_;
};
