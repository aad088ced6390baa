#pragma once

#include <string>

// Where DebugUtils keeps its channel mask: an integer preference.
class DebugChannelStore {
  public:
    // The stored integer, 0 when there is none.
    static int Read(const std::string& key);
    static void Write(const std::string& key, int value);
};
