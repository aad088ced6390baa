/*
 * Fills numbered placeholders in a format string with typed arguments. A `FormatArg` holds one
 * value with a kind tag, and `ToString` uses the tag to choose the stored field and the formatter.
 * `Format` reads the string once from left to right, copying literal text and parsing each item,
 * then converts the argument and pads it. Bad syntax and an index out of range both raise a
 * `FormatException`, which `TryFormat` turns into false.
 */
#include "foundation/util/TextFormat.h"

#include "foundation/util/Exceptions.h"
#include "foundation/util/NumberFormat.h"

// The ticks share `int_` with integers, bools and chars, so the kind has to be set with them for
// `ToString` to read them as a time span.
FormatArg FormatArg::TimeSpanTicks(std::int64_t ticks) {
    FormatArg arg;
    arg.kind_ = Kind::TimeSpan;
    arg.int_ = ticks;
    return arg;
}

FormatArg FormatArg::DateTimeTicks(std::int64_t ticks, TimeFormat::Kind kind, int offsetMinutes) {
    FormatArg arg;
    arg.kind_ = Kind::DateTime;
    arg.int_ = ticks;
    arg.dateKind_ = kind;
    // For an instant, `bits_` carries the offset from UTC in minutes; for integers the same field
    // goes to the number formatter.
    arg.bits_ = offsetMinutes;
    return arg;
}

// Null, bool, char and string values ignore `format`; the numeric and time kinds pass it on to
// their formatter.
std::string FormatArg::ToString(std::string_view format) const {
    switch (kind_) {
        case Kind::Null:
            return {};
        case Kind::Bool:
            return int_ ? "True" : "False";
        case Kind::Char:
            return std::string(1, static_cast<char>(int_));
        case Kind::Int:
            return NumberFormat::FormatInteger(int_, format, bits_);
        case Kind::UInt:
            return NumberFormat::FormatUnsigned(uint_, format, bits_);
        case Kind::Double:
            return NumberFormat::FormatDouble(double_, format);
        case Kind::Float:
            // Narrowing back to float lets the value be formatted with float precision; as a
            // double, 0.1f would show digits beyond what a float holds.
            return NumberFormat::FormatFloat(static_cast<float>(double_), format);
        case Kind::String:
            return string_;
        case Kind::TimeSpan:
            return TimeFormat::FormatTimeSpan(int_, format);
        case Kind::DateTime:
            return TimeFormat::FormatDateTime(int_, format, dateKind_, bits_);
    }
    return {};
}

FormatArg FormatArgConverter<engine::DateTime>::Convert(const engine::DateTime& instant) {
    switch (instant.Kind()) {
        case engine::DateTimeKind::Utc:
            return FormatArg::DateTimeTicks(instant.Ticks(), TimeFormat::Kind::Utc);
        case engine::DateTimeKind::Local: {
            // Local ticks minus the same instant's UTC ticks give the offset: 14:00 local for
            // 12:00 UTC gives 120 minutes.
            const std::int64_t offset = instant.Ticks() - instant.ToUniversalTime().Ticks();
            return FormatArg::DateTimeTicks(instant.Ticks(), TimeFormat::Kind::Local,
                                            static_cast<int>(offset / TimeFormat::TicksPerMinute));
        }
        case engine::DateTimeKind::Unspecified:
            break;
    }
    return FormatArg::DateTimeTicks(instant.Ticks());
}

namespace {

// Because it never returns, the parser can call it as a plain statement and rely on the checked
// condition from there on.
[[noreturn]] void Malformed() {
    throw Halvorn::FormatException("Input string was not in a correct format.");
}

}  // namespace

std::string TextFormat::Format(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    const std::size_t n = format.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = format[i];
        // A closing brace in literal text must be doubled; a single one is malformed, as items
        // consume their own.
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Malformed();
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A format item: {index[,alignment][:format]}
        ++i;
        // The index must follow the brace directly, so "{ 0}" and "{}" are malformed. Spaces are
        // accepted only after the digits.
        if (i >= n || format[i] < '0' || format[i] > '9')
            Malformed();
        std::size_t index = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Checking the limit after each digit stops a long run of digits before it can
            // overflow.
            if (index >= 1'000'000)
                Malformed();
            ++i;
        }
        while (i < n && format[i] == ' ') ++i;
        int alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            bool left = false;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            // A comma must be followed by a number, so "{0,}" and "{0,-}" are malformed.
            if (i >= n || format[i] < '0' || format[i] > '9')
                Malformed();
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment >= 1'000'000)
                    Malformed();
                ++i;
            }
            if (left)
                alignment = -alignment;
            while (i < n && format[i] == ' ') ++i;
        }
        // The item's own format runs up to the first single closing brace, with doubled braces
        // reduced to one: "{0:a}}b}" gives a}b. A single opening brace or the end of the text
        // inside it is malformed.
        std::string itemFormat;
        if (i < n && format[i] == ':') {
            ++i;
            while (true) {
                if (i >= n)
                    Malformed();
                const char f = format[i];
                if (f == '}') {
                    if (i + 1 < n && format[i + 1] == '}') {
                        itemFormat += '}';
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (f == '{') {
                    if (i + 1 < n && format[i + 1] == '{') {
                        itemFormat += '{';
                        i += 2;
                        continue;
                    }
                    Malformed();
                }
                itemFormat += f;
                ++i;
            }
        }
        // Anything left between the parsed parts and the closing brace ends up here, such as the x
        // in "{0x}".
        if (i >= n || format[i] != '}')
            Malformed();
        ++i;
        // The range is checked after the whole item has parsed, so an item with bad syntax is
        // reported as malformed even if its index is too high.
        if (index >= args.size()) {
            throw Halvorn::FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument "
                "list.");
        }
        const std::string text = args[index].ToString(itemFormat);
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // Text as long as the width or longer is kept whole; the comparison also keeps the
        // unsigned subtraction from wrapping. For 42, an alignment of 5 puts three spaces before
        // it and -5 puts them after. Width is counted in bytes.
        const std::size_t pad = text.size() < width ? width - text.size() : 0;
        if (alignment > 0)
            out.append(pad, ' ');
        out += text;
        if (alignment < 0)
            out.append(pad, ' ');
    }
    return out;
}

bool TextFormat::TryFormat(std::string_view format, const std::vector<FormatArg>& args, std::string& result) {
    try {
        // `Format` throws before the assignment happens, so `result` keeps its former value on
        // failure. Exceptions of other types still reach the caller.
        result = Format(format, args);
        return true;
    } catch (const Halvorn::FormatException&) {
        return false;
    }
}
