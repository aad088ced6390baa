/*
 * Registers hooks for both moments, one of them throwing, and checks the order, the single run and
 * the logged failure.
 */
#include "engine/runtime/LoadHooks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

TEST(LoadHooksTest, RunInOrderOnceEachAndSurviveAThrowingHook) {
    std::vector<std::string> ran;
    // Registered first but expected last, which shows that the two moments keep separate lists.
    LoadHooks::Register(LoadHooks::When::AfterFirstScene, [&] { ran.push_back("after"); });
    LoadHooks::Register(LoadHooks::When::BeforeFirstScene, [&] { ran.push_back("before 1"); });
    LoadHooks::Register(LoadHooks::When::BeforeFirstScene, [] { throw std::runtime_error("hook failed"); });
    LoadHooks::Register(LoadHooks::When::BeforeFirstScene, [&] { ran.push_back("before 2"); });
    Log::SetConsoleEnabled(false);
    LogCapture log;
    LoadHooks::Run(LoadHooks::When::BeforeFirstScene);
    // The second run finds the list already emptied, so neither "before" entry appears twice.
    LoadHooks::Run(LoadHooks::When::BeforeFirstScene);
    LoadHooks::Run(LoadHooks::When::AfterFirstScene);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(ran, (std::vector<std::string>{"before 1", "before 2", "after"}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "hook failed"));
}

}  // namespace
}  // namespace engine
