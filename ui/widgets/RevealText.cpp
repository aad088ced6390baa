#include "ui/widgets/RevealText.h"

#include <cmath>

#include "engine/ui/Text.h"

namespace {
// Shows every character, however long the text.
constexpr int kAllCharacters = 99999;
}  // namespace

void RevealText::Awake() {
    textComponent_ = gameObject()->GetComponent<engine::RichTextLabel>();
}

bool RevealText::isRevealing() const {
    const engine::RichTextLabel* label = textComponent_.Get();
    if (!label)
        return false;
    const int visible = label->maxVisibleCharacters < 0 ? kAllCharacters : label->maxVisibleCharacters;
    return visible < label->textLength();
}

void RevealText::SetText(const std::string& value, bool animate) {
    StopReveal(true);
    engine::RichTextLabel* label = textComponent_.Get();
    if (label)
        label->SetText(value);
    if (animate) {
        if (label)
            label->maxVisibleCharacters = 0;
        startReveal.Invoke();
        revealRoutine_ = StartRoutine(RevealRoutine());
    } else {
        completeReveal.Invoke();
    }
}

void RevealText::StopReveal(bool triggerComplete) {
    // A reveal that ended by itself holds no routine any more.
    if (!revealRoutine_.IsRunning()) {
        revealRoutine_ = {};
        return;
    }
    if (engine::RichTextLabel* label = textComponent_.Get())
        label->maxVisibleCharacters = kAllCharacters;
    StopRoutine(revealRoutine_);
    revealRoutine_ = {};
    if (triggerComplete)
        completeReveal.Invoke();
}

engine::Routine RevealText::RevealRoutine() {
    engine::Ref<engine::RichTextLabel> label = textComponent_;
    const int length = label ? label->textLength() : 0;
    float accumulator = 0;
    while (isRevealing()) {
        const float shown = length > 0 ? static_cast<float>(label->maxVisibleCharacters) / length : 1.0f;
        accumulator += textSpeedCurve.Evaluate(shown);
        label->maxVisibleCharacters = static_cast<int>(std::floor(accumulator));
        co_yield engine::NextFrame{};
    }
    // A reveal that ends by itself is over: a later SetText or StopReveal
    // must not report it complete a second time.
    revealRoutine_ = {};
    completeReveal.Invoke();
}
