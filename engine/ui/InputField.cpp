#include "engine/ui/InputField.h"

#include "engine/core/Utf8.h"

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

InputField::InputField(const InputField& other)
    : Selectable(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      contentType(other.contentType),
      characterLimit(other.characterLimit),
      text_(other.text_) {
    receivesFrameCalls_ = true;
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    textComponent = map.Map(textComponent.Get());
    placeholder = map.Map(placeholder.Get());
}

std::string InputField::Filter(const std::string& typed) const {
    std::string out;
    std::string current = text_;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t len = Utf8::SequenceLength(static_cast<unsigned char>(typed[i]));
        const std::string piece = typed.substr(i, len);
        i += len;
        const char c = piece[0];
        if (c == '\n' || c == '\r' || c == '\t')
            continue;
        bool ok = true;
        switch (contentType) {
            case ContentType::IntegerNumber:
                ok = IsDigit(c) || (c == '-' && current.empty() && out.empty());
                break;
            case ContentType::DecimalNumber:
                ok = IsDigit(c) || (c == '-' && current.empty() && out.empty()) ||
                     (c == '.' && (current + out).find('.') == std::string::npos);
                break;
            case ContentType::Alphanumeric:
                ok = IsDigit(c) || IsLetter(c);
                break;
            default:
                break;
        }
        if (!ok)
            continue;
        if (characterLimit > 0 && CountCodePoints(current + out) >= characterLimit)
            break;
        out += piece;
    }
    return out;
}

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::Set(std::string text, bool notify) {
    if (characterLimit > 0) {
        while (CountCodePoints(text) > characterLimit) Utf8::PopBack(text);
    }
    if (text == text_)
        return;
    text_ = std::move(text);
    Refresh();
    if (notify)
        onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (TextGraphic* t = textComponent.Get())
        t->SetText(text_);
    if (Graphic* p = placeholder.Get())
        p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    focused_ = true;
    if (EventSystem* es = EventSystem::current())
        es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_)
        return;
    focused_ = false;
    endedFrame_ = Time::frameCount();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == InputButton::Left)
        ActivateInputField();
}

void InputField::OnSubmit() {
    if (!focused_ && endedFrame_ != Time::frameCount())
        ActivateInputField();
}

void InputField::Update() {
    if (!focused_)
        return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    std::string next = text_;
    if (Input::GetKeyDown(KeyCode::Backspace))
        Utf8::PopBack(next);
    next += Filter(Input::inputString());
    if (next != text_)
        SetText(next);
    if (Input::GetKeyDown(KeyCode::Return)) {
        onSubmit.Invoke(text_);
        DeactivateInputField();
    }
}

}  // namespace engine
