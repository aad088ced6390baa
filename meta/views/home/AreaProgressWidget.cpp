/*
 * Drives the active area's progress bar in two steps. OnEnable sets the seen share directly, and
 * UpdateProgressBar later animates from there to the area's full progress. A missing bar,
 * controller or active area leaves the bar untouched.
 */
#include "meta/views/home/AreaProgressWidget.h"

#include "foundation/locator/IServiceLocator.h"
#include "meta/areas/AreaController.h"
#include "state/meta_api/AreaItems.h"
#include "ui/widgets/ProgressBar.h"

namespace {

// Complete and seen tasks over the whole task tree; an empty tree reads as full.
float SeenProgress(const AreaItem& area) {
    const auto& all = area.itemDescription()->allTasks();
    // Also keeps the division below from dividing by zero.
    if (all.empty())
        return 1;
    int seen = 0;
    for (const AreaItem::TaskPtr& task : area.tasks)
        if (task && task->isComplete && task->completeSeen)
            ++seen;
    // The total comes from the description, so tasks the area does not hold yet still weigh in.
    // With 3 seen of 4 this gives 0.75, where integer division would give 0.
    return static_cast<float>(seen) / static_cast<float>(all.size());
}

}  // namespace

void AreaProgressWidget::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    areaController_ = serviceLocator.GetService<AreaController>();
}

void AreaProgressWidget::OnEnable() {
    ProgressBar* bar = progressBar.Get();
    const auto area = areaController_ ? areaController_->activeArea() : nullptr;
    if (bar && area)
        bar->SetProgress(SeenProgress(*area));
}

void AreaProgressWidget::UpdateProgressBar() {
    ProgressBar* bar = progressBar.Get();
    const auto area = areaController_ ? areaController_->activeArea() : nullptr;
    // The animation is started only on a bar that is active and enabled.
    if (bar && area && bar->isActiveAndEnabled())
        bar->SetProgressAsync(area->progress(), progressBarUpdateDuration);
}
