#pragma once

#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class TextGraphic;

// A one-line text entry. A click focuses it; while focused it takes the
// frame's typed text (filtered by its content type, up to characterLimit
// code points), Backspace removes the last character, Return submits and
// ends editing, Escape ends editing. The text graphic shows the text and the
// placeholder shows while it is empty.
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
    std::string Filter(const std::string& typed) const;
    void Set(std::string text, bool notify);
    void Refresh();
    std::string text_;
    bool focused_ = false;
    // The frame editing ended in: the same Return must not submit-and-refocus.
    int endedFrame_ = -1;
};

}  // namespace engine
