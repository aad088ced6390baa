/*
 * Scans text by byte position, forwards or backwards, for unescaped characters, non-blank
 * characters and line borders. The searches pull a start index beyond the end they come from back
 * into the text, and an empty text skips their loops. `GetLineIndentLevel` joins the two line
 * searches to find the stretch it measures.
 */
#include "foundation/util/StringUtils.h"

#include <cctype>

namespace {

// A signed size lets indices be compared with negative values and count down past 0 without
// wrapping.
int Size(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

int StringUtils::FindNextUnescapedCharacterIndex(std::string_view stringToSearch, char character, int index) {
    if (index < 0)
        index = 0;
    while (index < Size(stringToSearch)) {
        const auto found = stringToSearch.find(character, static_cast<std::size_t>(index));
        if (found == std::string_view::npos)
            return -1;
        // Nothing precedes position 0, so it cannot be escaped, and reading `found - 1` would
        // leave the text.
        if (found == 0)
            return 0;
        if (stringToSearch[found - 1] != '\\')
            return static_cast<int>(found);
        // Resume just past the escaped match. In a\"b"c the quote at 2 is skipped and the one at 4
        // is returned.
        index = static_cast<int>(found) + 1;
    }
    return -1;
}

int StringUtils::FindPreviousUnescapedCharacterIndex(std::string_view stringToSearch, char character,
                                                     int index) {
    if (index >= Size(stringToSearch))
        index = Size(stringToSearch) - 1;
    while (index >= 0) {
        const auto found = stringToSearch.rfind(character, static_cast<std::size_t>(index));
        if (found == std::string_view::npos)
            return -1;
        if (found == 0)
            return 0;
        if (stringToSearch[found - 1] != '\\')
            return static_cast<int>(found);
        // `found` is at least 1 here, so the next start is never negative.
        index = static_cast<int>(found) - 1;
    }
    return -1;
}

int StringUtils::FindPreviousNonWhitespaceCharacter(std::string_view stringToSearch, int index) {
    if (index >= Size(stringToSearch))
        index = Size(stringToSearch) - 1;
    for (int i = index; i >= 0; --i) {
        // The cast matters because `std::isspace` is undefined for negative values, which a plain
        // char above 127 may have.
        if (!std::isspace(static_cast<unsigned char>(stringToSearch[static_cast<std::size_t>(i)])))
            return i;
    }
    return -1;
}

int StringUtils::FindLineStartIndex(std::string_view stringToSearch, int fromIndex) {
    if (fromIndex >= Size(stringToSearch))
        fromIndex = Size(stringToSearch) - 1;
    for (int i = fromIndex; i >= 0; --i) {
        const char c = stringToSearch[static_cast<std::size_t>(i)];
        // The scan includes `fromIndex` itself, so starting on a break gives the line after it: 3
        // for position 2 of "ab\ncd".
        if (c == '\r' || c == '\n')
            return i + 1;
    }
    return 0;
}

int StringUtils::FindNextLineStartIndex(std::string_view stringToSearch, int fromIndex) {
    if (fromIndex < 0)
        fromIndex = 0;
    const int size = Size(stringToSearch);
    for (int i = fromIndex; i < size; ++i) {
        const char c = stringToSearch[static_cast<std::size_t>(i)];
        if (c != '\r' && c != '\n')
            continue;
        int next = i + 1;
        // CR LF counts as one break; otherwise the LF would pass for an empty line.
        if (c == '\r' && next < size && stringToSearch[static_cast<std::size_t>(next)] == '\n')
            ++next;
        return next < size ? next : -1;
    }
    return -1;
}

int StringUtils::GetLineIndentLevel(std::string_view stringToSearch, int fromIndex, int indentSpaceCount) {
    const int start = FindLineStartIndex(stringToSearch, fromIndex);
    const int end = FindNextLineStartIndex(stringToSearch, fromIndex);
    int levels = 0;
    int spaces = 0;
    // When no line follows, `end` is -1 and the loop does not run, which gives level 0.
    for (int i = start; i < end; ++i) {
        const char c = stringToSearch[static_cast<std::size_t>(i)];
        if (c == '\t') {
            ++levels;
            // A tab drops a partial run of spaces. With a width of 4, a tab and six spaces make 2
            // levels, and the two spaces left over add nothing.
            spaces = 0;
        } else if (c == ' ') {
            if (++spaces == indentSpaceCount) {
                ++levels;
                spaces = 0;
            }
        } else {
            break;
        }
    }
    return levels;
}
