#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

// Enumerations whose member names are data (preference keys, analytics names,
// wire names, categories) are declared once, with their members in value order:
//
//   OSTREL_NAMED_ENUM(PrefName, int,
//       ControlType,   // 0
//       ActionFlipped) // 1
//
// declares `enum class PrefName : int { ControlType, ActionFlipped };` and its
// table of member names, built at compile time from the same list, so the names
// can never drift from the members nor miss one. Members take the values 0, 1,
// 2... in order (a list with "= value" does not compile). The macro works in
// any namespace; the table is found through the enumeration's own namespace.
//
//   engine::EnumMemberNames<PrefName>()     the names in value order
//   engine::EnumMemberName(PrefName::Sound) "Sound" (empty outside the members)
//   engine::ParseEnumMember<PrefName>("Sound")
//
// engine::ReflectEnumMembers<E>("Name") (engine/reflection/Reflect.h) registers
// the same names with the reflection.
//
// An enumeration whose values have gaps (the numbers are data too) lists every
// member with its decimal value, in ascending order:
//
//   OSTREL_NAMED_ENUM_VALUES(AudioFileType, int, UNKNOWN = 0, ACC = 1, IT = 10)
//
// and the same lookups answer by value.
namespace engine::enum_names_detail {

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
constexpr bool IsIdentifierChar(char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr std::size_t CountMembers(std::string_view list) {
    std::size_t count = 1;
    for (const char c : list) count += c == ',' ? 1 : 0;
    return count;
}

// The names of a stringized member list; a member that is not a bare
// identifier (an "= value", an empty entry) stops the compilation here.
template <std::size_t N>
constexpr std::array<std::string_view, N> SplitMembers(std::string_view list) {
    std::array<std::string_view, N> names{};
    std::size_t member = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i != list.size() && list[i] != ',')
            continue;
        std::size_t b = start;
        std::size_t e = i;
        while (b < e && IsSpace(list[b])) ++b;
        while (e > b && IsSpace(list[e - 1])) --e;
        if (b == e)
            throw "an empty member in a named enumeration";
        for (std::size_t k = b; k < e; ++k) {
            if (!IsIdentifierChar(list[k]))
                throw "a named enumeration lists bare member names only (values are 0, 1, 2... in order)";
        }
        names[member++] = list.substr(b, e - b);
        start = i + 1;
    }
    return names;
}

// The names and values of a stringized "NAME = value, ..." list; an entry
// without a decimal value, or values out of ascending order, stop the compilation.
template <std::size_t N>
struct ValuedMembers {
    std::array<std::string_view, N> names{};
    std::array<long long, N> values{};
};

template <std::size_t N>
constexpr ValuedMembers<N> SplitValuedMembers(std::string_view list) {
    ValuedMembers<N> members;
    std::size_t member = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i != list.size() && list[i] != ',')
            continue;
        const std::string_view entry = list.substr(start, i - start);
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos)
            throw "a named enumeration with values gives every member as NAME = value";
        std::string_view name = entry.substr(0, equals);
        while (!name.empty() && IsSpace(name.front())) name.remove_prefix(1);
        while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
        if (name.empty())
            throw "an empty member in a named enumeration";
        for (const char c : name) {
            if (!IsIdentifierChar(c))
                throw "a member name of a named enumeration is a bare identifier";
        }
        std::string_view number = entry.substr(equals + 1);
        while (!number.empty() && IsSpace(number.front())) number.remove_prefix(1);
        while (!number.empty() && IsSpace(number.back())) number.remove_suffix(1);
        const bool negative = !number.empty() && number.front() == '-';
        if (negative)
            number.remove_prefix(1);
        if (number.empty())
            throw "a member value of a named enumeration is a decimal number";
        long long value = 0;
        for (const char c : number) {
            if (c < '0' || c > '9')
                throw "a member value of a named enumeration is a decimal number";
            value = value * 10 + (c - '0');
        }
        value = negative ? -value : value;
        if (member > 0 && value <= members.values[member - 1])
            throw "the members of a named enumeration with values are listed in ascending order";
        members.names[member] = name;
        members.values[member] = value;
        ++member;
        start = i + 1;
    }
    return members;
}

template <class E>
using NameList = decltype(OstrelEnumMemberNames(E{}));

template <class E>
concept HasListedValues = requires {
    NameList<E>::values;
};

}  // namespace engine::enum_names_detail

#define OSTREL_NAMED_ENUM(Name, Underlying, ...)                                                        \
    enum class Name : Underlying { __VA_ARGS__ };                                                       \
    struct Name##MemberNames {                                                                          \
        static constexpr std::string_view list = #__VA_ARGS__;                                          \
        static constexpr std::array names =                                                             \
            ::engine::enum_names_detail::SplitMembers<::engine::enum_names_detail::CountMembers(list)>( \
                list);                                                                                  \
    };                                                                                                  \
    [[maybe_unused]] constexpr Name##MemberNames OstrelEnumMemberNames(Name) {                          \
        return {};                                                                                      \
    }

#define OSTREL_NAMED_ENUM_VALUES(Name, Underlying, ...)                                                \
    enum class Name : Underlying { __VA_ARGS__ };                                                      \
    struct Name##MemberNames {                                                                         \
        static constexpr std::string_view list = #__VA_ARGS__;                                         \
        static constexpr auto members =                                                                \
            ::engine::enum_names_detail::SplitValuedMembers<::engine::enum_names_detail::CountMembers( \
                list)>(list);                                                                          \
        static constexpr std::array names = members.names;                                             \
        static constexpr std::array values = members.values;                                           \
    };                                                                                                 \
    [[maybe_unused]] constexpr Name##MemberNames OstrelEnumMemberNames(Name) {                         \
        return {};                                                                                     \
    }

namespace engine {

// The member names of a named enumeration, in value order.
template <class E>
constexpr const auto& EnumMemberNames() {
    return enum_names_detail::NameList<E>::names;
}

// The member at a position of the declaration list.
template <class E>
constexpr E EnumMemberAt(std::size_t index) {
    if constexpr (enum_names_detail::HasListedValues<E>)
        return static_cast<E>(enum_names_detail::NameList<E>::values[index]);
    else
        return static_cast<E>(index);
}

// The number of members of a named enumeration.
template <class E>
constexpr std::size_t EnumMemberCount() {
    return EnumMemberNames<E>().size();
}

// The member's name; empty for a value outside the members.
template <class E>
constexpr std::string_view EnumMemberName(E value) {
    const auto& names = EnumMemberNames<E>();
    if constexpr (enum_names_detail::HasListedValues<E>) {
        const auto& values = enum_names_detail::NameList<E>::values;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] == static_cast<long long>(value))
                return names[i];
        }
        return std::string_view();
    }
    const auto index = static_cast<std::underlying_type_t<E>>(value);
    return index >= 0 && static_cast<std::size_t>(index) < names.size()
               ? names[static_cast<std::size_t>(index)]
               : std::string_view();
}

// The member spelled exactly `name`; none for any other text.
template <class E>
constexpr std::optional<E> ParseEnumMember(std::string_view name) {
    const auto& names = EnumMemberNames<E>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return EnumMemberAt<E>(i);
    }
    return std::nullopt;
}

}  // namespace engine
