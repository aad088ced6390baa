#pragma once

#include <string_view>

// Scans text for characters not escaped by a backslash, line starts and
// indentation depth. Indices are byte positions (the texts scanned are ASCII
// JSON); -1 means not found.
class StringUtils {
  public:
    // The next `character` at or after `index` not directly preceded by a
    // backslash. Only the one character before is looked at, so a character
    // after an escaped backslash also counts as escaped.
    static int FindNextUnescapedCharacterIndex(std::string_view stringToSearch, char character, int index);
    // The same, searching backwards from `index` (inclusive).
    static int FindPreviousUnescapedCharacterIndex(std::string_view stringToSearch, char character,
                                                   int index);
    // Walking from `index` down to 0, the first character that is not white space.
    static int FindPreviousNonWhitespaceCharacter(std::string_view stringToSearch, int index);
    // One past the last carriage return or line feed at or before `fromIndex`; 0 when there is none.
    static int FindLineStartIndex(std::string_view stringToSearch, int fromIndex);
    // Just after the first line break (CR, LF or CR LF) at or after `fromIndex`;
    // -1 when there is none or when the break ends the text.
    static int FindNextLineStartIndex(std::string_view stringToSearch, int fromIndex);
    // Indentation depth of the line holding `fromIndex`: a tab is one level,
    // `indentSpaceCount` spaces are one level. The last line of a text (no
    // break after it) measures 0.
    static int GetLineIndentLevel(std::string_view stringToSearch, int fromIndex, int indentSpaceCount);
};
