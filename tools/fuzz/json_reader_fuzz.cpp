// Fuzzes the JSON reader: any text must read without a crash, and whatever it
// reads must write as printable ASCII that reads back. Writing settles the
// tree in one step: bytes that are not UTF-8 become U+FFFD (so two keys may
// become one), and from then on reading and writing change nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/json/Json.h"

using Halvorn::MiniJSON::Json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto tree = Json::Deserialize(text);
    if (tree.IsNull())
        return 0;
    const std::string written = Json::Serialize(tree);
    for (const char c : written) {
        if (c < 32 || c > 126)
            std::abort();
    }
    const auto reread = Json::Deserialize(written);
    if (reread.IsNull())
        std::abort();
    const std::string settled = Json::Serialize(reread);
    const auto again = Json::Deserialize(settled);
    if (again.IsNull() || !(again == reread) || Json::Serialize(again) != settled)
        std::abort();
    return 0;
}
