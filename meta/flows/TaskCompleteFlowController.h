#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/locator/IServiceConsumer.h"
#include "meta/flows/FlowComponent.h"

class AreaRenderer;
class CompleteSiteEventArgs;
class AnalyticsSuite;
class DialogueStep;
class EventBus;
class UnlockEventFlowController;
class FlowStack;
class HomeView;
class IDialogueService;
class MetaTask;
class Reward;
class SiteController;
class ViewManager;

namespace Halvorn::UI {
class MenuBase;
}

// What follows a completed task: its site is completed and plays its new
// look on the home screen, the task's rewards are shown and fly to their
// counters, the task's dialogue plays, then the flow ends or hands over to
// the flow of the timed event the task starts. A task whose site is
// missing, not drawn or refused skips only the site: its rewards, dialogue
// and timed event still come.
class TaskCompleteFlowController : public FlowComponent, public Halvorn::IServiceConsumer {
  public:
    Halvorn::AssetManagement::AssetReference taskRewardsViewReference;
    // Takes over when the completed task names a timed event.
    engine::Ref<UnlockEventFlowController> eventFlowController;

    const std::shared_ptr<MetaTask>& completedTask() const { return completedTask_; }
    const std::vector<std::shared_ptr<Reward>>& rewards() const { return rewards_; }

    // Called before the flow is pushed or put in place of another.
    void Setup(std::shared_ptr<MetaTask> completedTask, std::vector<std::shared_ptr<Reward>> rewards);

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void StartFlow() override;
    void StopFlow() override;
    void TearDownFlow() override {}

  private:
    bool TryCompleteSite();
    void OnCompleteSite(engine::Object*, const CompleteSiteEventArgs& payload);
    void OnSiteUpdated();
    void OnTaskRewardsViewDestroyed(Halvorn::UI::MenuBase*);
    void ShowHomeRewards();
    void OnTaskRewardsComplete();
    void OnDialogueStepFinished(const DialogueStep& step);
    void OnDialogueSequenceFinished();
    void StopListeningToDialogue();
    void StartTimedEventOrFinish();
    void Finish();
    void StopListeningToSite();

    std::shared_ptr<MetaTask> completedTask_;
    std::vector<std::shared_ptr<Reward>> rewards_;
    FlowStack* flowStack_ = nullptr;
    ViewManager* viewManager_ = nullptr;
    EventBus* eventBus_ = nullptr;
    engine::Ref<SiteController> siteController_;
    // None while the game has no dialogue service: the task's dialogue is then left out.
    IDialogueService* dialogueService_ = nullptr;
    AnalyticsSuite* analyticsSuite_ = nullptr;
    engine::Ref<HomeView> homeView_;
    engine::Ref<AreaRenderer> areaRenderer_;
    bool listeningToSite_ = false;
    bool listeningToRenderer_ = false;
    bool listeningToDialogue_ = false;
    bool running_ = false;
};
