/*
 * Adds a button above the board that shows a waiting rewarded item with a count and applies the
 * reward when clicked. Build creates the holder with its MergeableRewardsButton, then the button,
 * picture and count, and finally links them: the rewards component holds the display, which in
 * turn holds the item's description display and the count label. Add only enters Build in the
 * board template's list of parts.
 */
#include "content/board/MergeableRewardsPart.h"

#include "board/rewards/MergeableRewardsButton.h"
#include "board/rewards/RewardedMergeableDisplay.h"
#include "board/views/BoardAnimatedMessage.h"
#include "content/board/BoardGameViewTemplate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/items/ItemIconDisplays.h"
#include "ui/labels/CountLabel.h"
#include "ui/style/HouseStyle.h"
#include "ui/tags/UITag.h"
#include "ui/templates/ViewStyle.h"

namespace MergeableRewardsPart {
namespace {

using engine::UiNode;

constexpr float kButtonSize = BoardGameViewTemplate::kCornerButtonSize;
constexpr float kSpacing = BoardGameViewTemplate::kCornerButtonSpacing;

void Build(BoardGameViewTemplate::Parts& parts) {
    // Placed like the chest, but moved left by one button and one gap, so the two stand side by
    // side. Both take their size from kCornerButtonSize, which keeps them in line.
    UiNode holder = parts.board.Child("MergeableRewards");
    holder.Anchors({1, 1}, {1, 1})
        .Pivot({1, 0})
        .Size(kButtonSize, kButtonSize)
        .At(-(kButtonSize + kSpacing), 8);
    // Lives on the holder and not on the button, since the button is switched off at the end of
    // Build while the holder stays active.
    auto* rewards = holder.object()->AddComponent<MergeableRewardsButton>();
    rewards->fadeDuration = 0.4f;
    rewards->boardFullScaleValue = 1.2f;
    rewards->boardFullScaleDuration = 0.12f;
    rewards->boardFullShakeDuration = 0.45f;
    rewards->boardFullShakeStrength = 18;
    rewards->boardFullShakeRandomness = 90;
    rewards->boardFullTweenCooldown = 0.6f;

    UiNode button = ViewStyle::Button(holder, "RewardsButton", "");
    button.Stretch().OnClick(rewards, &MergeableRewardsButton::OnApplyMergeableReward);
    button.object()->AddComponent<Halvorn::UI::UITag>(std::vector<std::string>{"Board.RewardsButton"});
    rewards->canvasGroup = button.object()->AddComponent<engine::CanvasGroup>();
    rewards->rewardButtonTransform = button.object()->transform();

    UiNode picture = button.Child("Item").Stretch(14, 14, 14, 14);
    auto* description = picture.object()->AddComponent<ItemDescriptionDisplay>();
    auto* image = picture.object()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    picture.object()->AddComponent<SpriteItemComponentDescriptionDisplay>();
    UiNode count = ViewStyle::Label(button, "Count", "0", HouseStyle::TextRole::Number);
    count.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 36).At(0, 4);
    count.Get<engine::TextGraphic>()->color = HouseStyle::Palette::Cream;
    // Like the picture, the count ignores raycasts, so touches on it reach the button.
    count.Get<engine::TextGraphic>()->raycastTarget = false;
    auto* counter = count.object()->AddComponent<CountLabel>();
    counter->label = count.Get<engine::TextGraphic>();
    auto* display = button.object()->AddComponent<RewardedMergeableDisplay>();
    display->itemDescriptionDisplay = description;
    display->countLabel = counter;
    rewards->display = display;
    // The message is optional: on a board without that node the pointer is simply not set here.
    if (engine::GameObject* message = parts.board.object()->Find("BoardMessage"))
        rewards->boardAnimatedMessage = message->GetComponent<BoardAnimatedMessage>();
    // Shown by the button once something waits.
    button.object()->SetActive(false);
}

}  // namespace

void Add() {
    BoardGameViewTemplate::AddPart("MergeableRewards", &Build);
}

}  // namespace MergeableRewardsPart
