#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// The members of a registered enumeration, in declaration order. Member names
// are what the game writes as wire names, preference keys and analytics names.
class EnumInfo {
  public:
    struct Member {
        std::string name;
        int64_t value;
    };

    EnumInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    const std::vector<Member>& Members() const { return members_; }

    // The first member with `value`, or null when no member has it.
    const std::string* NameOf(int64_t value) const;
    // The value of the member named `name`; ignoreCase compares ASCII letters
    // without case. Returns nullopt for an unknown name.
    std::optional<int64_t> ValueOf(std::string_view name, bool ignoreCase = false) const;
    bool IsDefined(int64_t value) const { return NameOf(value) != nullptr; }

    // Registration only (see ReflectEnum). Throws std::logic_error for a repeated name.
    void AddMember(std::string name, int64_t value);

  private:
    std::string name_;
    std::type_index type_;
    std::vector<Member> members_;
};

}  // namespace engine
