/*
 * Shows or hides the button by the number of affordable tasks in the active area. AssignServices
 * has to run before Awake, which subscribes to completed orders. Each completed order and each
 * enable leads to Refresh, which weighs the count against isShowing_ and calls Show or Hide. Show
 * fades the button in and starts a routine that builds the shake sequence; hiding ends in
 * FinishHide, which stops the shake and deactivates the object.
 */
#include "meta/views/home/GameViewTaskButton.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/areas/AreaController.h"
#include "meta/orders/CompleteOrderEventArgs.h"
#include "meta/views/home/AffordableTasks.h"
#include "state/accounts/IAccountManager.h"
#include "state/user/LocalUser.h"

void GameViewTaskButton::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    eventBus_ = serviceLocator.GetService<EventBus>();
    areaController_ = serviceLocator.GetService<AreaController>();
    accountManager_ = serviceLocator.GetService<IAccountManager>();
}

void GameViewTaskButton::Awake() {
    canvasGroup_ = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    // The flag keeps the subscription single and tells OnDestroy whether there is one to remove.
    if (eventBus_ && !listening_) {
        eventBus_->Subscribe<CompleteOrderEventArgs>(this, &GameViewTaskButton::OnCompleteOrder);
        listening_ = true;
    }
}

void GameViewTaskButton::OnEnable() {
    Refresh(false);
}

void GameViewTaskButton::OnDestroy() {
    // Set first, so a Refresh that still arrives during or after the teardown returns at once.
    destroyed_ = true;
    StopShake();
    if (engine::CanvasGroup* group = canvasGroup_.Get())
        engine::Tweens::Kill(group);
    if (eventBus_ && listening_)
        eventBus_->Unsubscribe<CompleteOrderEventArgs>(this, &GameViewTaskButton::OnCompleteOrder);
    listening_ = false;
}

int GameViewTaskButton::AffordableTaskCount() const {
    // A missing service, user or area counts as zero affordable tasks, which makes Refresh hide
    // the button.
    if (!areaController_ || !accountManager_)
        return 0;
    const auto area = areaController_->activeArea();
    LocalUser* user = accountManager_->localUserShared().get();
    return area && user ? AffordableTasks::Count(*area, *user) : 0;
}

void GameViewTaskButton::Refresh(bool animate) {
    if (destroyed_)
        return;
    if (AffordableTaskCount() > 0) {
        if (!isShowing_) {
            // Set before Show, because activating the object can run OnEnable, whose Refresh would
            // otherwise enter Show a second time.
            isShowing_ = true;
            Show(animate);
        }
    } else if (isShowing_ || isActiveAndEnabled()) {
        // The second condition covers a button that is active in the scene while isShowing_ is
        // still false, as at its first enable: it is hidden although it was never shown through
        // Show.
        Hide(animate);
    }
}

void GameViewTaskButton::Show(bool animate) {
    engine::CanvasGroup* group = canvasGroup_.Get();
    // Ends a fade still running on the group, so that two tweens do not drive its alpha at once.
    if (group)
        engine::Tweens::Kill(group);
    // Read before the activation below, which would make it true in every case.
    const bool wasActive = gameObject()->activeSelf();
    gameObject()->SetActive(true);
    if (group) {
        if (animate) {
            // A button coming back from hidden starts transparent, so it is seen fading in.
            if (!wasActive)
                group->alpha = 0;
            engine::Tw::Fade(group, 1, fadeDuration);
        } else {
            group->alpha = 1;
        }
    }
    // Drops the previous routine and sequence first, so repeated calls do not stack shakes.
    StopShake();
    if (isActiveAndEnabled())
        shakeRoutine_ = StartRoutine(ShakeRoutine());
}

engine::Routine GameViewTaskButton::ShakeRoutine() {
    // The sequence is created only after this wait, so until then StopShake has just the routine
    // to stop.
    co_yield engine::WaitForSeconds(shakeInitialDelay);
    auto sequence = engine::Tweens::Sequence();
    sequence->Append(engine::Tw::ShakeRotation(transform(), shakeDuration, {0, 0, shakeStrength}, 10,
                                               shakeRandomness, true));
    sequence->AppendInterval(shakeLoopCooldown);
    sequence->SetLoops(shakeLoopCount, engine::LoopType::Restart);
    // The target is the transform and not the canvas group, so killing the group's fade leaves the
    // shake to StopShake.
    sequence->SetTarget(transform());
    shakeSequence_ = sequence;
}

void GameViewTaskButton::StopShake() {
    // Both stages are handled: the routine may still be waiting out its delay, or the sequence it
    // made may already be playing.
    if (shakeRoutine_)
        StopRoutine(shakeRoutine_);
    shakeRoutine_ = {};
    if (shakeSequence_)
        shakeSequence_->Kill(true);
    shakeSequence_.reset();
}

void GameViewTaskButton::Hide(bool animate) {
    engine::CanvasGroup* group = canvasGroup_.Get();
    if (group)
        engine::Tweens::Kill(group);
    // With no group to fade, or on an object that is not active in the hierarchy, the button is
    // hidden at once even if animation was asked for.
    if (!animate || !group || !gameObject()->activeInHierarchy()) {
        FinishHide();
        return;
    }
    engine::Tw::Fade(group, 0, fadeDuration)
        ->OnComplete([this, alive = engine::Ref<GameViewTaskButton>(this)] {
            // The tween may outlive the button, so the reference is tested before this is touched.
            if (alive)
                FinishHide();
        });
}

void GameViewTaskButton::FinishHide() {
    isShowing_ = false;
    StopShake();
    gameObject()->SetActive(false);
}
