/*
 * Plays a rising message that can be shown again while it still moves: each showing drops the
 * running tween and starts from the remembered position.
 */
#include "board/views/BoardAnimatedMessage.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

void BoardAnimatedMessage::Remember() {
    // Taken only once, since a later reading could catch the message part way up.
    if (remembered_)
        return;
    rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (rectTransform)
        originalAnchorPosition = rectTransform->anchoredPosition();
    remembered_ = true;
}

void BoardAnimatedMessage::Start() {
    Remember();
    Hide();
}

void BoardAnimatedMessage::Show() {
    Remember();
    // Left running, the earlier rise would hide the new message too soon.
    if (rise_ && rise_->IsActive())
        rise_->Kill(false);
    if (!rectTransform)
        return;
    rectTransform->SetAnchoredPosition(originalAnchorPosition);
    gameObject()->SetActive(true);
    rise_ =
        engine::Tw::AnchorPos(rectTransform, {originalAnchorPosition.x, animationEndPosY}, animationDuration);
    rise_->OnComplete([this] { Hide(); });
}

void BoardAnimatedMessage::Hide() {
    gameObject()->SetActive(false);
}

void BoardAnimatedMessage::OnDestroy() {
    if (rise_ && rise_->IsActive())
        rise_->Kill(false);
}
