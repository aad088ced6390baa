#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/JsonValue.h"

namespace Halvorn::MiniJSON {

// The text level of our JSON layer: text to a tree of JsonValue and back.
//
// The reader is lenient and never throws: malformed or cut-off text, and text
// nested deeper than kMaxDepth, reads as null; a number word that does not
// parse reads as 0. The writer produces compact text that holds only printable
// ASCII (everything else is escaped as UTF-16 \u escapes).
class Json {
  public:
    // Objects and arrays may nest this deep; deeper text reads as no value, so
    // untrusted text cannot overflow the call stack.
    static constexpr int kMaxDepth = 128;

    // One value read from the start of the text; null when the text is not well formed.
    static JsonValue Deserialize(std::string_view json);
    // The compact text of a tree value.
    static std::string Serialize(const JsonValue& value);
    // Appends the compact text of a tree value to out.
    static void SerializeTo(const JsonValue& value, std::string& out);

    // The reader: one pass over the text with one character of look-ahead.
    class Parser {
      public:
        enum class TOKEN {
            NONE = 0,
            CURLY_OPEN = 1,
            CURLY_CLOSE = 2,
            SQUARED_OPEN = 3,
            SQUARED_CLOSE = 4,
            COLON = 5,
            COMMA = 6,
            STRING = 7,
            NUMBER = 8,
            TRUE = 9,
            FALSE = 10,
            NULL_ = 11,
        };

        explicit Parser(std::string_view json) : p_(json.data()), end_(json.data() + json.size()) {}

        // Reads the first value; false when the text is malformed.
        bool ParseValue(JsonValue& out);

        // A number word that did not parse reads as 0 (saved files rely on
        // it); the first such word, and the key of the member it stands in
        // (empty outside an object), stay here for readers that must refuse it.
        struct UnreadNumber {
            std::string key;
            std::string word;
        };
        const std::optional<UnreadNumber>& firstUnreadNumber() const { return unreadNumber_; }

      private:
        TOKEN NextToken();
        bool ParseByToken(TOKEN token, JsonValue& out);
        bool ParseObject(JsonValue& out);
        bool ParseArray(JsonValue& out);
        // The text of a string, as a view of the JSON text or (when it holds
        // escapes) of a scratch buffer; a view of no data when it is malformed.
        std::string_view ParseString();
        // The rest of a string that holds escapes, appended to out.
        bool ParseEscapedString(std::string& out);
        void ParseNumber(JsonValue& out);
        void NoteUnreadNumber(std::string_view word);
        void SkipWhiteSpace();
        std::string_view NextWord();

        // Moves the scratch entries from `start` up into an exactly sized
        // container built in `out` and drops them from the stack.
        void TakeElements(std::size_t start, JsonValue& out);
        void TakeMembers(std::size_t start, JsonValue& out);

        const char* p_;
        const char* end_;
        int depth_ = 0;
        // The scratch member whose value is being read (its key), if any.
        std::optional<std::size_t> memberBeingRead_;
        std::optional<UnreadNumber> unreadNumber_;
        // Scratch stacks: the elements and members of every container still
        // open. A container is built only when it closes, in one allocation
        // of its exact size, so nothing is regrown on the way and nothing
        // holds more room than it needs (and freeing the tree frees less).
        std::vector<JsonValue> elements_;
        std::vector<JsonMember> members_;
        // Room for a string that holds escapes, built up before its final copy.
        std::string unescaped_;
    };

    // The writer: one pass into a text buffer, no white space anywhere.
    class Serializer {
      public:
        explicit Serializer(std::string& builder) : builder_(builder) {}
        void SerializeValue(const JsonValue& value);

        static void AppendString(std::string_view text, std::string& out);
        static void AppendFloat(float value, std::string& out);
        static void AppendDouble(double value, std::string& out);
        static void AppendInteger(std::int64_t value, std::string& out);

      private:
        std::string& builder_;
    };
};

}  // namespace Halvorn::MiniJSON
