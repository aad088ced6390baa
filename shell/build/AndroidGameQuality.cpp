#include "shell/build/AndroidGameQuality.h"

#include "engine/device/Device.h"
#include "engine/runtime/Time.h"

namespace {
int& AppliedLevelStore() {
    static int level = static_cast<int>(GameQuality::Medium);
    return level;
}
}  // namespace

GameQuality AndroidGameQuality::GetDefaultGameQuality() {
    return GetDefaultGameQuality(engine::Device::SystemMemoryMB(), engine::Device::ProcessorCount());
}

void GameQualityLevels::Apply(GameQuality quality) {
    // The engine has one rendering setup; the preset index is kept for whoever asks.
    AppliedLevelStore() = static_cast<int>(quality);
    engine::Time::SetTargetFrameRate(TargetFrameRate(quality));
}

int GameQualityLevels::AppliedLevel() {
    return AppliedLevelStore();
}
