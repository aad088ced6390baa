// The JSON reader: a single pass over the text with one character of look-ahead.
// It never throws on bad text; every malformed construct makes the enclosing
// value fail, and a failure anywhere makes the whole text read as null.

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Hex.h"
#include "foundation/json/Json.h"
#include "foundation/json/NearestDouble.h"

namespace Halvorn::MiniJSON {

namespace {

using TOKEN = Json::Parser::TOKEN;

enum CharClass : unsigned char {
    kPlain = 0,
    kSpace = 1,      // ASCII white space
    kDelimiter = 2,  // ends a word: braces, brackets, comma, colon, double quote
    kHigh = 4,       // first byte of a multi-byte character (may be Unicode white space)
};

constexpr auto MakeClassTable() {
    std::array<unsigned char, 256> table{};
    for (int c : {'\t', '\n', '\v', '\f', '\r', ' '}) table[static_cast<unsigned char>(c)] = kSpace;
    for (int c : {'{', '}', '[', ']', ',', ':', '"'}) table[static_cast<unsigned char>(c)] = kDelimiter;
    for (int c = 0x80; c < 0x100; ++c) table[c] = kHigh;
    return table;
}

constexpr auto kClass = MakeClassTable();

inline unsigned char ClassOf(char c) {
    return kClass[static_cast<unsigned char>(c)];
}

// The token a character starts, and how much of it the tokenizer takes (the
// closing ones and the comma are whole; the others are read by their parser).
struct TokenStart {
    TOKEN token = TOKEN::NONE;
    unsigned char length = 0;
};

constexpr auto MakeTokenStarts() {
    std::array<TokenStart, 256> table{};
    table['{'] = {TOKEN::CURLY_OPEN, 0};
    table['}'] = {TOKEN::CURLY_CLOSE, 1};
    table['['] = {TOKEN::SQUARED_OPEN, 0};
    table[']'] = {TOKEN::SQUARED_CLOSE, 1};
    table[','] = {TOKEN::COMMA, 1};
    table['"'] = {TOKEN::STRING, 0};
    table[':'] = {TOKEN::COLON, 0};
    table['-'] = {TOKEN::NUMBER, 0};
    for (int c = '0'; c <= '9'; ++c) table[c] = {TOKEN::NUMBER, 0};
    return table;
}

constexpr auto kTokenStarts = MakeTokenStarts();

// The first double quote or backslash from p on (or end), eight bytes at a time.
const char* SkipPlainText(const char* p, const char* end) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    for (; end - p >= 8; p += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        const std::uint64_t quotes = word ^ (kOnes * '"');
        const std::uint64_t backslashes = word ^ (kOnes * '\\');
        // A byte of zero in either marks a match; the lowest marked byte is the first.
        const std::uint64_t found =
            ((quotes - kOnes) & ~quotes & kHighs) | ((backslashes - kOnes) & ~backslashes & kHighs);
        if (found != 0)
            return p + (std::countr_zero(found) >> 3);
    }
    while (p < end && *p != '"' && *p != '\\') ++p;
    return p;
}

// Length in bytes of the Unicode white-space character (beyond ASCII) at p, or 0.
// These are the characters the platform counts as white space: U+0085, U+00A0,
// U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
std::size_t UnicodeSpaceLength(const char* p, const char* end) {
    const auto b0 = static_cast<unsigned char>(p[0]);
    if (b0 == 0xC2 && end - p >= 2) {
        const auto b1 = static_cast<unsigned char>(p[1]);
        return (b1 == 0x85 || b1 == 0xA0) ? 2 : 0;
    }
    if ((b0 == 0xE1 || b0 == 0xE2 || b0 == 0xE3) && end - p >= 3) {
        const auto b1 = static_cast<unsigned char>(p[1]);
        const auto b2 = static_cast<unsigned char>(p[2]);
        if (b0 == 0xE1)
            return (b1 == 0x9A && b2 == 0x80) ? 3 : 0;
        if (b0 == 0xE3)
            return (b1 == 0x80 && b2 == 0x80) ? 3 : 0;
        if (b1 == 0x80)
            return ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF) ? 3 : 0;
        if (b1 == 0x81)
            return b2 == 0x9F ? 3 : 0;
    }
    return 0;
}

// Length of the (possibly malformed) UTF-8 sequence that starts at p, at least 1.
std::size_t SequenceLength(const char* p, const char* end) {
    const auto b0 = static_cast<unsigned char>(*p);
    std::size_t n = b0 < 0xC0 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
    std::size_t have = 1;
    while (have < n && p + have < end && (static_cast<unsigned char>(p[have]) & 0xC0) == 0x80) ++have;
    return have;
}

// Reads four hexadecimal digits at p; -1 when any of them is not one.
int ReadHex4(const char* p) {
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = engine::Hex::DigitValue(p[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// Appends a code point as UTF-8. Lone surrogates are kept as their own
// three-byte form, so text that held one is written back unchanged.
void AppendCodePoint(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// An integer word: an optional leading minus, decimal digits, and (the
// platform's lenient style) an optional trailing sign when there is no leading one.
bool ParseIntegerWord(std::string_view word, std::int64_t& out) {
    bool negative = false;
    std::size_t i = 0;
    std::size_t n = word.size();
    if (n > 0 && word[0] == '-') {
        negative = true;
        i = 1;
    } else if (n > 0 && (word[n - 1] == '-' || word[n - 1] == '+')) {
        negative = word[n - 1] == '-';
        --n;
    }
    if (i >= n)
        return false;
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(INT64_MAX) + 1;
    for (; i < n; ++i) {
        const char c = word[i];
        if (c < '0' || c > '9')
            return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (kLimit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative && magnitude > static_cast<std::uint64_t>(INT64_MAX))
        return false;
    out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// A float word: optional sign (leading, or trailing when there is no leading
// one), digits with an optional decimal point, an optional exponent. Values
// beyond the range of a 64-bit float do not parse.
bool ParseFloatWord(std::string_view word, double& out) {
    bool negative = false;
    std::size_t begin = 0;
    std::size_t n = word.size();
    if (n > 0 && word[0] == '-') {
        negative = true;
        begin = 1;
    } else if (n > 0 && (word[n - 1] == '-' || word[n - 1] == '+')) {
        negative = word[n - 1] == '-';
        --n;
    }
    if (begin >= n)
        return false;
    const char first = word[begin];
    if (!((first >= '0' && first <= '9') || first == '.'))
        return false;  // no "inf" or "nan"
    double value = 0;
    const char* b = word.data() + begin;
    const char* e = word.data() + n;
    const auto [ptr, ec] = std::from_chars(b, e, value, std::chars_format::general);
    if (ec != std::errc() || ptr != e)
        return false;
    if (!(value - value == 0))
        return false;  // not finite
    out = negative ? -value : value;
    return true;
}

// Builds a value in its place. A value built aside field by field and then
// moved whole is read back at once right after its narrower writes, which
// stalls the store buffer: the reader builds every value where it stays.
template <class T>
void Emplace(JsonValue& out, T&& value) {
    out.~JsonValue();
    new (&out) JsonValue(std::forward<T>(value));
}

// Containers read their children onto the scratch stacks, so only the other
// values can be read straight into a slot on those stacks.
bool IsContainer(TOKEN token) {
    return token == TOKEN::CURLY_OPEN || token == TOKEN::SQUARED_OPEN;
}

// The key of a record's class tag. Every record of a save carries one, and
// there are only as many distinct tags as record classes, so each tag's text
// is kept once for the whole run and the tree refers to it.
constexpr std::string_view kTagKey = "_t";

// The kept copy of a tag's text; null when it is too long or too many tags are
// kept already (text from outside cannot grow the table without bound).
const std::string* InternTag(std::string_view text) {
    constexpr std::size_t kLongestTag = 128;
    constexpr std::size_t kMostTags = 4096;
    if (text.size() > kLongestTag)
        return nullptr;
    // Each thread remembers the tags it has seen, so a read takes the lock once per tag.
    thread_local std::unordered_map<std::string_view, const std::string*> seen;
    if (const auto found = seen.find(text); found != seen.end())
        return found->second;
    static std::mutex mutex;
    static auto* const table = new std::unordered_set<std::string>();  // never freed: the tree refers to it
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = table->find(std::string(text));
    if (found == table->end()) {
        if (table->size() >= kMostTags)
            return nullptr;
        found = table->emplace(text).first;
    }
    seen.emplace(*found, &*found);
    return &*found;
}

}  // namespace

JsonValue Json::Deserialize(std::string_view json) {
    JsonValue result;
    Parser parser(json);
    if (!parser.ParseValue(result))
        return JsonValue();
    return result;
}

bool Json::Parser::ParseValue(JsonValue& out) {
    // What a failed read left on the scratch stacks is of no further use.
    elements_.clear();
    members_.clear();
    const TreeMemory::ArenaScope arena;
    JsonValue value;
    if (!ParseByToken(NextToken(), value))
        return false;
    out = std::move(value);
    return true;
}

void Json::Parser::SkipWhiteSpace() {
    constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
    while (p_ < end_) {
        const unsigned char cls = ClassOf(*p_);
        if (cls == kSpace) {
            ++p_;
            // Indented text has long runs of blanks: they go eight at a time.
            std::uint64_t eight = 0;
            while (end_ - p_ >= 8 && (std::memcpy(&eight, p_, 8), eight == kEightBlanks)) p_ += 8;
        } else if (cls == kHigh) {
            const std::size_t n = UnicodeSpaceLength(p_, end_);
            if (n == 0)
                return;
            p_ += n;
        } else {
            return;
        }
    }
}

std::string_view Json::Parser::NextWord() {
    const char* start = p_;
    while (p_ < end_) {
        const unsigned char cls = ClassOf(*p_);
        if (cls == kPlain) {
            ++p_;
        } else if (cls == kHigh) {
            if (UnicodeSpaceLength(p_, end_) != 0)
                break;
            p_ += SequenceLength(p_, end_);
        } else {
            break;
        }
    }
    return std::string_view(start, static_cast<std::size_t>(p_ - start));
}

Json::Parser::TOKEN Json::Parser::NextToken() {
    // Compact text has no white space: test for it before the full skip.
    if (p_ < end_ && ClassOf(*p_) != kPlain && ClassOf(*p_) != kDelimiter)
        SkipWhiteSpace();
    if (p_ >= end_)
        return TOKEN::NONE;
    // One look-up instead of a jump per character: the tokens follow each other with little pattern.
    const TokenStart& first = kTokenStarts[static_cast<unsigned char>(*p_)];
    if (first.token != TOKEN::NONE) {
        p_ += first.length;
        return first.token;
    }
    const std::string_view word = NextWord();
    if (word == "false")
        return TOKEN::FALSE;
    if (word == "true")
        return TOKEN::TRUE;
    if (word == "null")
        return TOKEN::NULL_;
    return TOKEN::NONE;
}

bool Json::Parser::ParseByToken(TOKEN token, JsonValue& out) {
    // Scalars and strings are built in place in `out`; containers are moved
    // there once they close.
    switch (token) {
        case TOKEN::CURLY_OPEN:
            return ParseObject(out);
        case TOKEN::SQUARED_OPEN:
            return ParseArray(out);
        case TOKEN::STRING: {
            const std::string_view text = ParseString();
            Emplace(out, text);
            return text.data() != nullptr;
        }
        case TOKEN::NUMBER:
            ParseNumber(out);
            return true;
        case TOKEN::TRUE:
            Emplace(out, true);
            return true;
        case TOKEN::FALSE:
            Emplace(out, false);
            return true;
        case TOKEN::NULL_:
            Emplace(out, nullptr);
            return true;
        default:
            return false;  // a token that carries no value
    }
}

bool Json::Parser::ParseObject(JsonValue& out) {
    ++p_;  // the opening brace
    if (++depth_ > kMaxDepth)
        return false;
    // The members gather on the scratch stack; the object is built when it closes.
    const std::size_t start = members_.size();
    for (;;) {
        // In compact text a member starts right after the brace or the comma.
        switch (p_ < end_ && *p_ == '"' ? TOKEN::STRING : NextToken()) {
            case TOKEN::NONE:
            case TOKEN::CURLY_OPEN:
                return false;
            case TOKEN::CURLY_CLOSE:
                --depth_;
                TakeMembers(start, out);
                return true;
            case TOKEN::COMMA:
                continue;
            case TOKEN::STRING: {
                // The key is read straight into its slot: reading a string
                // never reenters the stack, so the slot stays where it is.
                const std::size_t at = members_.size();
                const std::string_view key = ParseString();
                if (key.data() == nullptr)
                    return false;
                new (&members_.emplace_back().first) JsonKey(key);  // over the empty key
                if ((p_ >= end_ || *p_ != ':') && NextToken() != TOKEN::COLON)
                    return false;
                ++p_;  // the colon
                const TOKEN token = NextToken();
                if (token == TOKEN::STRING && members_[at].first == kTagKey) {
                    const std::string_view tag = ParseString();
                    if (tag.data() == nullptr)
                        return false;
                    const std::string* kept = InternTag(tag);
                    if (kept) {
                        JsonValue& slot = members_[at].second;
                        slot.~JsonValue();
                        new (&slot) JsonValue(JsonValue::Shared(*kept));  // built in its place too
                    } else {
                        Emplace(members_[at].second, tag);
                    }
                    break;
                }
                const std::optional<std::size_t> outer = memberBeingRead_;
                memberBeingRead_ = at;
                if (IsContainer(token)) {
                    // A container grows the stack, so it is read aside and moved to its slot after.
                    JsonValue value;
                    if (!ParseByToken(token, value))
                        return false;
                    members_[at].second = std::move(value);
                } else if (!ParseByToken(token, members_[at].second)) {
                    return false;
                }
                memberBeingRead_ = outer;
                break;
            }
            default:
                return false;
        }
    }
}

bool Json::Parser::ParseArray(JsonValue& out) {
    ++p_;  // the opening bracket
    if (++depth_ > kMaxDepth)
        return false;
    // The elements gather on the scratch stack; the array is built when it closes.
    const std::size_t start = elements_.size();
    for (;;) {
        // Arrays of numbers are the bulk of numeric documents: in compact text
        // a number starts right after the bracket or the comma, and is read
        // without the token dispatch; so is the comma after it.
        if (p_ < end_ && kTokenStarts[static_cast<unsigned char>(*p_)].token == TOKEN::NUMBER) {
            ParseNumber(elements_.emplace_back());
            if (p_ < end_ && *p_ == ',')
                ++p_;
            continue;
        }
        const TOKEN token = NextToken();
        switch (token) {
            case TOKEN::COMMA:
                continue;
            case TOKEN::NONE:
                return false;
            case TOKEN::SQUARED_CLOSE:
                --depth_;
                TakeElements(start, out);
                return true;
            default: {
                if (!IsContainer(token)) {
                    if (!ParseByToken(token, elements_.emplace_back()))
                        return false;
                    break;
                }
                // Read aside: an element that is a container grows the stack itself.
                JsonValue value;
                if (!ParseByToken(token, value))
                    return false;
                elements_.push_back(std::move(value));
                break;
            }
        }
    }
}

// The container is built in its slot and filled there: one built aside and
// then copied whole would be read back right after its narrower writes.
void Json::Parser::TakeElements(std::size_t start, JsonValue& out) {
    out.~JsonValue();
    new (&out) JsonValue(JsonValue::EmptyContainer(JsonValue::Type::Array));
    out.AsArray().MoveIn(elements_.data() + start, elements_.size() - start);
    elements_.resize(start);  // moved-from values are null: nothing to free
}

void Json::Parser::TakeMembers(std::size_t start, JsonValue& out) {
    out.~JsonValue();
    new (&out) JsonValue(JsonValue::EmptyContainer(JsonValue::Type::Object));
    out.AsObject().MoveIn(members_.data() + start, members_.size() - start);
    members_.resize(start);
}

std::string_view Json::Parser::ParseString() {
    ++p_;  // the opening double quote
    const char* run = p_;
    p_ = SkipPlainText(p_, end_);
    if (p_ >= end_ || *p_ == '"') {
        // No escapes, the common case: a view of the text itself.
        const std::string_view text(run, static_cast<std::size_t>(p_ - run));
        if (p_ < end_)
            ++p_;  // the closing double quote; the end of the text ends the string too
        return text;
    }
    // Escapes: the text is built up in the reusable scratch buffer.
    unescaped_.assign(run, static_cast<std::size_t>(p_ - run));
    if (!ParseEscapedString(unescaped_))
        return std::string_view();
    return unescaped_;
}

bool Json::Parser::ParseEscapedString(std::string& out) {
    for (;;) {
        // Copy the run of plain characters up to the next quote or backslash at once.
        const char* run = p_;
        p_ = SkipPlainText(p_, end_);
        out.append(run, static_cast<std::size_t>(p_ - run));
        if (p_ >= end_)
            return true;  // the end of the text ends the string
        if (*p_ == '"') {
            ++p_;
            return true;
        }
        ++p_;  // the backslash
        if (p_ >= end_)
            return true;
        const char c = *p_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out.push_back(c);
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                if (end_ - p_ < 4)
                    return false;
                const int unit = ReadHex4(p_);
                if (unit < 0)
                    return false;
                p_ += 4;
                std::uint32_t cp = static_cast<std::uint32_t>(unit);
                // A high surrogate followed by the escape of a low one is one character.
                if (cp >= 0xD800 && cp <= 0xDBFF && end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
                    const int low = ReadHex4(p_ + 2);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
                        p_ += 6;
                    }
                }
                AppendCodePoint(out, cp);
                break;
            }
            default:
                // An unknown escape drops the backslash and the character after it.
                p_ += SequenceLength(p_ - 1, end_) - 1;
                break;
        }
    }
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

namespace {

// The value of eight decimal digits, the first in the lowest byte (each byte already less '0').
std::uint64_t EightDigitsValue(std::uint64_t digits) {
    digits = digits * 10 + (digits >> 8);  // pairs of digits in every other byte
    constexpr std::uint64_t kLowPairs = 0x000000FF000000FFULL;
    return ((digits & kLowPairs) * (100 + (1000000ULL << 32)) +
            ((digits >> 16) & kLowPairs) * (1 + (10000ULL << 32))) >>
           32;
}

// Adds the decimal digits from c on to mantissa, eight at a time where the
// text holds eight more bytes. Beyond 19 digits the sum is of no use (the
// caller counts the significant digits then) and may wrap. Returns the end of the digits.
inline const char* SumDigits(const char* c, const char* end, std::uint64_t& mantissa) {
    constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
    constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0ULL;
    constexpr std::uint64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    while (end - c >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, c, sizeof word);
        // A digit byte has a high nibble of 3, also once 6 is added. A carry
        // out of a byte comes only from one that is no digit, so the first
        // byte that is no digit is told right.
        const std::uint64_t notDigits =
            ((word & kHighNibbles) ^ kZeros) | (((word + 0x0606060606060606ULL) & kHighNibbles) ^ kZeros);
        if (notDigits == 0) {
            mantissa = mantissa * kPowers[8] + EightDigitsValue(word - kZeros);
            c += 8;
            continue;
        }
        const int count = std::countr_zero(notDigits) >> 3;
        if (count == 0)
            return c;
        // The digits moved to the top bytes, zeros below them.
        mantissa = mantissa * kPowers[count] + EightDigitsValue((word - kZeros) << (64 - 8 * count));
        return c + count;
    }
    for (; c < end && IsDigit(*c); ++c) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*c - '0');
    return c;
}

// The digits from first to last (a decimal point among them skipped), leading zeros not counted.
int SignificantDigits(const char* first, const char* last) {
    while (first < last && (*first == '0' || *first == '.')) ++first;
    int count = 0;
    for (; first < last; ++first) count += IsDigit(*first) ? 1 : 0;
    return count;
}

}  // namespace

void Json::Parser::NoteUnreadNumber(std::string_view word) {
    if (!unreadNumber_)
        unreadNumber_ = UnreadNumber{
            memberBeingRead_ ? members_[*memberBeingRead_].first.str() : std::string(), std::string(word)};
}

void Json::Parser::ParseNumber(JsonValue& out) {
    // Fast path for the common words, scanned once: an optional minus, digits,
    // an optional fraction and exponent, ended by a delimiter or white space.
    // The digits are summed up as they are scanned; an integer of up to 18
    // digits is then exact, a float of up to 19 significant digits most often
    // a product of 128 bits away.
    const char* c = p_;
    const bool negative = c < end_ && *c == '-';
    c += negative ? 1 : 0;
    const char* digits = c;
    std::uint64_t mantissa = 0;
    c = SumDigits(c, end_, mantissa);
    const char* integerEnd = c;
    bool isFloat = false;
    bool wellFormed = integerEnd > digits;
    int scale = 0;
    if (c < end_ && *c == '.') {
        isFloat = true;
        ++c;
        const char* fraction = c;
        c = SumDigits(c, end_, mantissa);
        scale = -static_cast<int>(c - fraction);
    }
    // Digits summed, leading zeros included: the decimal point is one character of the run.
    int summed = static_cast<int>(c - digits) - (isFloat ? 1 : 0);
    const char* digitsEnd = c;
    if (c < end_ && (*c == 'e' || *c == 'E')) {
        isFloat = true;
        ++c;
        const bool negativeExponent = c < end_ && *c == '-';
        if (c < end_ && (*c == '+' || *c == '-'))
            ++c;
        const char* exponentDigits = c;
        int exponent = 0;
        while (c < end_ && IsDigit(*c)) {
            if (exponent < 100000)
                exponent = exponent * 10 + (*c - '0');
            ++c;
        }
        wellFormed = wellFormed && c > exponentDigits;
        scale += negativeExponent ? -exponent : exponent;
    }
    if (wellFormed && (c == end_ || ClassOf(*c) == kDelimiter || ClassOf(*c) == kSpace)) {
        if (!isFloat && integerEnd - digits <= 18) {
            p_ = c;
            const auto magnitude = static_cast<std::int64_t>(mantissa);
            Emplace(out, negative ? -magnitude : magnitude);
            return;
        }
        if (isFloat) {
            if (summed > 19)
                summed = SignificantDigits(digits, digitsEnd);
            double value = 0;
            bool read = summed <= 19 && NearestDouble(mantissa, scale, value);
            if (!read) {
                const auto [ptr, ec] = std::from_chars(digits, c, value, std::chars_format::general);
                read = ptr == c;
                // Out of the range of a double, the word reads as 0, as in the general path.
                if (read && (ec != std::errc() || !(value - value == 0))) {
                    value = 0;
                    NoteUnreadNumber(std::string_view(p_, static_cast<std::size_t>(c - p_)));
                }
            }
            if (read) {
                p_ = c;
                // The sign as a bit: a branch on it would be a guess at every number.
                const auto bits =
                    std::bit_cast<std::uint64_t>(value) | (static_cast<std::uint64_t>(negative) << 63);
                Emplace(out, std::bit_cast<double>(bits));
                return;
            }
        }
    }
    const std::string_view word = NextWord();
    isFloat = false;
    for (const char w : word) isFloat = isFloat || w == '.' || w == 'e' || w == 'E';
    const auto unread = [&] { NoteUnreadNumber(word); };
    if (isFloat) {
        double value = 0.0;
        if (!ParseFloatWord(word, value)) {
            value = 0.0;
            unread();
        }
        Emplace(out, value);
    } else {
        std::int64_t value = 0;
        if (!ParseIntegerWord(word, value)) {
            value = 0;
            unread();
        }
        Emplace(out, value);
    }
}

}  // namespace Halvorn::MiniJSON
