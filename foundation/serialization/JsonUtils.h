#pragma once

#include <string_view>

// Locating fields in JSON text without reading it. Nothing in the game calls these yet.
class JsonUtils {
  public:
    // For a field whose value is an object or an array: fieldStartIndex is the
    // opening quote of its name; the result is the index just after the value's
    // closing brace or bracket, the text's length when the text ends first, or
    // -1 when a string in the value is never closed.
    static int GetFieldEndIndex(std::string_view json, int fieldStartIndex);
    // fromIndex is a quote; the result is the opening quote of the quoted
    // string before it, or -1.
    static int GetPreviousFieldNameIndex(std::string_view json, int fromIndex);
};
