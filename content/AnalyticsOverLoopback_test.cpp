// The whole game headless from an empty data folder with its analytics endpoint on a loopback
// server: scripted pointer input takes a new player through the welcome tutorial onto the board,
// through the first merge and back home, and the events reach the endpoint in the order the game
// sent them, the tutorial's steps among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/testing/TutorialRunFixture.h"
#include "engine/time/SystemClock.h"
#include "foundation/bundles/testing/LoopbackServer.h"
#include "foundation/json/Json.h"
#include "services/analytics/AnalyticsPlatformRegistration.h"
#include "shell/analytics/AnalyticsPlatforms.h"
#include "shell/build/BuildSettings.h"
#include "shell/main/AppLauncher.h"
#include "state/analytics/AnalyticsSuite.h"

namespace {

using Halvorn::AssetManagement::testing::LoopbackServer;

constexpr const char* kPath = "/ostrel-bouncer/";
// A frame's step of the monotonic clock (a time span holds whole milliseconds of it).
const engine::TimeSpan kFrameTime = engine::TimeSpan::FromSeconds(1.0 / 30);

class AnalyticsOverLoopbackTest : public TutorialRunFixture {
  protected:
    AnalyticsOverLoopbackTest() : TutorialRunFixture(OSTREL_BUNDLE_DIR) {}

    void SetUp() override {
        server.AcceptPosts(kPath);
        setenv("OSTREL_ANALYTICS_ENDPOINT", (server.BaseUrl() + kPath).c_str(), 1);
        setenv("OSTREL_ANALYTICS_API_KEY", "loopback-key", 1);
        BuildSettings::Reload();
        // The collection platform, as the app registers it.
        RegisterCollectionAnalyticsPlatform();
        GameRunFixture::SetUp();
    }
    void TearDown() override {
        GameRunFixture::TearDown();
        AnalyticsPlatforms::RegisterFactory({});
        unsetenv("OSTREL_ANALYTICS_ENDPOINT");
        unsetenv("OSTREL_ANALYTICS_API_KEY");
        BuildSettings::Reload();
    }

    static Halvorn::MiniJSON::JsonObject BodyOf(const LoopbackServer::Request& post) {
        const auto body = Halvorn::MiniJSON::Json::Deserialize(post.body);
        return body.IsObject() ? body.AsObject() : Halvorn::MiniJSON::JsonObject();
    }
    static std::string Text(const Halvorn::MiniJSON::JsonObject& params, std::string_view key) {
        const auto* value = params.Find(key);
        return value && value->IsString() ? value->AsString() : "?";
    }
    static double Number(const Halvorn::MiniJSON::JsonObject& params, std::string_view key) {
        const auto* value = params.Find(key);
        if (!value)
            return -1;
        return value->IsInteger()  ? static_cast<double>(value->AsInteger())
               : value->IsFloat()  ? value->AsFloat()
               : value->IsDouble() ? value->AsDouble()
                                   : -1;
    }
    // What the lists show of an event: its name, and a tutorial step's name with it.
    static std::string Label(const std::string& eventName, const Halvorn::MiniJSON::JsonObject& params) {
        return eventName == "tutorialStep" ? eventName + "(" + Text(params, "stepName") + ")" : eventName;
    }
    // One frame, with the monotonic clock the tutorial's step timing reads moved by it; then the
    // endpoint is given the time to take what the frame sent before the next frame runs, so what
    // arrives is grouped by the frame that sent it. Within a frame the requests travel side by
    // side, so each frame's group is put in the game's own order.
    void Frame() override {
        const std::size_t sentBefore = sentInOrder.size();
        engine::SystemClock::AdvanceMonotonic(kFrameTime);
        ++frames;
        GameRunFixture::Frame();
        if (!listening)
            if (AppLauncher* launcher = AppLauncher::instance())
                if (AnalyticsSuite* suite = launcher->analyticsSuite()) {
                    suite->AnalyticsEventSendingEvent.Add(
                        [this](AnalyticsEvent& event) {
                            const std::string name(engine::EnumMemberName(event.eventName));
                            sentInOrder.push_back(Label(name, event.eventParams()));
                            if (name == "tutorialStep")
                                stepFrames[Text(event.eventParams(), "stepName")] = frames;
                        },
                        this);
                    listening = true;
                }
        // clientDevice and newPlayer leave at the suite's start, outside its full path.
        const std::size_t expected = listening ? sentInOrder.size() + 2 : 0;
        for (int i = 0; i < 200 && server.Posts().size() < expected; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto posts = server.Posts();
        std::vector<std::string> group;
        for (std::size_t i = arrivedCount; i < posts.size(); ++i) {
            const auto body = BodyOf(posts[i]);
            group.push_back(Label(Text(body, "eventName"), body));
        }
        arrivedCount = posts.size();
        if (group.empty())
            return;
        // The game's order of this frame's events; those it sent outside the suite come first.
        std::vector<std::string> rest = group;
        for (std::size_t i = sentBefore; i < sentInOrder.size(); ++i) {
            auto found = std::find(rest.begin(), rest.end(), sentInOrder[i]);
            if (found != rest.end())
                rest.erase(found);
        }
        // Of those, the platform's start sends clientDevice before the suite sends newPlayer.
        std::stable_sort(rest.begin(), rest.end(), [](const std::string& a, const std::string& b) {
            return (a == "clientDevice" ? 0 : 1) < (b == "clientDevice" ? 0 : 1);
        });
        std::vector<std::string> ordered = rest;
        for (std::size_t i = sentBefore; i < sentInOrder.size(); ++i)
            if (std::find(group.begin(), group.end(), sentInOrder[i]) != group.end())
                ordered.push_back(sentInOrder[i]);
        EXPECT_EQ(ordered.size(), group.size()) << "each frame's events arrive with it";
        arrivedInOrder.insert(arrivedInOrder.end(), ordered.begin(), ordered.end());
    }

    LoopbackServer server;
    bool listening = false;
    long frames = 0;
    std::vector<std::string> sentInOrder;
    std::vector<std::string> arrivedInOrder;
    std::size_t arrivedCount = 0;
    // The frame each tutorial step was sent in, by step name.
    std::map<std::string, long> stepFrames;
};

TEST_F(AnalyticsOverLoopbackTest, ANewPlayersWayThroughTheWelcomeToTheBoardAndBackArrivesInOrder) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(PlayWelcome());
    ASSERT_NO_FATAL_FAILURE(PlayToTheSwipeHint());
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstMergeFromTheSwipeHint());
    ASSERT_TRUE(TapWhenShown("HomeButton"));
    ASSERT_TRUE(RunUntil([&] {
        Halvorn::UI::UITag* play = Tag("Home.PlayButton");
        return play && play->gameObject()->activeInHierarchy();
    }));
    RunUntil([] { return false; }, 30);

    std::string arrived;
    for (const auto& label : arrivedInOrder) arrived += label + "\n";
    EXPECT_EQ(arrived,
              "clientDevice\nnewPlayer\ngameLaunchSuccess\ngameAttributeUpdate\n"
              // The welcome's home screen opens the first area.
              "areaUnlocked\ntaskUnlocked\n"
              // The welcome's lines, the task list, the first task bought and collected, Play.
              "tutorialStep(onboarding_meta_01_001)\nuiInteraction\n"
              "tutorialStep(onboarding_meta_01_002)\nuiInteraction\n"
              "taskCompleted\ntaskUnlocked\ntaskUnlocked\n"
              "tutorialStep(onboarding_meta_01_003)\nuiInteraction\nuiInteraction\n"
              "boardJoin\ninventorySlot\n"
              // The board shown ends the welcome and starts the first merge.
              "tutorialStep(onboarding_meta_01_004)\ntutorialStep(onboarding_core_01_001)\n"
              "tutorialStep(onboarding_core_01_002)\ntutorialStep(onboarding_core_01_004)\n"
              "orderCompleted\n"
              "tutorialStep(onboarding_core_01_005)\ntutorialStep(onboarding_core_01_006)\n"
              "tutorialStep(onboarding_core_01_007)\ntutorialStep(onboarding_core_01_008)\n"
              "tutorialStep(onboarding_core_01_010)\n"
              // Home, from the board given back.
              "uiInteraction\nboardExit\ninventorySlot\n");

    // The buttons pressed, in order, as the screens name them.
    std::vector<std::string> pressed;
    std::map<std::string, Halvorn::MiniJSON::JsonObject> steps;
    for (const auto& post : server.Posts()) {
        EXPECT_EQ(post.Header("x-api-key"), "loopback-key");
        EXPECT_EQ(post.Header("Content-Type"), "application/json");
        const auto body = BodyOf(post);
        if (Text(body, "eventName") == "uiInteraction")
            pressed.push_back(Text(body, "UIName") + " " + Text(body, "UIAction") + " " +
                              Text(body, "UIType"));
        if (Text(body, "eventName") == "tutorialStep") {
            EXPECT_TRUE(steps.emplace(Text(body, "stepName"), body).second) << "each step arrives once";
        }
    }
    EXPECT_EQ(pressed, (std::vector<std::string>{"Tasks Tap HomeView", "62111 Tap MetaTasksView",
                                                 "Collect Tap TaskRewardsView", "Play Tap HomeView",
                                                 "HomeButton Tap Play Board"}));

    // Each step: the taps since the one before (the dialogue takes two a line: one shows it whole,
    // one moves on), and the time since then on the frames' clock; a script's first step is timed
    // from the script's start and counts no tap made before it.
    struct Step {
        const char* name;
        int taps;
        bool firstOfItsScript;
    };
    const Step expected[] = {
        {"onboarding_meta_01_001", 0, true},   // the first line, as the welcome starts
        {"onboarding_meta_01_002", 9, false},  // four lines, then the prompt on the task scroll
        {"onboarding_meta_01_003", 1, false},  // the task's entry
        {"onboarding_meta_01_004", 8, false},  // Collect, three lines, the Play prompt
        {"onboarding_core_01_001", 0, true},   // the board shown
        {"onboarding_core_01_002", 7, false},  // three lines, the drag between the stalks
        {"onboarding_core_01_004", 3, false},  // a line, the prompt on Pim's order
        {"onboarding_core_01_005", 4, false},  // two lines
        {"onboarding_core_01_006", 1, false},  // the Clay Bank picked
        {"onboarding_core_01_007", 1, false},  // and dug
        {"onboarding_core_01_008", 3, false},  // a line, the drag between the Mud Dabs
        {"onboarding_core_01_010", 2, false},  // the last line
    };
    long previousFrame = 0;
    for (const Step& step : expected) {
        SCOPED_TRACE(step.name);
        const auto found = steps.find(step.name);
        ASSERT_NE(found, steps.end());
        const auto& body = found->second;
        EXPECT_EQ(Text(body, "firstSession"), "True");
        EXPECT_EQ(Number(body, "tapsSinceLastStep"), step.taps);
        const double sincePrevious = (stepFrames[step.name] - previousFrame) * kFrameTime.TotalSeconds();
        if (step.firstOfItsScript) {
            EXPECT_GE(Number(body, "stepTime"), 0);
            EXPECT_LE(Number(body, "stepTime"), sincePrevious + 0.001);
        } else {
            EXPECT_NEAR(Number(body, "stepTime"), sincePrevious, 0.001);
        }
        previousFrame = stepFrames[step.name];
    }
    EXPECT_EQ(steps.size(), std::size(expected));
}

}  // namespace
