// Fuzzes the save-record reader: any text must either read as a record tree or
// fail with the serializer's own error (the path to the backup); nothing else
// may escape, nothing may crash. A tree that was read must save and read back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/serialization/testing/TestRecords.h"
#include "foundation/util/Exceptions.h"

using Halvorn::Serialization::Json::JsonNodeSerializer;
using SerializationTesting::TestUserNode;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto serializer = [] {
        SerializationTesting::RegisterTestRecords();
        return JsonNodeSerializer::CreateDefault();
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<TestUserNode> user;
    try {
        user = serializer->Deserialize<TestUserNode>(text);
    } catch (const Halvorn::InvalidOperationException&) {
        return 0;  // damaged text: the stores fall back to the backup
    }
    if (!user)
        return 0;
    const std::string saved = serializer->Serialize(user.get());
    const auto reread = serializer->Deserialize<TestUserNode>(saved);
    if (!reread || serializer->Serialize(reread.get()) != saved)
        std::abort();
    return 0;
}
