/*
 * Keeps a board button in step with the list of rewarded items waiting on that board. Receiving a
 * board, being enabled, a successful press and a new arrival all lead to Refresh, which either
 * displays the next waiting entry or hides the button and subscribes to additions. That
 * subscription lasts only until the first addition, so nothing is listened to while an entry is
 * up. A press runs the placing command, whose callbacks lead either back to Refresh or to the
 * board-full feedback. Callbacks hold a reference they test first, as the component may be gone by
 * then.
 */
#include "board/rewards/MergeableRewardsButton.h"

#include "board/commands/BoardFeatureCommands.h"
#include "board/model/BoardItem.h"
#include "board/model/RewardedMergeables.h"
#include "board/rewards/RewardedMergeableDisplay.h"
#include "board/views/BoardAnimatedMessage.h"
#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/commands/IValidationService.h"
#include "state/items/ItemDescription.h"

void MergeableRewardsButton::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    validationService_ = serviceLocator.GetServiceOrDefault<IValidationService>();
}

engine::GameObject* MergeableRewardsButton::button() const {
    engine::CanvasGroup* group = canvasGroup.Get();
    return group ? group->gameObject() : nullptr;
}

// StopListening has to come before the assignment: it unsubscribes only while boardItem is still
// the board listened to, and boardItem is what keeps that board alive. An inactive component skips
// the refresh, since OnEnable will do it.
void MergeableRewardsButton::SetObjectToConsume(std::shared_ptr<BoardItem> item) {
    if (item.get() != listenedBoard_)
        StopListening();
    boardItem = std::move(item);
    if (isActiveAndEnabled())
        Refresh(true);
}

void MergeableRewardsButton::OnEnable() {
    Refresh(false);
}

void MergeableRewardsButton::OnDestroy() {
    StopListening();
    if (failSequence)
        failSequence->Kill();
    failSequence.reset();
}

// Reads the list afresh each time, so it can be called after any change. The animate flag only
// decides between fading and switching at once.
void MergeableRewardsButton::Refresh(bool animate) {
    if (!boardItem) {
        Hide(animate);
        return;
    }
    std::shared_ptr<RewardedMergeable> next = boardItem->rewardedMergeables().GetNextMergeable();
    if (next) {
        rewardedMergeable = next;
        if (RewardedMergeableDisplay* shown = display.Get())
            shown->SetObjectToConsume(next);
        // With isShowing already set, only the displayed entry is updated and no new fade starts.
        if (!isShowing) {
            isShowing = true;
            Show(animate);
        }
        return;
    }
    ListenForAdditions();
    engine::GameObject* object = button();
    // The active check covers a button that was left active in the scene before isShowing was ever
    // set.
    if (isShowing || (object && object->activeSelf()))
        Hide(animate);
}

void MergeableRewardsButton::Show(bool animate) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group)
        return;
    // A fade still running on the group would otherwise go on changing alpha against the values
    // set below.
    engine::Tweens::Kill(group);
    group->gameObject()->SetActive(true);
    if (!animate) {
        group->alpha = 1;
        return;
    }
    group->alpha = 0;
    engine::Tw::Fade(group, 1, fadeDuration);
}

void MergeableRewardsButton::Hide(bool animate) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group)
        engine::Tweens::Kill(group);
    // An object that is inactive in the hierarchy has no visible fade, so the end state is applied
    // directly. Without a group, FinishHide only clears the flag.
    if (!animate || !group || !group->gameObject()->activeInHierarchy()) {
        FinishHide();
        return;
    }
    engine::Tw::Fade(group, 0, fadeDuration)->OnComplete([alive = engine::Ref<MergeableRewardsButton>(this)] {
        if (MergeableRewardsButton* live = alive.Get())
            live->FinishHide();
    });
}

void MergeableRewardsButton::FinishHide() {
    isShowing = false;
    if (engine::GameObject* object = button())
        object->SetActive(false);
}

void MergeableRewardsButton::ListenForAdditions() {
    // Being subscribed to this board already is enough; a second subscription would overwrite the
    // stored id, and the first could no longer be removed.
    if (!boardItem || listenedBoard_ == boardItem.get())
        return;
    StopListening();
    listenedBoard_ = boardItem.get();
    // The board item is kept alive by boardItem while this listens.
    addedSubscription_ = listenedBoard_->rewardedMergeables().MergeableAdded.Add(
        [alive = engine::Ref<MergeableRewardsButton>(this)] {
            MergeableRewardsButton* live = alive.Get();
            if (!live)
                return;
            // Unsubscribes before refreshing, because Refresh may subscribe again if nothing
            // waits, and that new subscription must survive. From here on only the local pointer
            // is used, not the capture, whose handler has just been removed.
            live->StopListening();
            live->Refresh(true);
        });
}

// Compares addresses before touching the board: listenedBoard_ does not own it, so it is
// dereferenced only when boardItem holds the same one.
void MergeableRewardsButton::StopListening() {
    if (listenedBoard_ && boardItem.get() == listenedBoard_)
        listenedBoard_->rewardedMergeables().MergeableAdded.Remove(addedSubscription_);
    listenedBoard_ = nullptr;
    addedSubscription_ = 0;
}

void MergeableRewardsButton::OnApplyMergeableReward() {
    if (!boardItem || !rewardedMergeable || !rewardedMergeable->itemDescription)
        return;
    // Looked up on the first press and then kept; a command that was assigned beforehand is used
    // as it is.
    if (!applyMergeableRewardCommand && validationService_)
        applyMergeableRewardCommand = &validationService_->GetCommand<ApplyMergeableRewardToBoardCommand>();
    if (!applyMergeableRewardCommand)
        return;
    const Board& board = boardItem->board();
    // Integer division picks the middle: 3 by 3 gives slot (1, 1), and 2 by 2 also gives (1, 1),
    // the far side of the centre.
    Slot* middle = board.GetSlot(board.columns() / 2, board.rows() / 2);
    const engine::Ref<MergeableRewardsButton> alive(this);
    applyMergeableRewardCommand->Run(
        middle, {rewardedMergeable->itemDescription->Id()}, -1,
        [alive](const std::vector<Slot*>&) {
            if (MergeableRewardsButton* live = alive.Get())
                live->Refresh(true);
        },
        [alive] {
            if (MergeableRewardsButton* live = alive.Get())
                live->PlayBoardFullFeedback();
        });
}

void MergeableRewardsButton::PlayBoardFullFeedback() {
    // The cooldown is part of the sequence, so presses during it are ignored as well.
    if (failSequence && failSequence->IsPlaying())
        return;
    engine::Transform* target = rewardButtonTransform.Get();
    if (!target)
        return;
    if (engine::Animation* idle = rewardAnimation.Get())
        idle->Stop();
    auto sequence = engine::Tweens::Sequence();
    sequence->Append(engine::Tw::Scale(target, boardFullScaleValue, boardFullScaleDuration));
    sequence->Join(engine::Tw::ShakeRotation(target, boardFullShakeDuration, {0, 0, boardFullShakeStrength},
                                             10, boardFullShakeRandomness, false));
    // Places the scale back so that it ends together with the shake. With the default durations it
    // starts at 0.5 - 0.15 = 0.35 s and ends at 0.5 s, and the cooldown then runs to 1.0 s. The
    // shake must last at least as long as the scale, or this position turns negative.
    sequence->Insert(boardFullShakeDuration - boardFullScaleDuration,
                     engine::Tw::Scale(target, 1.0f, boardFullScaleDuration));
    sequence->AppendInterval(boardFullTweenCooldown);
    // Runs after the cooldown, so the idle animation stopped above rests for the whole feedback.
    sequence->OnComplete([idle = rewardAnimation] {
        if (engine::Animation* animation = idle.Get())
            animation->Play();
    });
    sequence->SetLink(this);
    failSequence = sequence;
    if (BoardAnimatedMessage* message = boardAnimatedMessage.Get())
        message->Show();
}
