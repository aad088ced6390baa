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

template <class E>
using NameList = decltype(OstrelEnumMemberNames(E{}));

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

namespace engine {

// The member names of a named enumeration, in value order.
template <class E>
constexpr const auto& EnumMemberNames() {
    return enum_names_detail::NameList<E>::names;
}

// The number of members of a named enumeration.
template <class E>
constexpr std::size_t EnumMemberCount() {
    return EnumMemberNames<E>().size();
}

// The member's name; empty for a value outside the members.
template <class E>
constexpr std::string_view EnumMemberName(E value) {
    const auto index = static_cast<std::underlying_type_t<E>>(value);
    const auto& names = EnumMemberNames<E>();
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
            return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace engine
