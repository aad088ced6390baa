// Fuzzes the game's own save records: any text must either read as a profile
// (LocalUserNode with its items and components) or fail with the serializer's
// error, which sends the load to the backup. A profile that reads must save
// and read back the same, and building the live player from it either works
// or fails with an exception the user manager handles; nothing may crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/util/Exceptions.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNode.h"
#include "state/user/UserRecordTypes.h"

using Halvorn::Serialization::Json::JsonNodeSerializer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto serializer = [] {
        RegisterUserRecordTypes();
        return JsonNodeSerializer::CreateDefault();
    }();
    // An item without components, and a stack (component id 2) of the built-in coins' id.
    static TestItemDescriptions* descriptions = [] {
        auto* made = new TestItemDescriptions();
        made->AddItem(10001, "Crate");
        made->AddStackable(10031, "Coins", 0, true);
        made->AddStackable(10033, "LampOil", 5, false);
        return made;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<LocalUserNode> record;
    try {
        record = serializer->Deserialize<LocalUserNode>(text);
    } catch (const Halvorn::InvalidOperationException&) {
        return 0;  // damaged text: the store falls back to the backup
    }
    if (!record)
        return 0;
    const std::string saved = serializer->Serialize(record.get());
    const auto reread = serializer->Deserialize<LocalUserNode>(saved);
    if (!reread || serializer->Serialize(reread.get()) != saved)
        std::abort();

    LocalUser live(descriptions, nullptr, nullptr);
    try {
        live.FromNode(*record);
    } catch (const std::exception&) {
        return 0;  // a profile that cannot be built: the backup, then a new profile
    }
    (void)serializer->Serialize(live.ToNode().get());
    return 0;
}
