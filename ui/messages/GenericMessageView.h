#pragma once

#include <functional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "foundation/i18n/ILocalization.h"
#include "ui/views/View.h"

// Shows one localized message, plays its show animation and closes itself
// when the animation is over. A second message replaces the text and
// restarts the animation.
class GenericMessageView : public View {
  public:
    engine::Ref<engine::Animation> showAnimation;
    engine::Ref<engine::TextGraphic> label;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    // The callback replaces the one of an earlier message; it runs once,
    // when the view actually goes.
    void ShowMessage(const std::string& messageId, std::function<void()> completedCallback);

    void OnEnable() override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    void Play();
    void RunCompletedCallback();
    engine::Routine CloseWhenShown();

    std::function<void()> completedCallback_;
    engine::Ref<Halvorn::I18n::ILocalization> localization_;
    // A message given while the view waits inactive plays when it is shown.
    bool pendingPlay_ = false;
};
