#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "state/context/ITutorialManager.h"

namespace Halvorn {
class IServiceLocator;
}
class IGameActionQueue;
class IRequirementContext;
class IValidationService;
class MainController;
class TutorialDescription;
class TutorialGameAction;
class TutorialScriptManager;
class TutorialStateItem;

// Decides which tutorial may run next, puts one tutorial run at a time on the game action
// queue, makes the tutorial's script when the queue reaches it and, when the script finishes,
// records the tutorial (granting its rewards) and tries its successor. Hint handlers start hint
// tutorials directly, beside the queue.
//
// Each run keeps its own tutorial, context, script and queued action; currentTutorial,
// currentContext and currentTutorialScript name the latest run. A run's finish completes its
// own tutorial and tears down only its own script and queued action, and the save batch stays
// open while any run that opened one is still running.
class TutorialManager : public engine::Object, public ITutorialManager {
  public:
    // Keeps the services, loads the shell's current user (if any) and loads every user that
    // becomes ready from then on. The main controller may be absent (tests).
    TutorialManager(IValidationService* validationService, IGameActionQueue* gameActionQueue,
                    MainController* mainController, Halvorn::IServiceLocator* serviceLocator);
    ~TutorialManager() override;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // Raised with each completed tutorial (a repeatable one done again included).
    engine::Event<const TutorialDescription&> CompletedTutorialEvent;

    const TutorialDescription* currentTutorial = nullptr;
    IValidationService* validationService = nullptr;
    IGameActionQueue* gameActionQueue = nullptr;
    std::shared_ptr<TutorialStateItem> tutorialStateItem;
    MainController* mainController = nullptr;
    Halvorn::IServiceLocator* serviceLocator = nullptr;
    // The tutorials the automatic trigger walks: every one not manually triggered, in link order.
    std::vector<const TutorialDescription*> tutorials;
    IRequirementContext* currentContext = nullptr;
    TutorialScriptManager* currentTutorialScript() const;

    // Nothing for no user; else takes the user's tutorial state item (none until the first
    // completion makes it) and the trigger list from the description database.
    void LoadUser(LocalUser* user);
    void OnUserReady(std::shared_ptr<LocalUser> user) { LoadUser(user.get()); }

    // With the player's default requirement context.
    bool TryTriggerTutorial(LocalUser& localUser) override;
    // Queues the first tutorial of the list that may be triggered; whether one was found (also
    // when a tutorial run already queued or running made the queueing do nothing).
    bool TryTriggerTutorial(IRequirementContext& context);
    bool TryTriggerTutorial(const TutorialDescription* tutorial, IRequirementContext* context);
    // Not for no tutorial, nor a completed one that is not repeatable; else its requirements.
    bool CanTutorialBeTriggered(const TutorialDescription* tutorial, IRequirementContext* context) const;
    bool HasCompleted(const Halvorn::Descriptions::IDescription* tutorialDescription) const override;
    // Nothing while a tutorial run is queued or current; else a new run at the back of the queue.
    void QueueTutorial(const TutorialDescription* tutorial, IRequirementContext* context);
    void ForceStartTutorial(const TutorialDescription* tutorial);
    // Starts a run now, beside the queue (hint handlers); the queue starts its own runs.
    void StartTutorial(const TutorialDescription* tutorial, IRequirementContext* context);
    // Interrupts the latest run's script, which then skips ahead and finishes.
    void InterruptTutorial();
    // Interrupts only the run of that tutorial, when it runs.
    void InterruptTutorial(const TutorialDescription* tutorial);
    // Records the tutorial through CompleteTutorialCommand; the run of that tutorial is then torn down.
    void FinishTutorial(const TutorialDescription* tutorial);
    // Whether a run of that tutorial has started and is not torn down yet.
    bool IsRunning(const TutorialDescription* tutorial) const;
    // Leaves the user-ready event; the shell calls it when its start ends.
    void Destroy();

  private:
    struct Run;

    void StartRun(const TutorialDescription* tutorial, IRequirementContext* context,
                  std::shared_ptr<TutorialGameAction> action);
    void UndoStart(const std::shared_ptr<Run>& run);
    void FinishRun(const std::shared_ptr<Run>& run);
    void OnCompleteTutorialSuccess(const std::shared_ptr<Run>& run);
    // The run leaves the save batch, which ends once no other batched run is left.
    void EndBatchOf(Run& run);
    // Ends the run's own queued action, which releases the queue.
    void EndActionOf(Run& run);
    void Forget(const std::shared_ptr<Run>& run);
    std::shared_ptr<Run> LatestRunOf(const TutorialDescription* tutorial) const;
    bool AnyBatchedRun() const;
    // The latest run still live, or nothing: what the current references name.
    void NameLatestRun();

    LocalUser* localUser_ = nullptr;
    std::vector<std::shared_ptr<Run>> runs_;
    engine::Ref<TutorialScriptManager> currentTutorialScript_;
    // Lets queued actions tell that the manager is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool listening_ = false;
};
