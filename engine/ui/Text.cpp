/*
 * Lays out a string for the layout pass and for drawing, and keeps the results in three caches: at
 * unbounded width, at the laid-out width, and fitted to the rectangle. LayoutFor compares a key of
 * the inputs with the cached one and runs Parse and MakeLayout only when they differ. The layout
 * pass reads the preferred size from the first two caches; Draw takes its lines from DrawnLayout,
 * which uses the second for plain overflow and the third otherwise.
 */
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
      overflow(other.overflow),
      minFontSize(other.minFontSize),
      text_(other.text_),
      font_(other.font_),
      fontSize_(other.fontSize_) {}

void TextGraphic::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    SetLayoutDirty();
}

void TextGraphic::SetFontSize(int size) {
    // Clamped before the comparison, so asking for 0 on a label already at size 1 does not dirty
    // the layout.
    size = std::max(1, size);
    if (size == fontSize_)
        return;
    fontSize_ = size;
    SetLayoutDirty();
}

void TextGraphic::SetFont(std::string family) {
    if (family == font_)
        return;
    font_ = std::move(family);
    SetLayoutDirty();
}

TextRun TextGraphic::BaseRun() const {
    return TextRun{"", color * tint, fontSize_, bold, italic, font_};
}

RichTextParse TextGraphic::Parse() const {
    return ParseRichText(text_, BaseRun(), false);
}

// A measuring key carries fixed values for overflow and minimum size, so changing either leaves
// the measured layouts valid. Colour is not in the key, so a tint change does not cause a new
// layout.
TextGraphic::LayoutKey TextGraphic::KeyFor(Vector2 box, bool forDrawing) const {
    return LayoutKey{text_,
                     font_,
                     fontSize_,
                     bold,
                     italic,
                     wrap,
                     forDrawing ? overflow : TextOverflow::Overflow,
                     forDrawing ? minFontSize : 0,
                     box,
                     Graphic::MeasurerGeneration(),
                     MeasureSalt()};
}

TextLayout TextGraphic::MakeLayout(std::vector<TextRun> runs, Vector2 box, bool forDrawing) const {
    TextLayoutOptions options;
    options.wrap = wrap;
    options.maxWidth = box.x;
    const TextMeasure measure = [](const TextRun& run) { return Graphic::MeasureText(run); };
    const TextOverflow mode = forDrawing ? overflow : TextOverflow::Overflow;
    if (mode == TextOverflow::Truncate) {
        options.ellipsis = true;
        options.maxHeight = box.y;
    }
    TextLayout layout = LayOutText(runs, options, measure);
    // The set size is tried first: text that already fits is returned unscaled, and the search can
    // start one size lower.
    if (mode != TextOverflow::Shrink || TextFits(layout, box.x, box.y))
        return layout;
    // The largest size between the minimum and the set size that fits: sizes
    // scale every run alike, so rich text keeps its proportions.
    const std::vector<TextRun> original = runs;
    auto scaled = [&](int size) {
        // Scales from original because runs still holds the sizes of the previous trial. In a
        // label of size 14, a run of size 28 tried at 10 becomes 28 * 10 / 14 = 20.
        for (std::size_t i = 0; i < runs.size(); ++i)
            runs[i].size = std::max(1, original[i].size * size / std::max(1, fontSize_));
        return LayOutText(runs, options, measure);
    };
    // A minimum above the set size is lowered to it, so shrinking never enlarges the text.
    int lo = std::min(std::max(1, minFontSize), fontSize_);
    int hi = fontSize_ - 1;
    TextLayout best = scaled(lo);
    if (!TextFits(best, box.x, box.y))
        return best;
    // best is always the layout at lo, which fits, while sizes above hi are ruled out. With lo 10
    // and hi 31 the first trial is 21; if it fits, lo becomes 21, otherwise hi becomes 20. The
    // midpoint rounds up because with lo 10 and hi 11 rounding down would try 10 again and never
    // end.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        TextLayout trial = scaled(mid);
        if (TextFits(trial, box.x, box.y)) {
            lo = mid;
            best = std::move(trial);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// The returned reference points into the cache, so its contents change when the same cache is next
// rebuilt.
const TextLayout& TextGraphic::LayoutFor(CachedLayout& cache, Vector2 box, bool forDrawing) const {
    LayoutKey key = KeyFor(box, forDrawing);
    if (!cache.valid || !(cache.key == key)) {
        cache.layout = MakeLayout(Parse().runs, box, forDrawing);
        cache.key = std::move(key);
        cache.valid = true;
    }
    return cache.layout;
}

// For plain overflow the width and the key are the ones CalculateLayoutInputVertical uses, so
// drawing normally finds its lines already made.
const TextLayout& TextGraphic::DrawnLayout() const {
    const RectTransform* rt = rectTransform();
    const Vector2 box = rt ? rt->rect().size() : Vector2();
    // Text that only overflows does not depend on the height: share the measured layout.
    if (overflow == TextOverflow::Overflow)
        return LayoutFor(atWidth_, Vector2(wrap ? box.x : TextLayoutOptions::kUnbounded, 0), false);
    return LayoutFor(drawn_, box, true);
}

void TextGraphic::Draw(const UiDrawContext& context, DrawList& out) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text_.empty())
        return;
    // Parsed anew on each draw, so the runs carry the current colour and tint even when the lines
    // come from the cache.
    RichTextParse parsed = Parse();
    if (parsed.runs.empty())
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    const Rect local = rt->rect();
    command.rect = ScreenRect(context);
    command.quad = ScreenQuadOf(context, local);
    // Run colours already carry the graphic's colour; the command adds the groups' alpha.
    command.color = Color(1, 1, 1, context.alpha);
    command.lines = DrawnLayout().lines;
    command.layoutSize = local.size();
    command.runs = std::move(parsed.runs);
    command.alignment = alignment;
    command.clip = context.clip;
    out.commands.push_back(std::move(command));
}

void TextGraphic::CalculateLayoutInputHorizontal() {
    preferred_.x = LayoutFor(unbounded_, Vector2(TextLayoutOptions::kUnbounded, 0), false).width;
    // Gives a height for the rectangle's present width; the vertical pass computes it again once
    // the new width is placed.
    CalculateLayoutInputVertical();
}

void TextGraphic::CalculateLayoutInputVertical() {
    // Widths are placed before heights are asked for: wrap at the laid-out width.
    const RectTransform* rt = rectTransform();
    const float width = wrap && rt ? rt->rect().width : TextLayoutOptions::kUnbounded;
    preferred_.y = LayoutFor(atWidth_, Vector2(width, 0), false).height;
}

}  // namespace engine
