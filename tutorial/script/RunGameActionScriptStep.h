#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "foundation/locator/IServiceLocator.h"
#include "shell/actions/GameActionQueue.h"
#include "tutorial/script/ScriptStep.h"

// Runs a queued game action of type T at once instead of waiting for the queue: the first
// waiting T, or else the first T added later. The action is taken out of the queue and started
// with the step's locator; the step finishes right after, or once the action has ended when
// waitForGameActionToComplete is set. A kind names its action type.
template <class T>
class RunGameActionScriptStep : public ScriptStep {
  public:
    Halvorn::IServiceLocator* serviceLocator = nullptr;
    GameActionQueue* gameActionQueue = nullptr;
    bool waitForGameActionToComplete = false;

    void AssignServices(Halvorn::IServiceLocator& locator) override {
        ScriptStep::AssignServices(locator);
        serviceLocator = &locator;
        gameActionQueue = locator.GetService<GameActionQueue>();
    }
    void StartScriptStep() override {
        ScriptStep::StartScriptStep();
        if (!isRunning() || !gameActionQueue)
            return;
        if (std::shared_ptr<T> queued = gameActionQueue->template FindQueuedGameAction<T>()) {
            RunGameAction(queued);
            return;
        }
        added_ = gameActionQueue->GameActionAdded.Add(
            [self = engine::Ref<RunGameActionScriptStep>(this)](const std::shared_ptr<IGameAction>& action) {
                if (RunGameActionScriptStep* step = self.Get())
                    step->OnGameActionAdded(action);
            });
    }
    virtual void RunGameAction(std::shared_ptr<T> action) {
        gameActionQueue->RemoveGameAction(*action);
        running_ = action;
        if (waitForGameActionToComplete)
            ended_ = action->EndEvent.Add([self = engine::Ref<RunGameActionScriptStep>(this)](IGameAction&) {
                if (RunGameActionScriptStep* step = self.Get())
                    step->OnGameActionEnded();
            });
        action->Start(*serviceLocator);
        if (!waitForGameActionToComplete)
            Finish();
    }

  private:
    void OnGameActionAdded(const std::shared_ptr<IGameAction>& action) {
        auto typed = std::dynamic_pointer_cast<T>(action);
        if (!typed || !isRunning())
            return;
        gameActionQueue->GameActionAdded.Remove(added_);
        added_ = 0;
        RunGameAction(typed);
    }
    void OnGameActionEnded() {
        if (std::shared_ptr<T> action = std::move(running_))
            action->EndEvent.Remove(ended_);
        ended_ = 0;
        Finish();
    }

    std::shared_ptr<T> running_;
    typename engine::Event<const std::shared_ptr<IGameAction>&>::Id added_ = 0;
    typename engine::Event<IGameAction&>::Id ended_ = 0;
};
