#pragma once

#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class RichTextLabel;
}

// Shows a label's text character by character at a speed a curve gives
// (characters added per frame as a function of the share already shown), and
// can be told to show it all at once.
class RevealText : public engine::Cloneable<RevealText> {
  public:
    RevealText() = default;
    // The copy keeps the speed curve; listeners are not copied, and it reveals nothing yet.
    RevealText(const RevealText& other) : Cloneable(other), textSpeedCurve(other.textSpeedCurve) {}

    engine::AnimationCurve textSpeedCurve;
    engine::Event<> startReveal;
    engine::Event<> completeReveal;
    engine::RichTextLabel* textComponent() const { return textComponent_.Get(); }

    void SetText(const std::string& value) { SetText(value, true); }
    // Stops a running reveal with completion, then shows the text: revealed
    // from no character when animated, at once (raising completeReveal) when not.
    void SetText(const std::string& value, bool animate);
    void SetTextWithoutAnimation(const std::string& value) { SetText(value, false); }
    // Fewer characters visible than the text's length (16-bit units, markup included).
    bool isRevealing() const;
    // When a reveal runs: shows everything, stops it and, when asked, raises completeReveal.
    void StopReveal(bool triggerComplete);
    void OnCompleteReveal() { completeReveal.Invoke(); }

    void Awake() override;

  private:
    engine::Routine RevealRoutine();

    engine::Ref<engine::RichTextLabel> textComponent_;
    engine::RoutineHandle revealRoutine_;
};
