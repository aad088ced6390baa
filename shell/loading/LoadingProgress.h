#pragma once

#include <memory>
#include <vector>

#include "shell/loading/LoadingProgressTask.h"

// The one value from 0 to 1 that the loading screen shows: the base progress
// of everything finished, which the launcher moves forward at fixed
// milestones, plus each running task's share. The value is not clamped. One
// progress serves one loading; the launcher makes a new one for each start.
class LoadingProgress {
  public:
    LoadingProgress() = default;
    ~LoadingProgress();
    LoadingProgress(const LoadingProgress&) = delete;
    LoadingProgress& operator=(const LoadingProgress&) = delete;

    // Appends the task and listens for its completion. Throws
    // ArgumentNullException ("task") for null.
    void AddTask(std::shared_ptr<LoadingProgressTask> task);
    // Sets the base and drops every running task: their shares are lost, and
    // their later completions change nothing.
    void SetBaseProgress(float value);
    // baseProgress + the sum over the running tasks of
    // max(own progress, minimum progress) x weight.
    float GetProgress() const;

    float baseProgress() const { return baseProgress_; }
    // The running tasks, in the order they were added.
    const std::vector<std::shared_ptr<LoadingProgressTask>>& tasks() const { return tasks_; }

  private:
    // A running task's weight moves into the base and the task leaves the list.
    void OnTaskCompletedEvent(LoadingProgressTask& task);
    void StopListening(LoadingProgressTask& task);

    float baseProgress_ = 0;
    std::vector<std::shared_ptr<LoadingProgressTask>> tasks_;
    std::vector<std::shared_ptr<LoadingProgressTask>> completed_;
};
