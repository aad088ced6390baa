// A new player's run with the game killed (SIGKILL, no shutdown) three times on the way and
// started again on the same data folder: whatever the player held at each kill is there after
// the next start, nothing lost and nothing doubled. Each stretch is a process of its own
// (ostrel-restart-play), played by the scripted player; it is killed once it has said that no
// save is asked for or being written. A kill in the middle of a write may lose that last
// request (the save store keeps the file before it whole); this run kills between writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "foundation/data/testing/ChildProcess.h"

namespace {

// The lines of the listing "invariants WHEN" in a stretch's output.
std::vector<std::string> Listing(const std::string& output, const std::string& when) {
    std::vector<std::string> lines;
    const auto begin = output.find("invariants " + when + "\n");
    if (begin == std::string::npos)
        return lines;
    std::istringstream text(output.substr(begin));
    std::string line;
    std::getline(text, line);
    while (std::getline(text, line) && line != "end invariants") lines.push_back(line);
    return lines;
}

std::string Value(const std::string& output, const std::string& name) {
    const auto at = output.find("\n" + name + " ");
    if (at == std::string::npos)
        return {};
    const auto from = at + name.size() + 2;
    return output.substr(from, output.find('\n', from) - from);
}

// The lines of one listing missing from the other, for the failure message.
std::string Missing(const std::vector<std::string>& from, const std::vector<std::string>& in) {
    std::vector<std::string> missing;
    std::set_difference(from.begin(), from.end(), in.begin(), in.end(), std::back_inserter(missing));
    std::string text;
    for (const auto& line : missing) text += "  " + line + "\n";
    return text;
}

bool Holds(const std::vector<std::string>& listing, const std::string& start) {
    return std::any_of(listing.begin(), listing.end(),
                       [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

class RunRestartsTest : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove_all(dataDir_); }
    const std::filesystem::path dataDir_ =
        std::filesystem::temp_directory_path() / ("ostrel-run-restarts-" + std::to_string(::getpid()));
};

TEST_F(RunRestartsTest, AGameKilledThreeTimesInTheRunStartsAgainWithAllThePlayerHad) {
    std::filesystem::remove_all(dataDir_);
    std::string clock =
        std::to_string(engine::DateTime(2026, 12, 26, 9, 0, 0, 0, engine::DateTimeKind::Utc).Ticks());
    // Game minutes of each stretch: the kills come after the welcome, in the middle and late in
    // the hour; the last start only lists what it found.
    const std::vector<int> stretches{4, 14, 12, 0};
    std::vector<std::string> atKill;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        SCOPED_TRACE("stretch " + std::to_string(i + 1));
        DataTesting::ChildProcess stretch(OSTREL_RESTART_PLAY,
                                          {"--data-dir", dataDir_.string(), "--clock", clock, "--minutes",
                                           std::to_string(stretches[i]), "--seed", std::to_string(2028 + i)});
        const bool last = stretches[i] == 0;
        ASSERT_TRUE(last ? stretch.Wait() == 0 : stretch.WaitFor("\nquiescent\n")) << stretch.output();
        const std::vector<std::string> atStart = Listing(stretch.output(), "at start");
        ASSERT_FALSE(atStart.empty()) << stretch.output();
        if (i > 0) {
            EXPECT_EQ(atKill, atStart)
                << "held before the kill, missing after the start:\n"
                << Missing(atKill, atStart) << "after the start, not held before the kill:\n"
                << Missing(atStart, atKill);
        }
        if (last)
            break;
        atKill = Listing(stretch.output(), "before the kill");
        clock = Value(stretch.output(), "clock");
        ASSERT_FALSE(atKill.empty() || clock.empty()) << stretch.output();
        std::printf("stretch %zu %s\n", i + 1, Value(stretch.output(), "played").c_str());
        stretch.Kill();
    }
    // The run got somewhere, so the listings compared hold a played game.
    EXPECT_TRUE(Holds(atKill, "area 60111 task 62111 complete")) << Missing(atKill, {});
    EXPECT_TRUE(Holds(atKill, "area 60111 complete")) << "the first area, done before the last kill";
    EXPECT_FALSE(Holds(atKill, "player level 1,")) << Missing(atKill, {});
}

}  // namespace
