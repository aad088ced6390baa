/*
 * Opens one tooltip at a time and follows its onHide event, so a tooltip that closes itself also
 * clears the manager. The object's active state switches Update, and with it the watch for
 * touches, on and off.
 */
#include "ui/tooltips/TooltipManager.h"

#include "engine/scene/GameObject.h"
#include "foundation/sceneutil/SceneObjectUtils.h"
#include "ui/tooltips/Tooltip.h"

void TooltipManager::Awake() {
    gameObject()->SetActive(false);
}

void TooltipManager::OnDestroy() {
    Forget();
}

void TooltipManager::Activate(Tooltip& tooltip) {
    if (activeTooltip_.Get() == &tooltip)
        return;
    if (Tooltip* open = activeTooltip_.Get())
        open->Hide();
    // Must follow the Hide above: that runs OnActiveTooltipHide, which switches this object off
    // and forgets the old tooltip.
    gameObject()->SetActive(true);
    activeTooltip_ = &tooltip;
    hideSubscription_ = tooltip.onHide.Add([this] { OnActiveTooltipHide(); });
    tooltip.Show();
    // A tooltip under an inactive parent cannot show: nothing is open, so
    // the next tap on it must be able to try again.
    if (!tooltip.isShowing())
        OnActiveTooltipHide();
}

void TooltipManager::Deactivate() {
    if (Tooltip* open = activeTooltip_.Get())
        open->Hide();
}

void TooltipManager::Update() {
    if (!pointerDown_ && InputUtils::IsAnyPointerDown()) {
        pointerDown_ = true;
        Deactivate();
    }
    if (pointerDown_ && InputUtils::IsAnyPointerUp())
        gameObject()->SetActive(false);
}

// The handler is removed while the reference still leads to the tooltip; resetting first would
// leave it subscribed.
void TooltipManager::Forget() {
    if (Tooltip* open = activeTooltip_.Get())
        open->onHide.Remove(hideSubscription_);
    hideSubscription_ = 0;
    activeTooltip_.Reset();
}

void TooltipManager::OnActiveTooltipHide() {
    gameObject()->SetActive(false);
    Forget();
}
