#include "foundation/debug/DebugChannelStore.h"

#include <map>

namespace {

std::map<std::string, int>& Stored() {
    static std::map<std::string, int> stored;
    return stored;
}

}  // namespace

int DebugChannelStore::Read(const std::string& key) {
    const auto it = Stored().find(key);
    return it == Stored().end() ? 0 : it->second;
}

void DebugChannelStore::Write(const std::string& key, int value) {
    Stored()[key] = value;
}
