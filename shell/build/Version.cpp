/*
 * Turns dotted version text into a list of integers and orders two versions by it. The constructor
 * cuts the text at the dots and hands each non-empty part to ParseInt32, whose exceptions pass
 * through to the caller.
 */
#include "shell/build/Version.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "foundation/util/Exceptions.h"

namespace {

// As the platform's integer parse: optional blanks and sign around decimal digits.
int ParseInt32(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string_view::npos)
        throw Halvorn::FormatException();
    text = text.substr(first, last - first + 1);
    // std::from_chars takes a minus sign but not a plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Wider than the result, so 2147483648 parses and then fails the range check with its own
    // message.
    std::int64_t value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || ptr != text.data() + text.size() || text.empty())
        throw Halvorn::FormatException();
    if (value < INT32_MIN || value > INT32_MAX)
        throw Halvorn::Exception("Value was either too large or too small for an Int32.");
    return static_cast<int>(value);
}

}  // namespace

Version::Version(std::string_view version) {
    std::size_t start = 0;
    // The equal case covers a trailing dot: for "1." start becomes 2, the size, and the empty rest
    // is dropped.
    while (start <= version.size()) {
        const auto dot = version.find('.', start);
        const std::string_view part =
            version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!part.empty())
            components.push_back(ParseInt32(part));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
}

int Version::Compare(const Version& x, const Version& y) {
    // With no shared part, as when one text is empty, the result is 0.
    const std::size_t shared = std::min(x.components.size(), y.components.size());
    for (std::size_t i = 0; i < shared; ++i) {
        if (x.components[i] < y.components[i])
            return -1;
        if (x.components[i] > y.components[i])
            return 1;
    }
    return 0;
}
