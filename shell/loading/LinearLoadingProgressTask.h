#pragma once

#include "shell/loading/LoadingProgressTask.h"

// A step that reports nothing: only the minimum rate moves it, and it never
// completes by itself.
class LinearLoadingProgressTask : public LoadingProgressTask {
  public:
    LinearLoadingProgressTask(float totalProgress, float minProgressRate,
                              const Halvorn::Time::IGameTimeService& gameTime)
        : LoadingProgressTask(totalProgress, minProgressRate, gameTime) {}

    float GetProgress() const override { return 0; }
};
