/*
 * Builds the list of task entries for the active area and turns what the entries report into
 * validation commands and view events. Refresh, also run on every enable, drops the old entries
 * and walks the area's tasks in order, with ShouldSkipTask deciding which get an entry. A tap runs
 * the complete command, and the end of a completion animation removes that entry and runs the seen
 * command. The entry events are connected as each entry is built, so they end up in the private
 * handlers here.
 */
#include "meta/views/tasks/MetaTasksView.h"

#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "foundation/sceneutil/SceneObjectUtils.h"
#include "meta/areas/AreaController.h"
#include "meta/areas/MetaCommands.h"
#include "meta/views/tasks/MetaTaskViewEntry.h"
#include "state/commands/IValidationService.h"
#include "state/meta_api/AreaItems.h"

std::shared_ptr<AreaItem> MetaTasksView::currentArea() const {
    return areaController_ ? areaController_->activeArea() : nullptr;
}

void MetaTasksView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    View::AssignServices(serviceLocator);
    areaController_ = serviceLocator.GetService<AreaController>();
    auto* validation = serviceLocator.GetService<IValidationService>();
    completeTaskCommand_ = &validation->GetCommand<CompleteMetaTaskValidationCommand>();
    markTaskAsSeenCommand_ = &validation->GetCommand<MarkMetaTaskAsSeenValidationCommand>();
}

void MetaTasksView::OnEnable() {
    View::OnEnable();
    Refresh();
}

void MetaTasksView::Refresh() {
    if (engine::Transform* container = entriesContainer.Get())
        SceneObjectUtils::DestroyAllChildren(*container);
    // Cleared before the early return below, so without an area or services the list ends up
    // empty, and before the loop, because ShouldSkipTask counts what entries_ holds.
    entries_.clear();
    const std::shared_ptr<AreaItem> area = currentArea();
    if (!area || !serviceLocator())
        return;
    for (const std::shared_ptr<MetaTask>& task : area->tasks) {
        if (!task || ShouldSkipTask(*task))
            continue;
        auto* entry = ServiceLocatorExtensions::InstantiatePrefab<MetaTaskViewEntry>(
            *serviceLocator(), entryTemplate, entriesContainer.Get());
        if (!entry)
            continue;
        // Stored before the next task is looked at: the limit on incomplete tasks counts the
        // entries built so far.
        entries_.push_back(entry);
        entry->SetTask(task);
        if (task->isComplete) {
            entry->completeAnimationStartedEvent.Add(this, &MetaTasksView::OnCompletedAnimationStarted);
            entry->completeAnimationFinishedEvent.Add(this, &MetaTasksView::OnCompletedAnimationFinished);
        } else {
            entry->clickedEvent.Add(this, &MetaTasksView::OnEntryClicked);
        }
    }
}

bool MetaTasksView::ShouldSkipTask(const MetaTask& task) const {
    if (task.isComplete)
        return task.completeSeen;
    // Counts the incomplete tasks already listed. With a limit of 2 and tasks open, complete but
    // unseen, open, open, the first three get entries and the fourth finds a count of 2 and is
    // skipped. Completed entries do not use up the limit.
    int incomplete = 0;
    for (const engine::Ref<MetaTaskViewEntry>& entry : entries_)
        if (MetaTaskViewEntry* live = entry.Get(); live && live->task() && !live->task()->isComplete)
            ++incomplete;
    return incomplete >= maxNonCompleteTasksVisible;
}

void MetaTasksView::OnEntryClicked(MetaTaskViewEntry* entry) {
    if (entry && entry->taskDescription() && completeTaskCommand_)
        completeTaskCommand_->Run(*entry->taskDescription(), nullptr, nullptr);
}

void MetaTasksView::OnCompletedAnimationStarted(MetaTaskViewEntry*) {
    taskCompletedAnimationStartedEvent.Invoke();
}

void MetaTasksView::OnCompletedAnimationFinished(MetaTaskViewEntry* entry) {
    if (!entry)
        return;
    // Read while the entry still exists; the next line destroys its object.
    const MetaTaskDescription* description = entry->taskDescription();
    engine::Destroy(entry->gameObject());
    if (description && markTaskAsSeenCommand_)
        markTaskAsSeenCommand_->Run(*description, nullptr, nullptr);
    taskCompletedAnimationFinishedEvent.Invoke();
}
