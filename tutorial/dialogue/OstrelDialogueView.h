#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/locator/IServiceConsumer.h"
#include "tutorial/dialogue/DialogueView.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine
namespace Halvorn::I18n {
class ILocalization;
}
class CharacterDialogueEntry;
class RevealText;

// The game's dialogue overlay: the characters on stage with the speaker's name, and the
// step's text revealed letter by letter. A tap while the text is still appearing shows it
// whole; the next tap moves on. The arrow that invites the tap shows once the text is whole,
// and only while the overlay takes taps.
class OstrelDialogueView : public DialogueView, public Halvorn::IServiceConsumer {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<RevealText> revealText;
    // The character places, in the order of a step's cast.
    std::vector<engine::Ref<CharacterDialogueEntry>> characterEntries;
    engine::Ref<engine::GameObject> arrow;

    // Whether the overlay takes taps; one that does not lets them through to what is below.
    bool interactable() const override;
    void interactable(bool value) override;
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override;
    void OnDisable() override;
    void SetDialogueStep(const DialogueStep& step) override;
    void SetText(const std::string& text) override;
    // The overlay's tap.
    void Next() override;

  private:
    void OnCompleteReveal();
    void ShowArrow(bool show);

    Halvorn::I18n::ILocalization* localization_ = nullptr;
    bool listening_ = false;
};
