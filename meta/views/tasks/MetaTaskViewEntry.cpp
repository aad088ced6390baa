/*
 * Fills one task row from its description and adds the active area's progress to the row's
 * analytics events. SetTask stores the task, then writes its id, text, cost, icon and completion
 * state to the widgets, skipping those that are not set. OnEnable and OnDisable attach and detach
 * AddAreaProgress as a pair, so that repeated enabling does not stack up handlers.
 */
#include "meta/views/tasks/MetaTaskViewEntry.h"

#include <string>
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/utils/AssetReferenceExtensions.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/areas/AreaController.h"
#include "state/accounts/IAccountManager.h"
#include "state/analytics/AnalyticsEvent.h"
#include "state/costs/CostDescription.h"
#include "state/meta_api/AreaItems.h"
#include "state/user/LocalUser.h"
#include "ui/analytics/UIAnalyticsEventTrigger.h"
#include "ui/animation/AnimatorParameter.h"

const MetaTaskDescription* MetaTaskViewEntry::taskDescription() const {
    // Null both without a task and for a task without a description, so a non-null result also
    // proves that task_ is set; the end of SetTask relies on this.
    return task_ ? task_->description : nullptr;
}

void MetaTaskViewEntry::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    accountManager_ = serviceLocator.GetService<IAccountManager>();
    areaController_ = serviceLocator.GetService<AreaController>();
}

void MetaTaskViewEntry::OnEnable() {
    if (UIAnalyticsEventTrigger* trigger = analyticsEventTrigger.Get())
        trigger->onTriggered.Add(this, &MetaTaskViewEntry::AddAreaProgress);
}

void MetaTaskViewEntry::OnDisable() {
    if (UIAnalyticsEventTrigger* trigger = analyticsEventTrigger.Get())
        trigger->onTriggered.Remove(this, &MetaTaskViewEntry::AddAreaProgress);
}

void MetaTaskViewEntry::AddAreaProgress(AnalyticsEvent& analyticsEvent) {
    const AreaController* areas = areaController_.Get();
    // With no active area the event is left without the parameter, instead of reporting a progress
    // of zero.
    if (areas && areas->activeArea())
        analyticsEvent.AddParam(AnalyticsEventParameter::areaProgress, areas->activeArea()->progress());
}

void MetaTaskViewEntry::SetTask(std::shared_ptr<MetaTask> task) {
    task_ = std::move(task);
    const MetaTaskDescription* description = taskDescription();
    // At this point task_ has already been replaced, while the widgets keep what they showed.
    if (!description)
        return;
    if (UIAnalyticsEventTrigger* trigger = analyticsEventTrigger.Get())
        trigger->uiName(std::to_string(description->id));
    if (LocalizeTextBase* label = nameLabel.Get())
        label->value(description->description);
    if (engine::TextGraphic* label = costLabel.Get()) {
        LocalUser* user = accountManager_ ? accountManager_->localUserShared().get() : nullptr;
        // The label shows the first cost alone; a task without costs reads 0.
        const CostDescription* first = description->costs.first();
        label->SetText(std::to_string(first ? first->GetCount(user) : 0));
    }
    if (engine::Image* icon = iconImage.Get()) {
        if (description->iconReference.RuntimeKeyIsValid()) {
            try {
                Halvorn::AssetManagement::Utils::ImageExtensions::LoadSprite(*icon,
                                                                             description->iconReference);
            } catch (const std::exception&) {
                // A missing icon leaves the entry without a picture.
                icon->gameObject()->SetActive(false);
            }
        } else {
            // A reference without a valid key ends like a failed load: the icon's object is
            // hidden.
            icon->gameObject()->SetActive(false);
        }
    }
    // Written for both values, so an entry given an unfinished task after a complete one has the
    // parameter set back to false.
    if (AnimatorParameter* hide = hideAnimationParameter.Get())
        hide->SetBool(task_->isComplete);
}
