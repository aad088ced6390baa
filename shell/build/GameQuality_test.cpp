/*
 * Checks the two halves of quality selection: which preset a device gets from its memory and
 * processor count, and what applying a preset changes in the engine.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "shell/build/AndroidGameQuality.h"

namespace {

TEST(GameQualityTest, TheDeviceDefaultFollowsMemoryAndProcessors) {
    // The cases sit on the limits. 2048 MB is Low even with 16 processors, and 2049 MB with 8 is
    // Medium. High needs both values: 3000 MB with 8 processors passes, while 2999 with 8 or 3000
    // with 4 stays Medium.
    struct {
        int memory;
        int processors;
        GameQuality want;
    } cases[] = {
        {2048, 16, GameQuality::Low},   {1024, 2, GameQuality::Low},    {2049, 8, GameQuality::Medium},
        {3000, 8, GameQuality::High},   {3000, 4, GameQuality::Medium}, {2999, 8, GameQuality::Medium},
        {16000, 15, GameQuality::High},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.memory) + " MB, " + std::to_string(c.processors) + " processors");
        EXPECT_EQ(AndroidGameQuality::GetDefaultGameQuality(c.memory, c.processors), c.want);
    }
}

TEST(GameQualityTest, ALevelSetsItsPresetAndFrameRate) {
    auto runtime = engine::Runtime::WithManualClock();
    struct {
        GameQuality quality;
        int fps;
        const char* name;
    } cases[] = {
        {GameQuality::High, 60, "High"}, {GameQuality::Medium, 30, "Medium"}, {GameQuality::Low, 30, "Low"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameQualityLevels::Apply(c.quality);
        EXPECT_EQ(engine::Time::targetFrameRate(), c.fps);
        // The enum's number is the level index, so High must read back as 2.
        EXPECT_EQ(GameQualityLevels::AppliedLevel(), static_cast<int>(c.quality));
        EXPECT_EQ(GameQualityName(c.quality), c.name);
    }
}

}  // namespace
