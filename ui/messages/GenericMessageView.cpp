/*
 * Shows a message, waits for its animation and then asks the view to close. A message given to an
 * inactive view is kept as pending, and OnEnable plays it. The callback can be reached from both
 * OnClose and OnDestroy, and RunCompletedCallback makes sure it runs once.
 */
#include "ui/messages/GenericMessageView.h"

#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceLocator.h"
#include "ui/animation/AnimationUtils.h"

void GenericMessageView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    View::AssignServices(serviceLocator);
    localization_ = serviceLocator.GetService<Halvorn::I18n::ILocalization>();
}

void GenericMessageView::ShowMessage(const std::string& messageId, std::function<void()> completedCallback) {
    completedCallback_ = std::move(completedCallback);
    if (engine::TextGraphic* text = label.Get())
        text->SetText(localization_ ? localization_->Get(messageId) : messageId);
    if (gameObject()->activeInHierarchy())
        Play();
    else
        pendingPlay_ = true;
}

void GenericMessageView::OnEnable() {
    View::OnEnable();
    if (pendingPlay_)
        Play();
}

void GenericMessageView::Play() {
    pendingPlay_ = false;
    if (engine::Animation* animation = showAnimation.Get()) {
        animation->Rewind();
        animation->Play();
    }
    // Ends the wait started for an earlier message, so that one wait is left to close the view.
    StopAllRoutines();
    StartRoutine(CloseWhenShown());
}

engine::Routine GenericMessageView::CloseWhenShown() {
    co_yield AnimationUtils::WaitForAnimationToStop(showAnimation);
    Close();
}

void GenericMessageView::OnClose() {
    View::OnClose();
    // A close can be held back, and then the callback stays for a later one.
    if (isDestroying())
        RunCompletedCallback();
}

void GenericMessageView::OnDestroy() {
    // ForceClose and the end of the scene go without OnClose.
    RunCompletedCallback();
    View::OnDestroy();
}

void GenericMessageView::RunCompletedCallback() {
    // Emptied before the call, so a callback that shows another message can store a new one
    // without losing it.
    std::function<void()> callback = std::move(completedCallback_);
    completedCallback_ = nullptr;
    if (callback)
        callback();
}
