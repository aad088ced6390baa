#pragma once

#include <string_view>
#include <vector>

// A dotted version text ("1.4.0") as numbers, for comparing versions part by
// part. Only the parts both versions have are compared, so 1.2 == 1.2.3;
// Equals is identity, as in the game.
class Version {
  public:
    // Splits at '.', drops empty parts and reads each part as a 32-bit integer;
    // a part that is not one throws Halvorn::FormatException.
    explicit Version(std::string_view version);

    std::vector<int> components;

    int major() const { return Component(0); }
    int minor() const { return Component(1); }
    int patch() const { return Component(2); }

    // -1, 0 or 1 by the first differing shared part.
    static int Compare(const Version& x, const Version& y);

    bool Equals(const Version& other) const { return this == &other; }

    friend bool operator>(const Version& x, const Version& y) { return Compare(x, y) == 1; }
    friend bool operator>=(const Version& x, const Version& y) { return Compare(x, y) >= 0; }
    friend bool operator<(const Version& x, const Version& y) { return Compare(x, y) == -1; }
    friend bool operator<=(const Version& x, const Version& y) { return Compare(x, y) <= 0; }
    friend bool operator==(const Version& x, const Version& y) { return Compare(x, y) == 0; }
    friend bool operator!=(const Version& x, const Version& y) { return Compare(x, y) != 0; }

  private:
    int Component(std::size_t index) const { return index < components.size() ? components[index] : 0; }
};
