/*
 * Turns marked-up text into runs of evenly styled text and counts its characters. One pass keeps a
 * stack of styles beside a stack of tag names: an opening or closing tag that is understood ends
 * the current run and pushes or pops both, while other text joins the run. A tag whose value is
 * refused is shown as written. Separate functions measure text in code points and 16-bit units.
 */
#include "engine/ui/RichText.h"

#include "engine/core/Hex.h"
#include "engine/core/Utf8.h"

#include <charconv>
#include <cstdlib>

namespace engine {
namespace {

// Takes a name in exact case or # with six or eight hex digits, with or without double quotes
// around it. out is written only on success.
bool ParseColor(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '"' && value.back() == '"' && value.size() >= 2)
        value = value.substr(1, value.size() - 2);
    struct Named {
        const char* name;
        Color color;
    } names[] = {{"white", Color::white()},   {"black", Color::black()},
                 {"red", {1, 0, 0, 1}},       {"green", {0, 0.5f, 0, 1}},
                 {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
                 {"orange", {1, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& n : names) {
        if (value == n.name) {
            out = n.color;
            return true;
        }
    }
    if (value.empty() || value[0] != '#')
        return false;
    value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8)
        return false;
    // Alpha starts at 255 so that six digits give an opaque colour; #FF000080 sets the bytes to
    // 255, 0, 0, 128.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < value.size(); i += 2) {
        const int hi = Hex::DigitValue(value[i]);
        const int lo = Hex::DigitValue(value[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

}  // namespace

int CountCodePoints(std::string_view text) {
    return static_cast<int>(Utf8::CountCodePoints(text));
}

int Utf16Length(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = Utf8::SequenceLength(static_cast<unsigned char>(text[i]));
        // Four UTF-8 bytes encode a code point above U+FFFF, which UTF-16 stores as two units. An
        // ASCII letter followed by one of these gives 1 + 2 = 3.
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}

RichTextParse ParseRichText(std::string_view text, const TextRun& base, bool markup, int maxVisible) {
    RichTextParse result;
    // The bottom entry is base, so back() is valid even when no tag is open.
    std::vector<TextRun> styles{base};
    // Which style each open tag pushed, so </b> pops only a <b>.
    std::vector<std::string> open;
    TextRun current = base;
    current.text.clear();
    // Ends the current run, dropping it if empty, and starts the next in the top style. The text
    // is cleared because the bottom style may still hold base's own text.
    auto flush = [&] {
        if (!current.text.empty())
            result.runs.push_back(current);
        current = styles.back();
        current.text.clear();
    };
    // characterCount keeps rising past the limit, so it reports the full length: 11 characters
    // with a limit of 7 keep 7 and count 11.
    auto limitReached = [&] { return maxVisible >= 0 && result.characterCount >= maxVisible; };
    std::size_t i = 0;
    while (i < text.size()) {
        if (markup && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                TextRun style = styles.back();
                style.text.clear();
                std::string name;
                if (tag == "b") {
                    style.bold = true;
                    name = "b";
                } else if (tag == "i") {
                    style.italic = true;
                    name = "i";
                } else if (tag.rfind("color=", 0) == 0) {
                    known = ParseColor(tag.substr(6), style.color);
                    name = "color";
                } else if (tag.rfind("size=", 0) == 0) {
                    int size = 0;
                    const auto value = tag.substr(5);
                    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
                    // The whole value must be a positive number that fits an int. For 12px, end
                    // stops before the letters and the tag is refused.
                    known = ec == std::errc() && end == value.data() + value.size() && size > 0;
                    style.size = size;
                    name = "size";
                } else if (tag == "br") {
                    if (!limitReached())
                        current.text += '\n';
                    i = close + 1;
                    continue;
                } else if (!tag.empty() && tag[0] == '/') {
                    const std::string_view closing = tag.substr(1);
                    // Only the innermost open tag can be closed. With b and then i open, a closing
                    // b does not match and is shown as text.
                    if (!open.empty() && open.back() == closing) {
                        flush();
                        open.pop_back();
                        styles.pop_back();
                        current = styles.back();
                        current.text.clear();
                        i = close + 1;
                        continue;
                    }
                    known = false;
                } else {
                    known = false;
                }
                if (known) {
                    flush();
                    styles.push_back(style);
                    open.push_back(name);
                    current = style;
                    i = close + 1;
                    continue;
                }
            }
        }
        // A refused tag also ends up here, so its bracket counts as a visible character and the
        // rest follows one character at a time. The min keeps a sequence cut off at the end from
        // moving i past the text.
        const std::size_t len =
            std::min(Utf8::SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        // Newlines are kept but not counted, just as with the br tag.
        if (text[i] == '\n') {
            if (!limitReached())
                current.text += '\n';
        } else {
            if (!limitReached())
                current.text.append(text.substr(i, len));
            ++result.characterCount;
        }
        i += len;
    }
    flush();
    return result;
}

}  // namespace engine
