/*
 * A single-line text field whose caret stays at the end of the text. While focused, Update turns
 * each frame's keys into a new string, Filter drops characters the content type refuses, and Set
 * stores the result, refreshes the text and placeholder and then notifies. Activating creates the
 * caret graphic on first use and selects the field in the event system; deactivating raises
 * onEndEdit. The caret graphic holds no editing state and reads the field each time it draws.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Utf8.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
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

// Draws the caret and the selection of its field over the field's text.
class InputFieldCaret : public Cloneable<InputFieldCaret, Graphic> {
  public:
    // The caret covers the text, so it must let clicks through to what lies below.
    InputFieldCaret() { raycastTarget = false; }
    Ref<InputField> field;
    Ref<TextGraphic> text;
    // Points a cloned caret at the cloned field and text instead of the originals.
    void RemapReferences(const CloneMap& map) override {
        field = map.Map(field.Get());
        text = map.Map(text.Get());
    }
    void Draw(const UiDrawContext& context, DrawList& out) const override;
};

void InputFieldCaret::Draw(const UiDrawContext& context, DrawList& out) const {
    const InputField* f = field.Get();
    const TextGraphic* t = text.Get();
    if (!f || !t || !f->isFocused() || !t->rectTransform())
        return;
    const Rect box = t->rectTransform()->rect();
    const TextLayout& layout = t->DrawnLayout();
    // Empty text has no line to take a height from, so an empty run in the same font is measured
    // instead.
    const float lineHeight =
        layout.lines.empty() || layout.lines[0].height <= 0
            ? Graphic::MeasureText(TextRun{"", {}, t->fontSize(), t->bold, t->italic, t->font()}).y
            : layout.lines[0].height;
    const float lineWidth = layout.lines.empty() ? 0 : layout.lines[0].width;
    // Alignment values run in rows of three from the top left: 5 is row 1, column 2, the middle
    // right.
    const int row = static_cast<int>(t->alignment) / 3;
    const int column = static_cast<int>(t->alignment) % 3;
    const float left = column == 0   ? box.xMin()
                       : column == 1 ? box.center().x - lineWidth / 2
                                     : box.xMax() - lineWidth;
    const float top = row == 0   ? box.yMax()
                      : row == 1 ? box.center().y + lineHeight / 2
                                 : box.yMin() + lineHeight;
    // The x position after a number of code points. It steps over whole UTF-8 sequences to find
    // the byte length, so a cut never falls inside a character, then measures that prefix.
    auto xAt = [&](int codePoints) {
        std::string prefix;
        const std::string& all = f->text();
        std::size_t bytes = 0;
        for (int i = 0; i < codePoints && bytes < all.size(); ++i)
            bytes += Utf8::SequenceLength(static_cast<unsigned char>(all[bytes]));
        prefix = all.substr(0, bytes);
        return left +
               Graphic::MeasureText(TextRun{prefix, {}, t->fontSize(), t->bold, t->italic, t->font()}).x;
    };
    auto quad = [&](const Rect& local, Color c) {
        DrawCommand command;
        command.kind = DrawCommand::Kind::Quad;
        const Vector2 a = LocalToScreen(context, local.min());
        const Vector2 b = LocalToScreen(context, local.max());
        command.rect =
            Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        command.color = c.WithAlpha(c.a * context.alpha);
        command.clip = context.clip;
        out.commands.push_back(std::move(command));
    };
    const float caretX = xAt(f->caretPosition());
    // A selection runs from its start to the caret, since it is the tail of the text.
    if (f->hasSelection()) {
        const float from = xAt(f->selectionStart());
        quad(Rect::MinMax(from, top - lineHeight, caretX, top), f->selectionColor);
    }
    if (f->CaretVisible())
        quad(Rect(caretX, top - lineHeight, f->caretWidth, lineHeight), f->caretColor);
}

}  // namespace

InputField::InputField(const InputField& other)
    : Selectable(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      contentType(other.contentType),
      characterLimit(other.characterLimit),
      text_(other.text_) {
    // Typing is handled in Update, so a copy needs the frame calls too.
    receivesFrameCalls_ = true;
}

// The copy constructor leaves both references on the original's objects; mapping moves them to the
// clones.
void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    textComponent = map.Map(textComponent.Get());
    placeholder = map.Map(placeholder.Get());
}

// Returns what may be appended to current. Each character is judged against current plus what was
// already accepted, so for a decimal field holding 1.5, typing .2a yields just 2. The tests look
// at the first byte, which refuses multi-byte characters in the number and alphanumeric types.
std::string InputField::Filter(const std::string& typed, const std::string& current) const {
    std::string out;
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
        // Once the limit is reached no later character can fit, so the loop ends.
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

// The limit cuts from the end before the comparison, so text that trims to the current value
// raises no event. Refresh runs before the event, so listeners find the display up to date. The
// content type is not applied here, just to typed input.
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

int InputField::caretPosition() const {
    return static_cast<int>(Utf8::CountCodePoints(text_));
}

bool InputField::CaretVisible() const {
    if (!focused_)
        return false;
    if (caretBlinkRate <= 0)
        return true;
    // The caret shows during the first half of each blink. At rate 2, 0.3 seconds after focus
    // gives 0.6, hidden, and 0.6 seconds gives 1.2, shown. Unscaled time keeps it blinking while
    // game time is paused.
    const double phase = (Time::unscaledTime() - focusTime_) * caretBlinkRate;
    return phase - std::floor(phase) < 0.5;
}

void InputField::EnsureCaret() {
    TextGraphic* t = textComponent.Get();
    // Looking for an existing caret first keeps repeated focusing from stacking up more of them.
    if (!t || t->GetComponentInChildren<InputFieldCaret>(true))
        return;
    GameObject* go = GameObject::Create<RectTransform>("Caret", t->gameObject());
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    // Anchors on opposite corners with no size delta make the caret's rectangle follow the text's.
    rt->SetAnchors(Vector2::zero(), Vector2::one());
    rt->SetSizeDelta(Vector2::zero());
    auto* caret = go->AddComponent<InputFieldCaret>();
    caret->field = this;
    caret->text = t;
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    focused_ = true;
    // Restarting the blink here makes the caret visible at once, also on a click into a field that
    // is already focused.
    focusTime_ = Time::unscaledTime();
    EnsureCaret();
    if (EventSystem* es = EventSystem::current())
        es->SetSelectedGameObject(gameObject());
}

// The early return gives one onEndEdit for each time the field had focus. State is cleared before
// the event, so a listener that calls this again does nothing.
void InputField::DeactivateInputField() {
    if (!focused_)
        return;
    focused_ = false;
    selectionStart_ = -1;
    endedFrame_ = Time::frameCount();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == InputButton::Left)
        ActivateInputField();
}

void InputField::OnSubmit() {
    // Return ends editing in Update; a submit event arriving in the same frame must not open the
    // field again.
    if (!focused_ && endedFrame_ != Time::frameCount())
        ActivateInputField();
}

void InputField::Update() {
    if (!focused_)
        return;
    // Escape keeps the text typed so far and still raises onEndEdit.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    // Edits are made on a copy and stored once, so a frame with several keys raises one
    // onValueChanged.
    std::string next = text_;
    const std::string typed = Input::inputString();
    const bool backspace = Input::GetKeyDown(KeyCode::Backspace);
    // With hello selected from 2, typing y leaves he and then gives hey.
    if (hasSelection() && (backspace || !typed.empty())) {
        // The selection is the end of the text: typing or Backspace replaces it.
        while (static_cast<int>(Utf8::CountCodePoints(next)) > selectionStart()) Utf8::PopBack(next);
        selectionStart_ = -1;
    } else if (backspace) {
        Utf8::PopBack(next);
    }
    // Filtering after the removal lets room freed under the character limit, or a removed decimal
    // point, be used again.
    next += Filter(typed, next);
    if (next != text_)
        SetText(next);
    // This frame's typing is already stored, so onSubmit gets the final text; onEndEdit follows
    // it.
    if (Input::GetKeyDown(KeyCode::Return)) {
        onSubmit.Invoke(text_);
        DeactivateInputField();
    }
}

}  // namespace engine
