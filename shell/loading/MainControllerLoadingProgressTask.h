#pragma once

#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "shell/loading/LoadingProgressTask.h"
#include "state/services/UserManager.h"

// The step of loading the player: the user manager's progress, complete on the
// first user-ready event raised after the task was made. The start-up hands
// it the main controller's user-ready event.
class MainControllerLoadingProgressTask : public LoadingProgressTask {
  public:
    template <class... Args>
    MainControllerLoadingProgressTask(const IUserManager& userManager, engine::Event<Args...>& userReadyEvent,
                                      float totalProgress, float minProgressRate,
                                      const Halvorn::Time::IGameTimeService& gameTime)
        : LoadingProgressTask(totalProgress, minProgressRate, gameTime), userManager(userManager) {
        const auto id = userReadyEvent.Add([this](Args...) { OnUserReady(); });
        unsubscribe_ = [&userReadyEvent, id] { userReadyEvent.Remove(id); };
    }
    ~MainControllerLoadingProgressTask() override { StopListening(); }

    const IUserManager& userManager;

    float GetProgress() const override { return userManager.GetProgress(); }

  private:
    void OnUserReady() {
        StopListening();
        OnCompleted();
    }
    void StopListening() {
        if (auto unsubscribe = std::exchange(unsubscribe_, nullptr))
            unsubscribe();
    }

    std::function<void()> unsubscribe_;
};
