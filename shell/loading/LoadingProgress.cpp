#include "shell/loading/LoadingProgress.h"

#include <algorithm>

#include "foundation/util/Exceptions.h"

LoadingProgress::~LoadingProgress() {
    for (const auto& task : tasks_) StopListening(*task);
}

void LoadingProgress::AddTask(std::shared_ptr<LoadingProgressTask> task) {
    if (!task)
        throw Halvorn::ArgumentNullException("task");
    task->CompletedEvent.Add(this, &LoadingProgress::OnTaskCompletedEvent);
    tasks_.push_back(std::move(task));
}

void LoadingProgress::SetBaseProgress(float value) {
    baseProgress_ = value;
    for (const auto& task : tasks_) StopListening(*task);
    tasks_.clear();
}

float LoadingProgress::GetProgress() const {
    float progress = baseProgress_;
    for (const auto& task : tasks_)
        progress += std::max(task->GetProgress(), task->GetMinProgress()) * task->totalProgress;
    return progress;
}

void LoadingProgress::OnTaskCompletedEvent(LoadingProgressTask& task) {
    const auto it = std::find_if(tasks_.begin(), tasks_.end(),
                                 [&task](const auto& running) { return running.get() == &task; });
    // Only a running task counts: a task that completes a second time (the
    // content manager reports every later load too) must not add its weight again.
    if (it == tasks_.end())
        return;
    baseProgress_ += task.totalProgress;
    StopListening(task);
    // Kept, not released: the task is in the middle of raising its own event.
    completed_.push_back(std::move(*it));
    tasks_.erase(it);
}

void LoadingProgress::StopListening(LoadingProgressTask& task) {
    task.CompletedEvent.Remove(this, &LoadingProgress::OnTaskCompletedEvent);
}
