/*
 * Supplies the time-based minimum and the completion signal that the loading steps share, counted
 * from the game time read once at construction.
 */
#include "shell/loading/LoadingProgressTask.h"

#include <algorithm>

#include "foundation/time/IGameTimeService.h"

LoadingProgressTask::LoadingProgressTask(float totalProgress, float minProgressRate,
                                         const Halvorn::Time::IGameTimeService& gameTime)
    : totalProgress(totalProgress),
      minProgressRate(minProgressRate),
      startTime(gameTime.GameTime()),
      gameTime_(&gameTime) {}

float LoadingProgressTask::GetMinProgress() const {
    // At a rate of 0.1 this gives 0.5 after 5 seconds and stays at 1 from 10 seconds on.
    return std::min(1.0f, minProgressRate * static_cast<float>(gameTime_->GameTime() - startTime));
}

void LoadingProgressTask::OnCompleted() {
    CompletedEvent(*this);
}
