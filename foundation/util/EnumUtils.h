#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflection/Reflect.h"

// Enumeration values from numbers and names with a fallback, and the members
// in value order. Member names come from the enumeration's registration with
// the engine's reflection; an unregistered enumeration has no members.
class EnumUtils {
  public:
    // The member with that value when E defines one, else defaultValue.
    template <class E, class Integer, std::enable_if_t<std::is_integral_v<Integer>, int> = 0>
    static E Parse(Integer value, E defaultValue) {
        const engine::EnumInfo* info = engine::EnumInfoOf<E>();
        const auto wide = static_cast<std::int64_t>(value);
        return info && info->IsDefined(wide) ? FromValue<E>(wide) : defaultValue;
    }

    // The member named exactly (case-sensitively) `name`, else defaultValue.
    template <class E>
    static E Parse(std::string_view name, E defaultValue) {
        return engine::EnumParse<E>(name).value_or(defaultValue);
    }
    template <class E>
    static E Parse(const char* name, E defaultValue) {
        return name ? Parse(std::string_view(name), defaultValue) : defaultValue;
    }

    // Every member in ascending order of its value taken as an unsigned number.
    template <class E>
    static std::vector<E> Values() {
        std::vector<E> values;
        const engine::EnumInfo* info = engine::EnumInfoOf<E>();
        if (!info)
            return values;
        std::vector<std::int64_t> raw;
        for (const auto& member : info->Members()) raw.push_back(member.value);
        std::stable_sort(raw.begin(), raw.end(), [](std::int64_t a, std::int64_t b) {
            return static_cast<std::uint64_t>(a) < static_cast<std::uint64_t>(b);
        });
        for (const std::int64_t value : raw) values.push_back(FromValue<E>(value));
        return values;
    }

  private:
    template <class E>
    static E FromValue(std::int64_t value) {
        static_assert(std::is_enum_v<E>);
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(value));
    }
};
