/*
 * Gives a rewardlet its start position and target when the component is enabled, looking both up
 * by tag through the manager that AssignServices stored. Without a manager, the start stays at the
 * component's own position and the target stays null.
 */
#include "meta/rewardlets/UITagRewardletInitializer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/rewardlets/Rewardlet.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"

void UITagRewardletInitializer::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    tagManager = serviceLocator.GetServiceOrDefault<Halvorn::UI::UITagManager>();
}

void UITagRewardletInitializer::OnEnable() {
    if (!rewardlet)
        return;
    // Stays in force when startTag is empty or finds nothing.
    engine::Vector3 start = transform()->position();
    engine::Transform* target = nullptr;
    if (tagManager) {
        if (!startTag.empty())
            if (Halvorn::UI::UITag* tag = tagManager->FindUITag(startTag, false))
                start = tag->transform()->position();
        if (!endTag.empty())
            if (Halvorn::UI::UITag* tag = tagManager->FindUITag(endTag, false))
                target = tag->transform();
    }
    rewardlet->Initialize(start, target);
}
