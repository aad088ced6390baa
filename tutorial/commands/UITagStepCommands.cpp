/*
 * Applies one tutorial setting to one tag per call: a handler starts from the tag's game object,
 * finds the component it needs there or, for the renderer, among its children, and writes its
 * command's own field to it.
 */
#include "tutorial/commands/UITagStepCommands.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "tutorial/commands/ILockable.h"
#include "ui/tags/UITag.h"

void SetInteractiveUITagStepCommand::HandleUITag(Halvorn::UI::UITag& tag) {
    if (auto* selectable = tag.gameObject()->GetComponent<engine::Selectable>())
        selectable->SetInteractable(interactable);
}

void SetLockedUITagStepCommand::HandleUITag(Halvorn::UI::UITag& tag) {
    auto* lockable = tag.gameObject()->GetComponent<ILockable>();
    if (!lockable)
        return;
    if (locked)
        lockable->Lock();
    else
        lockable->Unlock();
}

void SetSortingOrderUITagStepCommand::HandleUITag(Halvorn::UI::UITag& tag) {
    if (auto* renderer = tag.gameObject()->GetComponentInChildren<engine::Renderer>(true))
        renderer->sortingOrder = sortingOrder;
}

void SetVisibleUITagStepCommand::HandleUITag(Halvorn::UI::UITag& tag) {
    // Needs no component, so this one acts on whatever tag it is handed.
    tag.gameObject()->SetActive(isVisible);
}
