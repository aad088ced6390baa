/*
 * Splits styled runs at newlines and spaces and packs the pieces into lines, asking the caller's
 * measure function for widths and heights. LayOutText builds a new LineBreaker per call; Run sends
 * the text through AddWords and AddWord to Append, which writes to the last line, and Finish then
 * shortens for the ellipsis and totals the size. Spaces stay pending until a word follows on the
 * same line, so those at a line's end add no width. A breaker runs once, since Finish moves the
 * result out.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Each limit check here adds this, so a width of 70.4 still fits 70. Wrapping, the ellipsis and
// TextFits must share it, or a laid out text could fail the check for its own width.
constexpr float kSlack = 0.5f;
constexpr std::string_view kEllipsis = "...";

// Looks at single bytes, which works in UTF-8 because the bytes of longer characters never equal
// ASCII ones. A newline is absent as Run has already split there.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Breaks the runs into lines, one word at a time.
class LineBreaker {
  public:
    LineBreaker(const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                const TextMeasure& measure)
        : runs_(runs), options_(options), measure_(measure) {
        // line() takes the last line, so there must be one from the start. Empty input thus gives
        // one empty line.
        out_.lines.emplace_back();
    }

    TextLayout Run() {
        for (int r = 0; r < static_cast<int>(runs_.size()); ++r) {
            const std::string_view text = runs_[static_cast<std::size_t>(r)].text;
            StartRun(r);
            std::size_t start = 0;
            for (;;) {
                const std::size_t newline = text.find('\n', start);
                AddWords(r, text.substr(start, newline == std::string_view::npos ? std::string_view::npos
                                                                                 : newline - start));
                if (newline == std::string_view::npos)
                    break;
                NewLine();
                // A line opened by a newline takes this run's height even if no text follows,
                // which gives blank lines their height.
                StartRun(r);
                start = newline + 1;
            }
        }
        return Finish();
    }

  private:
    float Width(int run, std::string_view text) const {
        const TextRun& style = runs_[static_cast<std::size_t>(run)];
        return measure_(
                   TextRun{std::string(text), style.color, style.size, style.bold, style.italic, style.font})
            .x;
    }
    // Measures an empty text once per run and keeps the height; -1 marks a run not asked for yet.
    float LineHeightOf(int run) {
        if (lineHeights_.size() < runs_.size())
            lineHeights_.assign(runs_.size(), -1);
        float& h = lineHeights_[static_cast<std::size_t>(run)];
        if (h < 0) {
            const TextRun& style = runs_[static_cast<std::size_t>(run)];
            h = measure_(TextRun{"", style.color, style.size, style.bold, style.italic, style.font}).y;
        }
        return h;
    }
    float SpaceWidth(int run) {
        if (spaceWidths_.size() < runs_.size())
            spaceWidths_.assign(runs_.size(), -1);
        float& w = spaceWidths_[static_cast<std::size_t>(run)];
        if (w < 0)
            w = Width(run, " ");
        return w;
    }

    TextLine& line() { return out_.lines.back(); }
    void StartRun(int run) { line().height = std::max(line().height, LineHeightOf(run)); }
    void NewLine() {
        out_.lines.emplace_back();
        // Spaces before the break are dropped, text and width alike; clearing just one would
        // misplace the next word.
        pendingSpace_ = 0;
        pendingSpaces_.clear();
    }

    // Appends text of a run at the end of the line (spaces waiting before it go first).
    void Append(int run, std::string_view text, float width) {
        TextLine& l = line();
        // Spaces that ended another run's text stay with that run.
        if (!pendingSpaces_.empty() && !l.segments.empty() && l.segments.back().run != run) {
            TextSegment& previous = l.segments.back();
            // With "red " then "bold" at 10 a character, "red" grows from 30 to 40 and the next
            // segment starts at x 40.
            previous.text += pendingSpaces_;
            previous.width += pendingSpace_;
            l.width += pendingSpace_;
            pendingSpace_ = 0;
            pendingSpaces_.clear();
        }
        if (l.segments.empty() || l.segments.back().run != run)
            l.segments.push_back({run, "", l.width, 0, LineHeightOf(run)});
        TextSegment& s = l.segments.back();
        s.text += pendingSpaces_;
        s.text += text;
        s.width = l.width + pendingSpace_ + width - s.x;
        l.width += pendingSpace_ + width;
        pendingSpace_ = 0;
        pendingSpaces_.clear();
    }

    bool Wrapping() const { return options_.wrap && options_.maxWidth < TextLayoutOptions::kUnbounded; }

    void AddWords(int run, std::string_view part) {
        std::size_t i = 0;
        while (i < part.size()) {
            std::size_t coreEnd = i;
            while (coreEnd < part.size() && !IsSpace(part[coreEnd])) ++coreEnd;
            std::size_t end = coreEnd;
            while (end < part.size() && IsSpace(part[end])) ++end;
            if (coreEnd > i)
                AddWord(run, part.substr(i, coreEnd - i));
            // Spaces wait for the next word: at a wrap they vanish, before a word they separate.
            const std::string_view spaces = part.substr(coreEnd, end - coreEnd);
            if (!spaces.empty() && (!line().segments.empty() || !pendingSpaces_.empty() || i == 0)) {
                pendingSpaces_ += spaces;
                pendingSpace_ += SpaceWidth(run) * static_cast<float>(spaces.size());
            }
            i = end;
        }
    }

    void AddWord(int run, std::string_view word) {
        const float width = Width(run, word);
        if (!Wrapping()) {
            Append(run, word, width);
            return;
        }
        // At 70 wide, "one two" fills the line exactly and "three" would need 70 + 10 + 50, so it
        // moves down. A line of zero width is not broken, so a wide word leaves no empty line
        // behind.
        if (line().width > 0 && line().width + pendingSpace_ + width > options_.maxWidth + kSlack) {
            NewLine();
            StartRun(run);
        }
        if (width <= options_.maxWidth + kSlack || line().width > 0) {
            Append(run, word, width);
            return;
        }
        // A word wider than the line is broken between characters.
        std::size_t start = 0;
        while (start < word.size()) {
            std::size_t end = start + Utf8::SequenceLength(static_cast<unsigned char>(word[start]));
            float pieceWidth = Width(run, word.substr(start, end - start));
            while (end < word.size()) {
                const std::size_t next = end + Utf8::SequenceLength(static_cast<unsigned char>(word[end]));
                // The whole piece is measured again, since character widths need not add up to it.
                // At 40 wide, "abcdefghij" stops at "abcd" because "abcde" needs 50.
                const float w = Width(run, word.substr(start, next - start));
                if (line().width + pendingSpace_ + w > options_.maxWidth + kSlack)
                    break;
                end = next;
                pieceWidth = w;
            }
            Append(run, word.substr(start, end - start), pieceWidth);
            // A cut-off UTF-8 sequence can put end past the word; substr tolerates that, but start
            // must not pass the size.
            start = std::min(end, word.size());
            if (start < word.size()) {
                NewLine();
                StartRun(run);
            }
        }
    }

    // Shortens a line until it and the ellipsis fit the width, then adds the ellipsis.
    void Ellipsize(TextLine& l) {
        if (l.segments.empty())
            return;
        // Taken before the cutting, so the dots keep the style of the line's original last segment
        // even if that is removed.
        const int dotsRun = l.segments.back().run;
        const float dots = Width(dotsRun, kEllipsis);
        while (!l.segments.empty()) {
            TextSegment& s = l.segments.back();
            while (!s.text.empty() && IsSpace(s.text.back())) s.text.pop_back();
            s.width = s.text.empty() ? 0 : Width(s.run, s.text);
            l.width = s.x + s.width;
            // Also stops when the one remaining segment is empty: the dots then go in alone, even
            // if wider than the limit.
            if (l.width + dots <= options_.maxWidth + kSlack || (s.text.empty() && l.segments.size() == 1))
                break;
            if (s.text.empty()) {
                l.segments.pop_back();
                continue;
            }
            // Steps back over continuation bytes so that a whole UTF-8 character goes, not part of
            // one.
            std::size_t cut = s.text.size() - 1;
            while (cut > 0 && Utf8::IsContinuation(static_cast<unsigned char>(s.text[cut]))) --cut;
            s.text.erase(cut);
        }
        if (l.segments.empty())
            l.segments.push_back({dotsRun, "", 0, 0, l.height});
        TextSegment& last = l.segments.back();
        if (last.run == dotsRun) {
            last.text += kEllipsis;
            last.width += dots;
        } else {
            l.segments.push_back({dotsRun, std::string(kEllipsis), l.width, dots, LineHeightOf(dotsRun)});
        }
        l.width += dots;
    }

    TextLayout Finish() {
        auto& lines = out_.lines;
        if (options_.ellipsis) {
            float height = 0;
            std::size_t keep = 0;
            while (keep < lines.size() &&
                   (keep == 0 || height + lines[keep].height <= options_.maxHeight + kSlack)) {
                height += lines[keep].height;
                ++keep;
            }
            const bool dropped = keep < lines.size();
            lines.resize(keep);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // A line can be too wide when wrapping is off. When lines were dropped, the last
                // kept one is shortened for the dots even if it fits.
                const bool tooWide = lines[i].width > options_.maxWidth + kSlack;
                if (tooWide || (dropped && i + 1 == lines.size())) {
                    Ellipsize(lines[i]);
                    out_.truncated = true;
                }
            }
        }
        for (const TextLine& l : lines) {
            out_.width = std::max(out_.width, l.width);
            out_.height += l.height;
        }
        return std::move(out_);
    }

    const std::vector<TextRun>& runs_;
    const TextLayoutOptions& options_;
    const TextMeasure& measure_;
    TextLayout out_;
    std::vector<float> lineHeights_;
    std::vector<float> spaceWidths_;
    std::string pendingSpaces_;
    float pendingSpace_ = 0;
};

}  // namespace

TextLayout LayOutText(const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                      const TextMeasure& measure) {
    return LineBreaker(runs, options, measure).Run();
}

bool TextFits(const TextLayout& layout, float maxWidth, float maxHeight) {
    return layout.width <= maxWidth + kSlack && layout.height <= maxHeight + kSlack;
}

}  // namespace engine
