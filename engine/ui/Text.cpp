#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TextGraphic::TextGraphic(const TextGraphic& other)
    : Graphic(other),
      ILayoutElement(other),
      alignment(other.alignment),
      wrap(other.wrap),
      bold(other.bold),
      italic(other.italic),
      text_(other.text_),
      fontSize_(other.fontSize_) {}

void TextGraphic::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    SetLayoutDirty();
}

void TextGraphic::SetFontSize(int size) {
    size = std::max(1, size);
    if (size == fontSize_)
        return;
    fontSize_ = size;
    SetLayoutDirty();
}

TextRun TextGraphic::BaseRun() const {
    return TextRun{"", color * tint, fontSize_, bold, italic};
}

RichTextParse TextGraphic::Parse() const {
    return ParseRichText(text_, BaseRun(), false);
}

void TextGraphic::Draw(const UiDrawContext& context, DrawList& out) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text_.empty())
        return;
    RichTextParse parsed = Parse();
    if (parsed.runs.empty())
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.rect = ScreenRect(context);
    // Run colours already carry the graphic's colour; the command adds the groups' alpha.
    command.color = Color(1, 1, 1, context.alpha);
    command.runs = std::move(parsed.runs);
    command.alignment = alignment;
    command.wrap = wrap;
    command.clip = context.clip;
    out.commands.push_back(std::move(command));
}

TextGraphic::Measured TextGraphic::MeasureKey() const {
    return Measured{text_, fontSize_, bold, italic, Graphic::MeasurerGeneration(), MeasureSalt()};
}

void TextGraphic::CalculateLayoutInputHorizontal() {
    if (measured_ == MeasureKey())
        return;
    Measure();
}

void TextGraphic::CalculateLayoutInputVertical() {
    if (measured_ == MeasureKey())
        return;
    Measure();
}

void TextGraphic::Measure() {
    measured_ = MeasureKey();
    const RichTextParse parsed = Parse();
    float lineWidth = 0;
    float widest = 0;
    float total = 0;
    float line = 0;
    for (const TextRun& run : parsed.runs) {
        line = std::max(line, MeasureText(TextRun{"", run.color, run.size, run.bold, run.italic}).y);
        std::size_t start = 0;
        for (;;) {
            const std::size_t nl = run.text.find('\n', start);
            TextRun piece = run;
            piece.text = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            lineWidth += MeasureText(piece).x;
            if (nl == std::string::npos)
                break;
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            total += line;
            line = MeasureText(TextRun{"", run.color, run.size, run.bold, run.italic}).y;
            start = nl + 1;
        }
    }
    if (line == 0)
        line = MeasureText(BaseRun()).y;
    preferred_ = Vector2(std::max(widest, lineWidth), total + line);
}

}  // namespace engine
