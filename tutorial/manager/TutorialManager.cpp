/*
 * Carries a tutorial from trigger to teardown. A trigger checks completion and requirements, then
 * puts a TutorialGameAction on the queue; when the queue starts it, StartRun lists a Run, joins
 * the save batch and has the script made. The script's finished event leads to FinishRun, whose
 * command records the tutorial, and OnCompleteTutorialSuccess then tears the run down and tries
 * the successor. Hint runs enter at StartRun without an action. runs_ is the shared state behind
 * it: the batch, the lookups and the current references are worked out from it, in start order.
 */
#include "tutorial/manager/TutorialManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/locator/IServiceLocator.h"
#include "shell/main/MainController.h"
#include "state/actions/IGameActionQueue.h"
#include "state/commands/IValidationService.h"
#include "state/requirements/IRequirementContext.h"
#include "state/user/LocalUser.h"
#include "tutorial/manager/CompleteTutorialCommand.h"
#include "tutorial/manager/TutorialDescription.h"
#include "tutorial/manager/TutorialGameAction.h"
#include "tutorial/manager/TutorialStateItem.h"
#include "tutorial/script/ScriptStep.h"
#include "tutorial/script/TutorialScriptManager.h"

namespace {
constexpr const char* kLogTag = "TutorialManager";
}

// One tutorial run from its start to its teardown.
struct TutorialManager::Run {
    const TutorialDescription* tutorial = nullptr;
    // Null for a forced start, which carries no context; the successor is then tried without one
    // too.
    IRequirementContext* context = nullptr;
    engine::Ref<TutorialScriptManager> script;
    // Kept so that the finished listener can remove itself from the script's event.
    engine::Event<>::Id finishedListener = 0;
    // The queued action that started the run; none for a run started beside the queue.
    std::shared_ptr<TutorialGameAction> action;
    // The run opened (or joined) the save batch and has not ended it.
    bool batched = false;
};

TutorialManager::TutorialManager(IValidationService* validation, IGameActionQueue* queue,
                                 MainController* controller, Halvorn::IServiceLocator* locator)
    : validationService(validation),
      gameActionQueue(queue),
      mainController(controller),
      serviceLocator(locator) {
    // A user who is already there is loaded directly, since the event only brings those that
    // become ready later. listening_ records the subscription for Destroy.
    if (mainController) {
        LoadUser(mainController->localUser().get());
        mainController->UserReadyEvent().Add(this, &TutorialManager::OnUserReady);
        listening_ = true;
    }
}

TutorialManager::~TutorialManager() {
    Destroy();
}

TutorialScriptManager* TutorialManager::currentTutorialScript() const {
    return currentTutorialScript_.Get();
}

// Without a user or a database it returns before anything is assigned, so the previous user, state
// item and trigger list stay in place. The list is rebuilt from scratch, so a second load does not
// double its entries.
void TutorialManager::LoadUser(LocalUser* user) {
    if (!user)
        return;
    auto* database = serviceLocator
                         ? serviceLocator->GetServiceOrDefault<Halvorn::Descriptions::IDescriptionDatabase>()
                         : nullptr;
    if (!database)
        return;
    localUser_ = user;
    // A player who never completed a tutorial has no state item yet: the completion command makes
    // it, on the live player and in the save alike.
    tutorialStateItem = user->FindItem<TutorialStateItem>();
    if (!database->FindDescription<TutorialStateItemDescription>())
        engine::Log::Error(
            "The balance data has no TutorialStateItemDescription; no tutorial can be recorded.", kLogTag);
    tutorials.clear();
    for (const TutorialDescription* tutorial : database->FindDescriptions<TutorialDescription>())
        if (!tutorial->manuallyTriggered)
            tutorials.push_back(tutorial);
}

bool TutorialManager::TryTriggerTutorial(LocalUser& localUser) {
    IRequirementContext* context = localUser.GetDefaultRequirementContext();
    return context && TryTriggerTutorial(*context);
}

bool TutorialManager::TryTriggerTutorial(IRequirementContext& context) {
    for (const TutorialDescription* tutorial : tutorials)
        if (CanTutorialBeTriggered(tutorial, &context)) {
            // The result stays true even when QueueTutorial declines because a tutorial action is
            // already there: it tells that a tutorial was found, not that it was queued.
            QueueTutorial(tutorial, &context);
            return true;
        }
    return false;
}

bool TutorialManager::TryTriggerTutorial(const TutorialDescription* tutorial, IRequirementContext* context) {
    if (!CanTutorialBeTriggered(tutorial, context))
        return false;
    QueueTutorial(tutorial, context);
    return true;
}

bool TutorialManager::CanTutorialBeTriggered(const TutorialDescription* tutorial,
                                             IRequirementContext* context) const {
    // Lets OnCompleteTutorialSuccess pass a missing successor straight in and get false.
    if (!tutorial)
        return false;
    if (HasCompleted(tutorial) && !tutorial->repeatable)
        return false;
    // Requirements are asked of a context; without one only a tutorial that asks nothing may run.
    if (!context)
        return tutorial->requirements._requirements.empty();
    return tutorial->requirements.IsSatisfied(*context);
}

bool TutorialManager::HasCompleted(const Halvorn::Descriptions::IDescription* tutorialDescription) const {
    // No state item means that nothing has been completed yet, so the answer is false.
    return tutorialDescription && tutorialStateItem &&
           tutorialStateItem->IsCompleted(tutorialDescription->Id());
}

void TutorialManager::QueueTutorial(const TutorialDescription* tutorial, IRequirementContext* context) {
    if (!gameActionQueue || gameActionQueue->HasGameAction<TutorialGameAction>())
        return;
    auto action = std::make_shared<TutorialGameAction>();
    // The queue shares ownership of the action, which can therefore outlive the manager; the
    // captured this is used only while alive_ still exists.
    const std::weak_ptr<bool> alive = alive_;
    // Held weakly because the action owns the event and the event owns this listener: a shared
    // pointer here would be a cycle that keeps the action from being freed.
    const std::weak_ptr<TutorialGameAction> self = action;
    action->StartEvent.Add([this, alive, self, tutorial, context] {
        if (alive.lock())
            StartRun(tutorial, context, self.lock());
    });
    gameActionQueue->EnqueueGameAction(action);
}

// Skips CanTutorialBeTriggered, so completion and requirements do not hold it back, but it still
// waits its turn in the queue and is dropped when a tutorial action is already there.
void TutorialManager::ForceStartTutorial(const TutorialDescription* tutorial) {
    if (tutorial)
        QueueTutorial(tutorial, nullptr);
}

void TutorialManager::StartTutorial(const TutorialDescription* tutorial, IRequirementContext* context) {
    StartRun(tutorial, context, nullptr);
}

void TutorialManager::StartRun(const TutorialDescription* tutorial, IRequirementContext* context,
                               std::shared_ptr<TutorialGameAction> action) {
    if (!tutorial) {
        // The action is already current at this point; ending it keeps a run with nothing to do
        // from holding the queue.
        if (action)
            action->End();
        return;
    }
    auto run = std::make_shared<Run>();
    run->tutorial = tutorial;
    run->context = context;
    run->action = std::move(action);
    // Listed before the script is made, so that a FinishTutorial called during the making finds
    // this run through LatestRunOf and tears down its batch and action.
    runs_.push_back(run);
    currentTutorial = tutorial;
    currentContext = context;
    if (!tutorial->preventBatching && validationService) {
        // This run is already listed but its flag is still false, so it does not count itself.
        // With a batched queued run going, a hint run finds one batched run, skips StartBatch and
        // only joins.
        if (!AnyBatchedRun())
            validationService->StartBatch();
        run->batched = true;
    }
    TutorialScriptManager* script = nullptr;
    bool failed = !serviceLocator;
    try {
        if (serviceLocator)
            script = tutorial->CreateTutorialScriptManager(*this, *serviceLocator);
    } catch (const std::exception& error) {
        engine::Log::Error("Tutorial " + std::to_string(tutorial->Id()) + ": " + error.what(), kLogTag);
        failed = true;
    }
    if (!script) {
        // A tutorial without a script completed itself inside the call above.
        if (failed || tutorial->hasScript())
            UndoStart(run);
        return;
    }
    run->script = script;
    currentTutorialScript_ = script;
    // The listener does not keep the run alive: once the run is forgotten and released, a late
    // finish finds nothing and returns.
    const std::weak_ptr<Run> weakRun = run;
    run->finishedListener = script->finishedEvent.Add([this, weakRun] {
        const std::shared_ptr<Run> finished = weakRun.lock();
        if (!finished)
            return;
        // The listener is taken off before the run is finished, so a script that raises the event
        // again does not complete the run twice.
        if (TutorialScriptManager* own = finished->script.Get())
            own->finishedEvent.Remove(finished->finishedListener);
        FinishRun(finished);
    });
}

// Takes back what StartRun did before the script was needed. Nothing is recorded,
// CompletedTutorialEvent is not raised and no successor is tried; ending the action lets the queue
// go on.
void TutorialManager::UndoStart(const std::shared_ptr<Run>& run) {
    engine::Log::Error(
        "Tutorial " + std::to_string(run->tutorial->Id()) + " did not start: its script could not be made.",
        kLogTag);
    Forget(run);
    EndBatchOf(*run);
    EndActionOf(*run);
    NameLatestRun();
}

void TutorialManager::InterruptTutorial() {
    if (TutorialScriptManager* script = currentTutorialScript_.Get())
        script->CompleteTutorial();
}

void TutorialManager::InterruptTutorial(const TutorialDescription* tutorial) {
    if (const std::shared_ptr<Run> run = LatestRunOf(tutorial))
        if (TutorialScriptManager* script = run->script.Get())
            script->CompleteTutorial();
}

void TutorialManager::FinishTutorial(const TutorialDescription* tutorial) {
    if (!tutorial)
        return;
    std::shared_ptr<Run> run = LatestRunOf(tutorial);
    if (!run) {
        // Finished with no run of its own (nothing to tear down but the completion itself).
        run = std::make_shared<Run>();
        run->tutorial = tutorial;
        // Only used for the successor's requirements; with no script, action or batch flag, the
        // teardown steps skip this run.
        run->context = currentContext;
    }
    FinishRun(run);
}

// Hands the run itself to both callbacks, so the teardown concerns this run even if another has
// become the latest in the meantime. Without a validation service nothing is recorded or torn
// down.
void TutorialManager::FinishRun(const std::shared_ptr<Run>& run) {
    if (!validationService)
        return;
    const std::weak_ptr<bool> alive = alive_;
    auto& command = validationService->GetCommand<CompleteTutorialCommand>();
    command.Run(
        run->tutorial, tutorialStateItem.get(),
        [this, alive, run](const TutorialDescription*) {
            if (!alive.lock())
                return;
            // The first completion made the state item.
            if (!tutorialStateItem && localUser_)
                tutorialStateItem = localUser_->FindItem<TutorialStateItem>();
            OnCompleteTutorialSuccess(run);
        },
        [this, alive, run, &command](const TutorialDescription* tutorial) {
            // Refused because the tutorial is already recorded (a repeatable one done again): the
            // run is over all the same, with no second id and no second rewards.
            const TutorialStateItem* state = command.tutorialStateItem;
            if (alive.lock() && state && state->IsCompleted(*tutorial))
                OnCompleteTutorialSuccess(run);
        });
}

// The order matters. The completion is already recorded, so it is still inside the batch that
// EndBatchOf may close. The action ends before the successor is tried, because QueueTutorial
// declines while a tutorial action is on the queue. When a successor is found, the current
// references are left as they are; otherwise they fall back to the latest run still listed.
void TutorialManager::OnCompleteTutorialSuccess(const std::shared_ptr<Run>& run) {
    const TutorialDescription* tutorial = run->tutorial;
    Forget(run);
    EndBatchOf(*run);
    if (TutorialScriptManager* script = run->script.Get())
        script->CleanUp();
    EndActionOf(*run);
    CompletedTutorialEvent.Invoke(*tutorial);
    if (TryTriggerTutorial(tutorial->nextTutorial.get(), run->context))
        return;
    NameLatestRun();
}

void TutorialManager::EndBatchOf(Run& run) {
    if (!run.batched)
        return;
    // Cleared before the check, so the run does not count itself even if it is still listed, and a
    // second call does nothing. With two batched runs, the first to finish leaves the batch open
    // and the second ends it.
    run.batched = false;
    if (!AnyBatchedRun() && validationService)
        validationService->EndBatch();
}

void TutorialManager::EndActionOf(Run& run) {
    // Moved out first, so End is raised at most once for a run, even if a listener leads back
    // here.
    if (std::shared_ptr<TutorialGameAction> action = std::move(run.action))
        action->End();
}

void TutorialManager::Forget(const std::shared_ptr<Run>& run) {
    runs_.erase(std::remove(runs_.begin(), runs_.end(), run), runs_.end());
}

// Searches from the newest run back. Descriptions match by address or by id, so another object
// with the same id finds the run as well; null matches none, since a listed run has a tutorial.
std::shared_ptr<TutorialManager::Run> TutorialManager::LatestRunOf(
    const TutorialDescription* tutorial) const {
    for (auto it = runs_.rbegin(); it != runs_.rend(); ++it)
        if ((*it)->tutorial == tutorial || (tutorial && (*it)->tutorial->Id() == tutorial->Id()))
            return *it;
    return nullptr;
}

bool TutorialManager::IsRunning(const TutorialDescription* tutorial) const {
    return LatestRunOf(tutorial) != nullptr;
}

bool TutorialManager::AnyBatchedRun() const {
    return std::any_of(runs_.begin(), runs_.end(), [](const auto& run) { return run->batched; });
}

// With runs A and then B listed, B's end makes A current again, while A's end leaves B current.
void TutorialManager::NameLatestRun() {
    if (runs_.empty()) {
        currentTutorial = nullptr;
        currentContext = nullptr;
        currentTutorialScript_.Reset();
        return;
    }
    const Run& latest = *runs_.back();
    currentTutorial = latest.tutorial;
    currentContext = latest.context;
    currentTutorialScript_ = latest.script;
}

// The flag makes a second call harmless: the destructor calls this again after the shell has.
void TutorialManager::Destroy() {
    if (listening_ && mainController)
        mainController->UserReadyEvent().Remove(this, &TutorialManager::OnUserReady);
    listening_ = false;
}
