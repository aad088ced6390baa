#pragma once

#include <algorithm>
#include <string>

#include "engine/render/Color.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class TextGraphic;

// A one-line text entry. A click focuses it; while focused it takes the
// frame's typed text (filtered by its content type, up to characterLimit
// code points), Backspace removes the last character, Return submits and
// ends editing, Escape ends editing. The text graphic shows the text and the
// placeholder shows while it is empty. While focused a blinking caret shows
// at the end of the text, and a selection (SelectAll, or from a position to
// the end) shows highlighted; typing or Backspace replaces the selection.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress };

    InputField() { receivesFrameCalls_ = true; }
    InputField(const InputField& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<InputField>(*this); }
    void RemapReferences(const CloneMap& map) override;

    Ref<TextGraphic> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    // 0 means no limit.
    int characterLimit = 0;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // The caret stands at the end of the text; the selection runs from
    // selectionStart() (in code points) to the end, empty when they meet.
    int caretPosition() const;
    int selectionStart() const { return selectionStart_ < 0 ? caretPosition() : selectionStart_; }
    bool hasSelection() const { return selectionStart() < caretPosition(); }
    void SelectAll() { selectionStart_ = 0; }
    void SelectFrom(int position) { selectionStart_ = std::max(0, position); }
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor{0.66f, 0.81f, 1, 0.75f};
    float caretWidth = 2;
    // Blinks per second (0: always shown).
    float caretBlinkRate = 0.85f;
    // Whether the caret is in the visible part of its blink now.
    bool CaretVisible() const;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void OnDeselect() override { DeactivateInputField(); }
    void Update() override;
    void OnDisable() override { focused_ = false; }

  private:
    // The typed text this field's content type and limit let in.
    std::string Filter(const std::string& typed, const std::string& current) const;
    void Set(std::string text, bool notify);
    void Refresh();
    void EnsureCaret();
    std::string text_;
    bool focused_ = false;
    int selectionStart_ = -1;
    double focusTime_ = 0;
    // The frame editing ended in: the same Return must not submit-and-refocus.
    int endedFrame_ = -1;
};

}  // namespace engine
