/*
 * Fills and places the tooltip of one area group. The texts are composed in OnEnable, so
 * areaGroupDescription has to be set before ShowTooltip, and changing it while the tooltip is
 * visible has no effect until the next enable. Without a group or its services the labels keep
 * their earlier text.
 */
#include "meta/views/town/TownViewEntryTooltip.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/i18n/ILocalization.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/areas/AreaGroupController.h"

void TownViewEntryTooltip::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    areaGroupController_ = serviceLocator.GetService<AreaGroupController>();
    localization_ = serviceLocator.GetService<Halvorn::I18n::ILocalization>();
}

void TownViewEntryTooltip::OnEnable() {
    const AreaGroupItemDescription* group = areaGroupDescription;
    if (!group || !areaGroupController_ || !localization_)
        return;
    std::string description;
    if (areaGroupController_->IsAreaGroupComplete(group->Id())) {
        description = localization_->Get(completedDescription);
    } else {
        const bool unlocked = areaGroupController_->IsAreaGroupUnlocked(group->Id());
        // The pair names the step that is still ahead. With groups A, B and C, an unlocked B gives
        // B as previous and C as next, while a locked B gives A as previous and B as next.
        const AreaGroupItemDescription* previous =
            unlocked ? group : areaGroupController_->GetPreviousAreaGroupDescription(*group);
        const AreaGroupItemDescription* next =
            unlocked ? areaGroupController_->GetNextAreaGroupDescription(*group) : group;
        // Without a group before (or after) there is no way to tell: the title stands alone.
        if (previous && next) {
            // Both tokens must be in place before the text that contains them is fetched in the
            // line after.
            localization_->SetReplacementToken("previous", previous->townName);
            localization_->SetReplacementToken("next", next->townName);
            description = localization_->GetWithReplacementTokens(uncompletedDescription);
        }
    }
    // Written even when empty, so that the description of an earlier group does not stay under the
    // new title.
    if (engine::TextGraphic* label = descriptionLabel.Get())
        label->SetText(description);
    if (engine::TextGraphic* label = titleLabel.Get())
        label->SetText(localization_->Get(group->townName));
}

void TownViewEntryTooltip::SetTarget(int, const engine::Transform& target) {
    if (engine::Transform* pivot = tooltipPivot.Get())
        pivot->SetPosition(target.position());
}

void TownViewEntryTooltip::ShowTooltip() {
    // Shown already (over another group): it is enabled again, so its texts follow the new group.
    if (gameObject()->activeSelf())
        gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

void TownViewEntryTooltip::HideTooltip() {
    gameObject()->SetActive(false);
}
