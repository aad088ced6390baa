/*
 * Turns tick counts into text by first splitting them into calendar or span components and then
 * walking a pattern from left to right. Standard formats for instants are looked up as custom
 * patterns and run through the same walker, while those for spans are assembled directly. Both
 * walkers measure the run of equal letters at the current position, write that component and skip
 * the run, and hand whatever is not a pattern letter to a shared literal routine. They keep no
 * state between calls, and formats they cannot use throw Halvorn::FormatException.
 */
#include "foundation/util/TimeFormat.h"

#include "engine/time/Calendar.h"
#include "foundation/util/Exceptions.h"

namespace {

// The width is a minimum: 7 at width 3 gives 007 and 12345 at width 2 stays whole. Zeros go in
// front of the whole text, so a minus sign would end up behind them; callers pass magnitudes and
// write the sign themselves.
std::string Pad(std::int64_t value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

// The first `count` digits of the seven-digit fraction of a second.
std::string Fraction(std::int64_t fractionTicks, int count, bool trimZeros) {
    // Padding to seven digits comes first because leading zeros carry the place value: 50,000
    // ticks are 5 ms, which pads to 0050000, and three places give 005. Cutting the text truncates
    // instead of rounding, so a fraction cannot carry into the seconds.
    std::string digits = Pad(fractionTicks, 7).substr(0, static_cast<std::size_t>(count));
    if (trimZeros) {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }
    return digits;
}

// Counts the run of equal characters starting at i, which must lie inside the format; the result
// is then at least 1.
int Repeat(std::string_view format, std::size_t i) {
    std::size_t j = i;
    while (j < format.size() && format[j] == format[i]) ++j;
    return static_cast<int>(j - i);
}

// Reads a quoted literal starting at the quote at format[i]; i ends on the
// closing quote.
std::string Quoted(std::string_view format, std::size_t& i) {
    const char quote = format[i];
    std::string text;
    // Without a closing quote the rest of the format is taken as literal and i stops at the end,
    // which also ends the caller's loop.
    for (++i; i < format.size() && format[i] != quote; ++i) {
        // A backslash inside quotes takes the next character as it is, so an escaped quote does
        // not close the literal.
        if (format[i] == '\\' && i + 1 < format.size())
            ++i;
        text += format[i];
    }
    return text;
}

// The custom-format characters that are no pattern letter, shared by dates and
// spans: a quoted literal, a backslash escape, '%' (which marks a single-letter
// custom pattern and writes nothing), and any other character as itself.
void AppendLiteral(std::string& out, std::string_view format, std::size_t& i) {
    // On return i rests on the last character used, because the caller's loop adds the final step.
    switch (format[i]) {
        case '\'':
        case '"':
            out += Quoted(format, i);
            break;
        case '\\':
            // A backslash at the very end has nothing to escape and writes nothing.
            if (i + 1 < format.size())
                out += format[++i];
            break;
        case '%':
            break;
        default:
            out += format[i];
    }
}

struct Civil {
    int year, month, day, hour, minute, second, dayOfWeek;  // dayOfWeek: Sunday 0
    std::int64_t fraction;                                  // ticks within the second
};

// Needs ticks of zero or more: division truncates toward zero, so a negative count would give
// negative clock parts. FormatDateTime clamps before it calls this.
Civil ToCivil(std::int64_t ticks) {
    Civil civil{};
    const std::int64_t days = ticks / TimeFormat::TicksPerDay;
    std::int64_t rest = ticks % TimeFormat::TicksPerDay;
    const engine::Calendar::Date date = engine::Calendar::FromDayNumber(days);
    civil.year = date.year;
    civil.month = date.month;
    civil.day = date.day;
    // The units are peeled off from largest to smallest, and each remainder feeds the next
    // division. For 14:07:09.123 the hour is 14 and 7 min 9.123 s remain; the last remainder is
    // the fraction, 1,230,000 ticks.
    civil.hour = static_cast<int>(rest / TimeFormat::TicksPerHour);
    rest %= TimeFormat::TicksPerHour;
    civil.minute = static_cast<int>(rest / TimeFormat::TicksPerMinute);
    rest %= TimeFormat::TicksPerMinute;
    civil.second = static_cast<int>(rest / TimeFormat::TicksPerSecond);
    civil.fraction = rest % TimeFormat::TicksPerSecond;
    civil.dayOfWeek = engine::Calendar::DayOfWeek(days);
    return civil;
}

// Indexed by Civil::dayOfWeek, so Sunday has to stay first.
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
// Indexed by month minus one.
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The sign is taken before the division, since -30 / 60 is 0 and would lose it. For -300 minutes
// one place gives -5, two give -05 and three or more give -05:00.
std::string Offset(int offsetMinutes, int places) {
    std::string text = offsetMinutes < 0 ? "-" : "+";
    const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    text += Pad(magnitude / 60, places == 1 ? 1 : 2);
    if (places >= 3)
        text += ":" + Pad(magnitude % 60, 2);
    return text;
}

// Pattern cases move i to the end of their run, and the loop's own increment then steps past it;
// without that, "yyyy" would write the year four times.
std::string CustomDateTime(const Civil& t, std::string_view format, TimeFormat::Kind kind,
                           int offsetMinutes) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        const int n = Repeat(format, i);
        switch (c) {
            case 'd':
                // One or two letters give the day number, three the short weekday name and four or
                // more the full one. Months follow the same scheme.
                if (n == 1 || n == 2) {
                    out += Pad(t.day, n);
                } else {
                    const std::string name = kDayNames[t.dayOfWeek];
                    out += n == 3 ? name.substr(0, 3) : name;
                }
                i += static_cast<std::size_t>(n - 1);
                break;
            case 'M':
                if (n <= 2) {
                    out += Pad(t.month, n);
                } else {
                    const std::string name = kMonthNames[t.month - 1];
                    out += n == 3 ? name.substr(0, 3) : name;
                }
                i += static_cast<std::size_t>(n - 1);
                break;
            case 'y':
                // One or two letters show the year within its century, so 2026 gives 26; longer
                // runs show the full year with at least that many digits.
                if (n == 1) {
                    out += std::to_string(t.year % 100);
                } else if (n == 2) {
                    out += Pad(t.year % 100, 2);
                } else {
                    out += Pad(t.year, n);
                }
                i += static_cast<std::size_t>(n - 1);
                break;
            case 'H':
                out += Pad(t.hour, n >= 2 ? 2 : 1);
                i += static_cast<std::size_t>(n - 1);
                break;
            case 'h': {
                // Hours 0 and 12 both show as 12 on a twelve-hour clock; 14 shows as 2.
                const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
                out += Pad(hour12, n >= 2 ? 2 : 1);
                i += static_cast<std::size_t>(n - 1);
                break;
            }
            case 'm':
                out += Pad(t.minute, n >= 2 ? 2 : 1);
                i += static_cast<std::size_t>(n - 1);
                break;
            case 's':
                out += Pad(t.second, n >= 2 ? 2 : 1);
                i += static_cast<std::size_t>(n - 1);
                break;
            case 'f':
            case 'F':
                // A tick is a ten-millionth of a second, so there is no eighth digit to show.
                if (n > 7)
                    throw Halvorn::FormatException();
                out += Fraction(t.fraction, n, c == 'F');
                i += static_cast<std::size_t>(n - 1);
                break;
            case 't': {
                const std::string designator = t.hour < 12 ? "AM" : "PM";
                out += n == 1 ? designator.substr(0, 1) : designator;
                i += static_cast<std::size_t>(n - 1);
                break;
            }
            case 'g':
                out += "A.D.";
                i += static_cast<std::size_t>(n - 1);
                break;
            case 'z':
                // UTC ignores the offset passed in and shows zero; local and unspecified instants
                // both use it.
                out += Offset(kind == TimeFormat::Kind::Utc ? 0 : offsetMinutes, n);
                i += static_cast<std::size_t>(n - 1);
                break;
            case 'K':
                // K is handled one letter at a time, not as a run. An unspecified kind writes
                // nothing.
                if (kind == TimeFormat::Kind::Utc)
                    out += "Z";
                if (kind == TimeFormat::Kind::Local)
                    out += Offset(offsetMinutes, 3);
                break;
            default:
                AppendLiteral(out, format, i);
        }
    }
    return out;
}

// Maps a one-letter format to the custom pattern that CustomDateTime then runs. The views point at
// string literals, so they stay valid after the return.
std::string_view StandardDateTime(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            // The quotes around GMT matter, because its M would otherwise be read as the month.
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            throw Halvorn::FormatException();
    }
}

struct SpanParts {
    bool negative;
    std::int64_t days, hours, minutes, seconds, fraction;
};

// Stores the sign apart from the components, which are then all zero or more: -90 seconds becomes
// negative with 1 minute and 30 seconds.
SpanParts Split(std::int64_t ticks) {
    SpanParts parts{};
    parts.negative = ticks < 0;
    // The magnitude as unsigned so the most negative span does not overflow.
    std::uint64_t magnitude = parts.negative ? std::uint64_t{0} - static_cast<std::uint64_t>(ticks)
                                             : static_cast<std::uint64_t>(ticks);
    // Takes the whole units out of magnitude and leaves the remainder for the next call, so the
    // calls below must run from days down to seconds.
    const auto take = [&magnitude](std::int64_t unit) {
        const auto value = static_cast<std::int64_t>(magnitude / static_cast<std::uint64_t>(unit));
        magnitude %= static_cast<std::uint64_t>(unit);
        return value;
    };
    parts.days = take(TimeFormat::TicksPerDay);
    parts.hours = take(TimeFormat::TicksPerHour);
    parts.minutes = take(TimeFormat::TicksPerMinute);
    parts.seconds = take(TimeFormat::TicksPerSecond);
    parts.fraction = static_cast<std::int64_t>(magnitude);
    return parts;
}

// Does not look at p.negative, so a sign appears only if the pattern holds one as a literal.
std::string CustomTimeSpan(const SpanParts& p, std::string_view format) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        const int n = Repeat(format, i);
        switch (c) {
            case 'd':
                if (n > 8)
                    throw Halvorn::FormatException();
                out += Pad(p.days, n);
                i += static_cast<std::size_t>(n - 1);
                break;
            case 'h':
            case 'm':
            case 's': {
                // Span places are checked strictly, whereas the same letters in an instant accept
                // longer runs and treat them as two.
                if (n > 2)
                    throw Halvorn::FormatException();
                const std::int64_t value = c == 'h' ? p.hours : c == 'm' ? p.minutes : p.seconds;
                out += Pad(value, n);
                i += static_cast<std::size_t>(n - 1);
                break;
            }
            case 'f':
            case 'F':
                if (n > 7)
                    throw Halvorn::FormatException();
                out += Fraction(p.fraction, n, c == 'F');
                i += static_cast<std::size_t>(n - 1);
                break;
            default:
                AppendLiteral(out, format, i);
        }
    }
    return out;
}

}  // namespace

std::string TimeFormat::FormatTimeSpan(std::int64_t ticks, std::string_view format) {
    const SpanParts p = Split(ticks);
    const std::string sign = p.negative ? "-" : "";
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        std::string text = sign;
        // A zero day count is left out here and in "g", while "G" writes every part.
        if (p.days != 0)
            text += std::to_string(p.days) + ".";
        text += Pad(p.hours, 2) + ":" + Pad(p.minutes, 2) + ":" + Pad(p.seconds, 2);
        if (p.fraction != 0)
            text += "." + Pad(p.fraction, 7);
        return text;
    }
    if (format == "g") {
        std::string text = sign;
        if (p.days != 0)
            text += std::to_string(p.days) + ":";
        text += std::to_string(p.hours) + ":" + Pad(p.minutes, 2) + ":" + Pad(p.seconds, 2);
        // Trimming turns 5,000,000 ticks into 5, and a whole second into an empty text that also
        // drops the dot.
        const std::string fraction = Fraction(p.fraction, 7, true);
        if (!fraction.empty())
            text += "." + fraction;
        return text;
    }
    if (format == "G") {
        return sign + std::to_string(p.days) + ":" + Pad(p.hours, 2) + ":" + Pad(p.minutes, 2) + ":" +
               Pad(p.seconds, 2) + "." + Pad(p.fraction, 7);
    }
    // Single letters other than the standard ones also come here, so "m" alone shows the minutes,
    // unlike the one-letter formats of instants.
    return CustomTimeSpan(p, format);
}

std::string TimeFormat::FormatDateTime(std::int64_t ticks, std::string_view format, Kind kind,
                                       int offsetMinutes) {
    // Instants before the first one show as 0001-01-01 00:00:00, which keeps the components that
    // index the name tables in range.
    if (ticks < 0)
        ticks = 0;
    const Civil civil = ToCivil(ticks);
    if (format.empty())
        return CustomDateTime(civil, StandardDateTime('G'), kind, offsetMinutes);
    // A one-letter custom pattern therefore needs a percent sign: "%d" is two characters long and
    // avoids the standard lookup.
    if (format.size() == 1)
        return CustomDateTime(civil, StandardDateTime(format[0]), kind, offsetMinutes);
    return CustomDateTime(civil, format, kind, offsetMinutes);
}

std::int64_t TimeFormat::DateTimeTicks(int year, int month, int day, int hour, int minute, int second,
                                       int millisecond) {
    const std::int64_t days = engine::Calendar::ToDayNumber(year, month, day);
    // The tick constants are 64-bit, so the int parts are widened before they are multiplied.
    // Parts past their usual range simply add up: hour 25 lands on 01:00 of the next day.
    return days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
           millisecond * TicksPerMillisecond;
}
