/*
 * Finds field boundaries by scanning characters and counting braces and brackets, without building
 * a tree. Both methods first insist on starting at a quote, and both leave the handling of escaped
 * quotes to StringUtils.
 */
#include "foundation/serialization/JsonUtils.h"

#include "foundation/util/Exceptions.h"
#include "foundation/util/StringUtils.h"

namespace {

// False for an index outside the text, so the callers' one test covers both the range and the
// character.
bool IsQuoteAt(std::string_view json, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < json.size() &&
           json[static_cast<std::size_t>(index)] == '"';
}

}  // namespace

int JsonUtils::GetFieldEndIndex(std::string_view json, int fieldStartIndex) {
    if (!IsQuoteAt(json, fieldStartIndex)) {
        throw Halvorn::Exception(
            "This method should only be called with the start index pointing to the character '\"' of the "
            "field.");
    }
    const int length = static_cast<int>(json.size());
    const std::size_t colon = json.find(':', static_cast<std::size_t>(fieldStartIndex));
    if (colon == std::string_view::npos)
        return length;
    int braces = 0;
    int brackets = 0;
    for (int i = static_cast<int>(colon) + 1; i < length; ++i) {
        const char c = json[static_cast<std::size_t>(i)];
        if (c == '"') {
            // Strings are stepped over whole, so braces and brackets inside them do not disturb
            // the counts.
            const int closing = StringUtils::FindNextUnescapedCharacterIndex(json, '"', i + 1);
            if (closing < 0)
                return -1;
            i = closing;
            continue;
        }
        if (c == '{')
            ++braces;
        if (c == '[')
            ++brackets;
        if (c == '}')
            --braces;
        if (c == ']')
            --brackets;
        // Tested after the counts are updated, so the value's own closer is included. In
        // {"a":{"b":1},"d":2} from index 1, the brace at 11 brings braces back to 0 and the result
        // is 12.
        if ((c == '}' || c == ']') && braces == 0 && brackets == 0)
            return i + 1;
    }
    return length;
}

int JsonUtils::GetPreviousFieldNameIndex(std::string_view json, int fromIndex) {
    if (!IsQuoteAt(json, fromIndex)) {
        throw Halvorn::Exception(
            "This method should only be called with the start index pointing to the character '\"' of a "
            "field.");
    }
    // Two steps back: the first finds the closing quote of the preceding string, the second its
    // opening quote. A closing quote at index 0 could have no opener before it, hence the test for
    // <= 0.
    const int closing = StringUtils::FindPreviousUnescapedCharacterIndex(json, '"', fromIndex - 1);
    if (closing <= 0)
        return -1;
    return StringUtils::FindPreviousUnescapedCharacterIndex(json, '"', closing - 1);
}
