/*
 * Runs a view's show, hide and close steps on top of the menu base. A hide or close first turns
 * interaction off, then asks the behaviours on the view and its active children, and reaches the
 * base only if none refuses. The base's deactivation raises Hidden through OnDisable, so its
 * listeners run inside the hide.
 */
#include "ui/views/View.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/locator/IServiceLocator.h"
#include "ui/views/ViewBehaviours.h"
#include "ui/views/ViewCanvasSyncer.h"
#include "ui/views/ViewManager.h"

ViewCanvasSyncer* View::canvasSyncer() {
    if (!canvasSyncer_)
        canvasSyncer_ = GetComponent<ViewCanvasSyncer>();
    return canvasSyncer_.Get();
}

void View::FindCanvas() {
    // The flag records the search because a root may have no canvas; testing the group as well
    // gets a destroyed group replaced.
    if (canvasFound_ && canvasGroup_)
        return;
    canvasFound_ = true;
    canvas_ = GetComponent<engine::Canvas>();
    canvasGroup_ = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
}

engine::Canvas* View::canvas() {
    FindCanvas();
    return canvas_.Get();
}

engine::CanvasGroup* View::canvasGroup() {
    FindCanvas();
    return canvasGroup_.Get();
}

bool View::interactable() {
    return canvasGroup()->interactable;
}

void View::SetInteractable(bool value) {
    canvasGroup()->interactable = value;
}

void View::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    serviceLocator_ = &serviceLocator;
    viewManager_ = serviceLocator.GetService<ViewManager>();
}

void View::ForceClose() {
    // Set first, so a later Close stops at the check in OnClose and raises no Closed.
    destroying_ = true;
    MenuBase::OnClose();
}

void View::Back() {
    if (viewManager_)
        viewManager_->Back(*this);
    else
        MenuBase::Back(true);
}

void View::Awake() {
    // The canvas and its group come first: a template that hides on creation
    // goes through OnHide, which needs the group.
    FindCanvas();
    if (engine::Canvas* found = canvas_.Get())
        found->worldCamera = engine::Camera::main();
    MenuBase::Awake();
}

void View::OnEnable() {
    MenuBase::OnEnable();
    canvasGroup()->interactable = true;
}

void View::OnDisable() {
    MenuBase::OnDisable();
    Hidden.Invoke(this);
}

void View::OnShow() {
    MenuBase::OnShow();
    Shown.Invoke(this);
}

void View::OnHide() {
    canvasGroup()->interactable = false;
    // Stays set while a behaviour holds the hide back; the view manager reads it to avoid asking
    // twice.
    isHiding_ = true;
    bool mayHide = true;
    // The call stands before mayHide, so each behaviour is asked even after an earlier one
    // refused.
    for (IViewHidingBehaviour* behaviour : GetComponentsInChildren<IViewHidingBehaviour>(false))
        mayHide = behaviour->OnHiding(*this) && mayHide;
    if (!mayHide)
        return;
    MenuBase::OnHide();
    isHiding_ = false;
}

void View::OnClose() {
    if (destroying_)
        return;
    canvasGroup()->interactable = false;
    bool mayClose = true;
    for (IViewClosingBehaviour* behaviour : GetComponentsInChildren<IViewClosingBehaviour>(false))
        mayClose = behaviour->OnClosing(*this) && mayClose;
    if (!mayClose)
        return;
    // Set before Closed is raised, so a handler that closes the view again returns at the check
    // above.
    destroying_ = true;
    Closed.Invoke(this);
    MenuBase::OnClose();
}
