/*
 * Forwards reads and writes straight to the engine's player preferences, keeping no copy here.
 */
#include "foundation/debug/DebugChannelStore.h"

#include "engine/prefs/PreferenceStore.h"

int DebugChannelStore::Read(const std::string& key) {
    return engine::PlayerPrefs::GetInt(key, 0);
}

void DebugChannelStore::Write(const std::string& key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
}
