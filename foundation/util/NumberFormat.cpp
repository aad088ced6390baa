/*
 * Turns integers and floating-point values into text under a format string. The string is first
 * read as a letter with an optional precision, and anything else is taken as a custom pattern. The
 * value then becomes a string of decimal digits with its sign held apart, and rounding, zero
 * padding and grouping work on those digits. The sign is put back last, when it is known whether
 * the rounded digits are all zero. Both integer entry points meet in one routine and both floating
 * ones in another; the two routines share the pattern code and the renderers.
 */
#include "foundation/util/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "foundation/util/Exceptions.h"

namespace {

// A non-negative decimal number as digit strings, with its sign kept apart.
struct Decimal {
    bool negative = false;
    std::string integer = "0";  // no leading zeros, "0" for zero
    std::string fraction;       // exactly as many digits as asked for
};

// A decimal in scientific form: digits d0.d1d2... times 10^exponent.
struct Scientific {
    bool negative = false;
    std::string digits;  // first digit non-zero unless the value is zero
    // 1500 is held as digits "15" with exponent 3, and 0.0015 as the same digits with exponent -3.
    int exponent = 0;
};

// The defaults describe an empty format: G with no precision. When standard is false the other two
// fields mean nothing and the text must be read as a custom pattern.
struct StandardFormat {
    char letter = 'G';
    int precision = -1;  // -1: none given
    bool standard = true;
};

// A letter followed by nothing but digits is standard: "N0" gives N and 0, while "0.0" or "F1x" is
// a custom pattern. The letter itself is not checked here, so an unknown one is still standard and
// makes the caller's switch throw.
StandardFormat ParseStandardFormat(std::string_view format) {
    StandardFormat parsed;
    if (format.empty())
        return parsed;
    const char first = format[0];
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    if (!letter) {
        parsed.standard = false;
        return parsed;
    }
    int precision = 0;
    for (std::size_t i = 1; i < format.size(); ++i) {
        const char c = format[i];
        // At most nine precision digits are taken, so the sum stays at or below 999999999 and
        // cannot overflow int. A tenth digit turns the whole text into a custom pattern.
        if (c < '0' || c > '9' || i > 9) {
            parsed.standard = false;
            return parsed;
        }
        precision = precision * 10 + (c - '0');
    }
    parsed.letter = first;
    // "F" and "F0" must stay distinct: the first gets the default precision, the second asks for
    // no decimals.
    parsed.precision = format.size() > 1 ? precision : -1;
    return parsed;
}

// An empty string counts as all zero, so a tail of just "5" is treated as a possible tie.
bool AllZero(std::string_view digits) {
    return digits.find_first_not_of('0') == std::string_view::npos;
}

// Adds one unit in the last place of a digit string; true when it carried out
// of the first digit (the string became all zeros).
bool Increment(std::string& digits) {
    // The test reads i before lowering it, so the loop reaches index 0 and stops without the
    // unsigned index wrapping. "199" becomes "200" and returns false; "99" becomes "00" and
    // returns true, leaving the caller to put the leading 1 in front.
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return false;
        }
    }
    return true;
}

// Runs snprintf once to measure and once to write, so no length limit applies. The extra byte
// holds the terminator and is cut off again. The pattern must take an int precision and then a
// double.
std::string Print(const char* pattern, int precision, double magnitude) {
    const int size = std::snprintf(nullptr, 0, pattern, precision, magnitude);
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, precision, magnitude);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

// Whether digits cut off at a rounding position make the kept part round up,
// half away from zero. `tail` comes from a print that was itself rounded a
// few places further on; only "5000..." can hide a true "4999...", so that one
// case asks for the exact expansion.
template <class Exact>
bool RoundsUp(std::string_view tail, Exact exactTail) {
    if (tail.empty() || tail[0] < '5')
        return false;
    if (tail[0] > '5' || !AllZero(tail.substr(1)))
        return true;
    // The long exact print is made only here, when the short tail reads as exactly one half. For
    // 0.125 at two decimals the exact tail also starts with 5, so the result is 0.13.
    const std::string exact = exactTail();
    return !exact.empty() && exact[0] >= '5';
}

// Places printed beyond the rounding position. If that print itself carries into the kept digits,
// the tail becomes zeros and RoundsUp does not raise them a second time.
constexpr int kGuardDigits = 25;
// Enough places for the exact decimal expansion of any double.
constexpr int kExactDigits = 1100;

// Rounds by cutting a longer print and raising the kept digits as text, which gives half away from
// zero on the double's true value. 2.675 at two decimals is stored slightly below the half, its
// tail starts with 4, and the result is 2.67. 9.5 at no decimals keeps "9", carries to "0" and
// gains a 1 to become "10".
Decimal RoundFixed(double value, int decimals) {
    Decimal result;
    result.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    const std::string text = Print("%.*f", decimals + kGuardDigits, magnitude);
    const auto dot = text.find('.');
    std::string integer = text.substr(0, dot);
    const std::string fraction = text.substr(dot + 1);
    std::string kept = integer + fraction.substr(0, static_cast<std::size_t>(decimals));
    const bool up = RoundsUp(std::string_view(fraction).substr(static_cast<std::size_t>(decimals)), [&] {
        const std::string exact = Print("%.*f", kExactDigits, magnitude);
        return exact.substr(exact.find('.') + 1 + static_cast<std::size_t>(decimals));
    });
    if (up && Increment(kept))
        kept.insert(kept.begin(), '1');
    // The split is counted from the right, because a carry may have made the integer part one
    // digit longer while the fraction keeps its length.
    const std::size_t integerLength = kept.size() - static_cast<std::size_t>(decimals);
    result.integer = kept.substr(0, integerLength);
    result.fraction = kept.substr(integerLength);
    // Zero has to end up as exactly "0", since RenderPattern compares the integer part with that
    // text.
    const auto firstNonZero = result.integer.find_first_not_of('0');
    result.integer = firstNonZero == std::string::npos ? "0" : result.integer.substr(firstNonZero);
    return result;
}

// Needs significant to be at least 1. The same cut-and-raise method as RoundFixed, but counted
// from the first non-zero digit.
Scientific RoundSignificant(double value, int significant) {
    Scientific result;
    result.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    // Zero has no first non-zero digit, so it gets a run of zeros and exponent 0 directly.
    if (magnitude == 0) {
        result.digits = std::string(static_cast<std::size_t>(significant), '0');
        return result;
    }
    // Takes apart the printf form with one digit before the point: "1.25e+03" gives digits "125"
    // and exponent 3. It relies on a point at index 1, which holds because the precision asked for
    // is above zero.
    const auto split = [](const std::string& text, std::string& digits, int& exponent) {
        const auto e = text.find('e');
        digits = text.substr(0, 1) + text.substr(2, e - 2);
        exponent = std::stoi(text.substr(e + 1));
    };
    std::string digits;
    split(Print("%.*e", significant - 1 + kGuardDigits, magnitude), digits, result.exponent);
    std::string kept = digits.substr(0, static_cast<std::size_t>(significant));
    const bool up = RoundsUp(std::string_view(digits).substr(static_cast<std::size_t>(significant)), [&] {
        std::string exactDigits;
        int exactExponent = 0;
        split(Print("%.*e", kExactDigits, magnitude), exactDigits, exactExponent);
        return exactDigits.substr(static_cast<std::size_t>(significant));
    });
    // A carry out of the first digit keeps the digit count and moves the exponent instead: 9.99 at
    // two digits goes from "99" to "00" to "100" to "10", with exponent 1.
    if (up && Increment(kept)) {
        kept.insert(kept.begin(), '1');
        kept.pop_back();
        ++result.exponent;
    }
    result.digits = kept;
    return result;
}

// The shortest digits that read back as the same value.
template <class T>
Scientific Shortest(T value) {
    // T must stay the source type. A float widened to double first would need many more digits to
    // read back, so 0.1f would no longer print as 0.1.
    Scientific result;
    result.negative = std::signbit(value);
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific).ptr;
    const std::string text(buffer, end);
    const auto e = text.find('e');
    // A single digit prints without a point, as in "1e+00". Without the test, e - 2 would wrap and
    // the exponent text would be taken for digits.
    result.digits = text.substr(0, 1) + (e > 1 ? text.substr(2, e - 2) : std::string());
    result.exponent = std::stoi(text.substr(e + 1));
    return result;
}

// A comma goes before a digit when the count of digits from there to the end is a multiple of
// three, so "1234567" becomes "1,234,567".
std::string Group(const std::string& integer) {
    std::string grouped;
    const auto n = integer.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += ',';
        grouped += integer[i];
    }
    return grouped;
}

// The zero test looks at bare digits, because the body may hold points and commas. -0.004 under F2
// has digits "000" and prints "0.00" without a minus.
std::string Signed(bool negative, std::string body, std::string_view digitsOnly) {
    if (negative && !AllZero(digitsOnly))
        body.insert(body.begin(), '-');
    return body;
}

std::string RenderFixed(const Decimal& number, bool grouped) {
    std::string body = grouped ? Group(number.integer) : number.integer;
    if (!number.fraction.empty())
        body += "." + number.fraction;
    return Signed(number.negative, body, number.integer + number.fraction);
}

// General notation: fixed when the exponent is in (-5, precision), else
// scientific with at least two exponent digits; trailing zeros dropped.
std::string RenderGeneral(Scientific number, int precision) {
    while (number.digits.size() > 1 && number.digits.back() == '0') number.digits.pop_back();
    // Negative zero leaves here too, as a plain "0".
    if (AllZero(number.digits))
        return "0";
    std::string body;
    const int exponent = number.exponent;
    const int count = static_cast<int>(number.digits.size());
    // The digits are placed around the point by exponent. "15" gives 0.0015 at exponent -3 and
    // 1500 at exponent 3, while "1234" at exponent 1 gives 12.34.
    if (exponent > -5 && exponent < precision) {
        if (exponent < 0) {
            body = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + number.digits;
        } else if (exponent + 1 >= count) {
            body = number.digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
        } else {
            body = number.digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                   number.digits.substr(static_cast<std::size_t>(exponent + 1));
        }
    } else {
        body = number.digits.substr(0, 1);
        if (count > 1)
            body += "." + number.digits.substr(1);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        body += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            body += '0';
        body += std::to_string(magnitude);
    }
    return Signed(number.negative, body, number.digits);
}

// An integer has nothing to round, so the wanted decimals are simply zeros.
Decimal IntegerDecimal(bool negative, std::string digits, int decimals) {
    Decimal number;
    number.negative = negative;
    number.integer = std::move(digits);
    number.fraction = std::string(static_cast<std::size_t>(decimals), '0');
    return number;
}

// Custom patterns: '0' and '#' digit places, '.', ',' grouping between
// integer places, '%' (times 100), quoted and backslash-escaped literals, and
// up to three ';' sections (positive, negative, zero).
struct Pattern {
    // Literals met before the first digit place or point collect in prefix, and later ones in
    // suffix.
    std::string prefix, suffix;
    int minInteger = 0;
    int minFraction = 0;
    int maxFraction = 0;
    bool grouping = false;
    bool percent = false;
    bool hasPlaces = false;
};

// Cuts only at semicolons outside quotes and escapes. Quotes and backslashes are copied along,
// because ParsePattern reads them again to tell literals from places. The result has at least one
// section, even for an empty format.
std::vector<std::string> SplitSections(std::string_view format) {
    std::vector<std::string> sections(1);
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\' && i + 1 < format.size()) {
            // Copying the pair together keeps an escaped semicolon from splitting and an escaped
            // quote from opening a literal.
            sections.back() += c;
            sections.back() += format[++i];
            continue;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

Pattern ParsePattern(std::string_view section) {
    Pattern pattern;
    bool inFraction = false;
    bool seenPlace = false;
    int integerPlaces = 0;
    int firstZero = -1;
    int lastFractionZero = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        std::string literal;
        if (c == '0' || c == '#') {
            seenPlace = true;
            pattern.hasPlaces = true;
            if (inFraction) {
                ++pattern.maxFraction;
                if (c == '0')
                    lastFractionZero = pattern.maxFraction;
            } else {
                if (c == '0' && firstZero < 0)
                    firstZero = integerPlaces;
                ++integerPlaces;
            }
            continue;
        }
        if (c == '.') {
            if (!inFraction) {
                inFraction = true;
                seenPlace = true;
                pattern.hasPlaces = true;
                continue;
            }
            continue;  // a second point is ignored
        }
        // Grouping is switched on only by a comma after a place and before the point. Elsewhere
        // the comma has no effect, and it is not printed as a literal.
        if (c == ',') {
            if (!inFraction && seenPlace)
                pattern.grouping = true;
            continue;
        }
        // The sign is printed where it stands, and the flag makes the caller's rounding function
        // scale the value by 100.
        if (c == '%') {
            pattern.percent = true;
            literal = "%";
        } else if (c == '\\' && i + 1 < section.size()) {
            literal = section[++i];
        } else if (c == '\'' || c == '"') {
            // An unclosed quote runs to the end of the section. Setting i to the closing quote
            // lets the loop's own step move past it.
            const auto close = section.find(c, i + 1);
            const auto end = close == std::string_view::npos ? section.size() : close;
            literal = std::string(section.substr(i + 1, end - i - 1));
            i = end;
        } else {
            literal = c;
        }
        (seenPlace ? pattern.suffix : pattern.prefix) += literal;
    }
    // Every integer place from the first '0' onward is mandatory: "#,##0" has four places with the
    // zero at index 3, so one digit is forced, and "00" forces two. In the fraction the last '0'
    // decides, so "0.0#" forces one decimal and allows two.
    pattern.minInteger = firstZero < 0 ? 0 : integerPlaces - firstZero;
    pattern.minFraction = lastFractionZero;
    return pattern;
}

std::string RenderPattern(const Pattern& pattern, Decimal number, bool showSign) {
    // A zero integer part is dropped and comes back only through padding, so 0.5 prints ".5" under
    // "#.##" and "0.5" under "0.0". Padding comes before grouping, so 5 under "0,000" gives
    // "0,005".
    std::string integer = number.integer == "0" ? std::string() : number.integer;
    if (static_cast<int>(integer.size()) < pattern.minInteger)
        integer.insert(0, static_cast<std::size_t>(pattern.minInteger) - integer.size(), '0');
    std::string fraction = number.fraction;
    while (static_cast<int>(fraction.size()) > pattern.minFraction && !fraction.empty() &&
           fraction.back() == '0')
        fraction.pop_back();
    std::string body = pattern.prefix + (pattern.grouping ? Group(integer) : integer);
    if (!fraction.empty())
        body += "." + fraction;
    body += pattern.suffix;
    // Tested on the rounded number, not the body, which may contain literals. The minus goes in
    // front of the prefix.
    const bool zero = AllZero(number.integer + number.fraction);
    if (showSign && number.negative && !zero)
        body.insert(body.begin(), '-');
    return body;
}

// value is given as a rounding function so integers and doubles share this.
template <class Round>
std::string FormatCustom(std::string_view format, bool negative, bool isZero, Round round) {
    const std::vector<std::string> sections = SplitSections(format);
    std::string section = sections[0];
    bool showSign = true;
    // The section written for negatives supplies its own marking, so the minus is withheld: -5
    // under "0;(0)" gives "(5)". An empty second section falls back to the first, with the minus.
    if (sections.size() >= 2 && negative && !isZero && !sections[1].empty()) {
        section = sections[1];
        showSign = false;
    }
    // The choice rests on the value before rounding, so 0.001 under "0.0;-0.0;zero" uses the first
    // section and prints "0.0".
    if (sections.size() >= 3 && isZero && !sections[2].empty())
        section = sections[2];
    const Pattern pattern = ParsePattern(section);
    if (!pattern.hasPlaces) {
        // A pattern without digit places prints only its literals.
        return (showSign && negative && !isZero ? "-" : "") + pattern.prefix + pattern.suffix;
    }
    // Rounding goes to the most decimals the pattern can show; RenderPattern then trims the
    // optional trailing zeros.
    Decimal number = round(pattern.maxFraction, pattern.percent);
    // The negative section already says the value is negative.
    return RenderPattern(pattern, std::move(number), showSign);
}

std::string TwosComplementHex(std::uint64_t bitsValue, bool upper, int precision) {
    static const char* const kLower = "0123456789abcdef";
    static const char* const kUpper = "0123456789ABCDEF";
    const char* const table = upper ? kUpper : kLower;
    std::string hex;
    // The body runs at least once, so zero gives "0" rather than an empty string.
    do {
        hex.insert(hex.begin(), table[bitsValue & 0xF]);
        bitsValue >>= 4;
    } while (bitsValue != 0);
    if (precision > static_cast<int>(hex.size()))
        hex.insert(0, static_cast<std::size_t>(precision) - hex.size(), '0');
    return hex;
}

// Integer path shared by signed and unsigned sources.
std::string FormatIntegral(bool negative, std::uint64_t magnitude, std::uint64_t rawBits,
                           std::string_view format, int bits) {
    const StandardFormat parsed = ParseStandardFormat(format);
    const std::string digits = std::to_string(magnitude);
    if (!parsed.standard) {
        // Percent appends two zeros to the text instead of multiplying, which could overflow. Zero
        // is left as "0", because "000" would break the rule on leading zeros.
        return FormatCustom(format, negative, magnitude == 0, [&](int decimals, bool percent) {
            return IntegerDecimal(negative, percent && magnitude != 0 ? digits + "00" : digits, decimals);
        });
    }
    const int precision = parsed.precision;
    switch (parsed.letter) {
        case 'G':
        case 'g': {
            // Rounding applies only when there are more digits than asked for; a missing or zero
            // precision prints them all. 12345 under G2 keeps "12" with exponent 4 and prints
            // "1.2E+04".
            if (precision > 0 && static_cast<int>(digits.size()) > precision) {
                Scientific number;
                number.negative = negative;
                number.digits = digits.substr(0, static_cast<std::size_t>(precision));
                number.exponent = static_cast<int>(digits.size()) - 1;
                // The digits are exact, so the first dropped one alone decides half away from
                // zero.
                if (digits[static_cast<std::size_t>(precision)] >= '5' && Increment(number.digits)) {
                    number.digits.insert(number.digits.begin(), '1');
                    number.digits.pop_back();
                    ++number.exponent;
                }
                std::string text = RenderGeneral(number, precision);
                if (parsed.letter == 'g') {
                    for (char& c : text)
                        if (c == 'E')
                            c = 'e';
                }
                return text;
            }
            return Signed(negative, digits, digits);
        }
        case 'D':
        case 'd': {
            std::string body = digits;
            // The precision counts digits without the sign, so -5 under D3 gives "-005".
            if (precision > static_cast<int>(body.size()))
                body.insert(0, static_cast<std::size_t>(precision) - body.size(), '0');
            return Signed(negative, body, digits);
        }
        case 'X':
        case 'x': {
            std::uint64_t value = rawBits;
            // Cuts the sign extension down to the source width, so -1 at 8 bits prints FF. At 64
            // bits the mask is skipped, since shifting by the full width is undefined.
            if (bits < 64)
                value &= (std::uint64_t{1} << bits) - 1;
            return TwosComplementHex(value, parsed.letter == 'X', precision);
        }
        case 'F':
        case 'f':
            return RenderFixed(IntegerDecimal(negative, digits, precision < 0 ? 2 : precision), false);
        case 'N':
        case 'n':
            return RenderFixed(IntegerDecimal(negative, digits, precision < 0 ? 2 : precision), true);
        case 'P':
        case 'p':
            return RenderFixed(IntegerDecimal(negative, magnitude == 0 ? digits : digits + "00",
                                              precision < 0 ? 2 : precision),
                               true) +
                   " %";
        default:
            throw Halvorn::FormatException("Format specifier was invalid.");
    }
}

template <class T>
std::string FormatFloating(T value, std::string_view format, int defaultPrecision) {
    // NaN and the infinities have no digits to format and return before the format is read, so
    // even an invalid format does not throw for them.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    const double wide = static_cast<double>(value);
    const StandardFormat parsed = ParseStandardFormat(format);
    if (!parsed.standard) {
        return FormatCustom(format, std::signbit(wide), wide == 0, [&](int decimals, bool percent) {
            return RoundFixed(percent ? wide * 100 : wide, decimals);
        });
    }
    const int precision = parsed.precision;
    switch (parsed.letter) {
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            // R ignores any precision given. In the shortest form defaultPrecision does not limit
            // the digits, only where scientific notation starts: the float 1234567 stays fixed,
            // while 12345678 prints "1.2345678E+07".
            const bool shortest = precision <= 0 || parsed.letter == 'R' || parsed.letter == 'r';
            std::string text = shortest ? RenderGeneral(Shortest(value), defaultPrecision)
                                        : RenderGeneral(RoundSignificant(wide, precision), precision);
            if (parsed.letter == 'g') {
                for (char& c : text)
                    if (c == 'E')
                        c = 'e';
            }
            return text;
        }
        case 'F':
        case 'f':
            return RenderFixed(RoundFixed(wide, precision < 0 ? 2 : precision), false);
        case 'N':
        case 'n':
            return RenderFixed(RoundFixed(wide, precision < 0 ? 2 : precision), true);
        case 'P':
        case 'p':
            return RenderFixed(RoundFixed(wide * 100, precision < 0 ? 2 : precision), true) + " %";
        default:
            // D and X end up here, as they have no meaning for fractional values.
            throw Halvorn::FormatException("Format specifier was invalid.");
    }
}

}  // namespace

std::string NumberFormat::FormatInteger(std::int64_t value, std::string_view format, int bits) {
    const bool negative = value < 0;
    // Subtracting in unsigned arithmetic also works for the smallest int64, whose positive
    // counterpart does not fit the signed type.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FormatIntegral(negative, magnitude, static_cast<std::uint64_t>(value), format, bits);
}

// The value serves as both magnitude and raw bits, as there is no sign to separate.
std::string NumberFormat::FormatUnsigned(std::uint64_t value, std::string_view format, int bits) {
    return FormatIntegral(false, value, value, format, bits);
}

std::string NumberFormat::FormatDouble(double value, std::string_view format) {
    return FormatFloating(value, format, 15);
}

// Passes the float on unwidened, so that Shortest works at single precision.
std::string NumberFormat::FormatFloat(float value, std::string_view format) {
    return FormatFloating(value, format, 7);
}
