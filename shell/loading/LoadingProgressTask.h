#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Halvorn::Time {
class IGameTimeService;
}

// One weighted step of the loading bar. It fills `totalProgress` of the whole
// value as its own progress goes from 0 to 1, and never less than
// `minProgressRate` per second of game time since it was made, so a step that
// reports nothing still moves the bar.
class LoadingProgressTask : public engine::Object {
  public:
    ~LoadingProgressTask() override = default;
    LoadingProgressTask(const LoadingProgressTask&) = delete;
    LoadingProgressTask& operator=(const LoadingProgressTask&) = delete;

    // Raised by OnCompleted, with the task.
    engine::Event<LoadingProgressTask&> CompletedEvent;

    // The task's weight: its share of the whole value.
    const float totalProgress;
    // The least progress per second of game time.
    const float minProgressRate;
    // Game time in seconds when the task was made.
    const double startTime;

    // The task's own progress, 0 to 1.
    virtual float GetProgress() const = 0;
    // min(1, minProgressRate x the game time since startTime).
    float GetMinProgress() const;
    void OnCompleted();

  protected:
    LoadingProgressTask(float totalProgress, float minProgressRate,
                        const Halvorn::Time::IGameTimeService& gameTime);

  private:
    const Halvorn::Time::IGameTimeService* gameTime_;
};
