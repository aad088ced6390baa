#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/displays/IConsumer.h"

namespace engine {
class Animation;
class CanvasGroup;
class Transform;
}  // namespace engine
class ApplyMergeableRewardToBoardCommand;
class BoardAnimatedMessage;
class BoardItem;
class IValidationService;
class RewardedMergeable;
class RewardedMergeableDisplay;

// The board's button for the rewarded items waiting to be placed: it shows the first waiting
// kind and places one on the board, near the middle, at each press. It fades out once nothing
// waits and back in when a new reward arrives; on a full board it shakes (one feedback at a
// time, cooldown included). The button is the canvas group's object; this component sits above
// it and stays active, so the board loader always hands it the board.
class MergeableRewardsButton : public engine::Component,
                               public Halvorn::IServiceConsumer,
                               public IConsumer<std::shared_ptr<BoardItem>> {
  public:
    MergeableRewardsButton() { receivesFrameCalls_ = false; }

    engine::Ref<engine::CanvasGroup> canvasGroup;
    float fadeDuration = 1;
    engine::Ref<RewardedMergeableDisplay> display;
    engine::Ref<engine::Animation> rewardAnimation;
    engine::Ref<engine::Transform> rewardButtonTransform;
    // Optional.
    engine::Ref<BoardAnimatedMessage> boardAnimatedMessage;
    float boardFullScaleValue = 1.2f;
    float boardFullScaleDuration = 0.15f;
    float boardFullShakeDuration = 0.5f;
    float boardFullShakeStrength = 20;
    float boardFullShakeRandomness = 90;
    float boardFullTweenCooldown = 0.5f;

    ApplyMergeableRewardToBoardCommand* applyMergeableRewardCommand = nullptr;
    std::shared_ptr<BoardItem> boardItem;
    bool isShowing = false;
    std::shared_ptr<RewardedMergeable> rewardedMergeable;
    engine::Tween::Ptr failSequence;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    const std::shared_ptr<BoardItem>& objectToConsume() const override { return boardItem; }
    void SetObjectToConsume(std::shared_ptr<BoardItem> item) override;
    // The button's press.
    void OnApplyMergeableReward();

    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Refresh(bool animate);
    void Show(bool animate);
    void Hide(bool animate);
    void FinishHide();
    void PlayBoardFullFeedback();
    void ListenForAdditions();
    void StopListening();
    engine::GameObject* button() const;

    IValidationService* validationService_ = nullptr;
    BoardItem* listenedBoard_ = nullptr;
    engine::Event<>::Id addedSubscription_ = 0;
};
