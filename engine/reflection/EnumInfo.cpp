/*
 * Looks enumeration members up by value or by name and appends new ones. Both lookups scan
 * members_ from the front, so when members share a value, NameOf gives the one added first.
 */
#include "engine/reflection/EnumInfo.h"

#include <stdexcept>

namespace engine {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace

const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const auto& member : members_) {
        if (member.value == value)
            return &member.name;
    }
    return nullptr;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name, bool ignoreCase) const {
    for (const auto& member : members_) {
        if (member.name == name)
            return member.value;
    }
    // Runs only after the exact pass has failed for all members, so with "red" and "Red" both
    // present, the text "Red" still finds the second.
    if (ignoreCase) {
        for (const auto& member : members_) {
            if (EqualsIgnoreCase(member.name, name))
                return member.value;
        }
    }
    return std::nullopt;
}

void EnumInfo::AddMember(std::string name, int64_t value) {
    // Only names must be unique; two members may share a value.
    for (const auto& member : members_) {
        if (member.name == name)
            throw std::logic_error("enum " + name_ + " already has a member named " + name);
    }
    members_.push_back({std::move(name), value});
}

}  // namespace engine
