// The whole game headless from an empty data folder with its analytics endpoint on a loopback
// server: scripted pointer input takes a new player from the home screen onto the board and
// back, and the events reach the endpoint in the order the game sent them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "board/views/BoardDisplay.h"
#include "content/testing/GameRunFixture.h"
#include "engine/scene/SceneManager.h"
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

class AnalyticsOverLoopbackTest : public GameRunFixture {
  protected:
    // The trip to the board and back as a player makes it without the welcome tutorial's guidance.
    AnalyticsOverLoopbackTest() : GameRunFixture(OSTREL_BUNDLE_DIR, Tutorials::Off) {}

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

    static std::string NameOf(const LoopbackServer::Request& post) {
        const auto body = Halvorn::MiniJSON::Json::Deserialize(post.body);
        const auto* name = body.IsObject() ? body.AsObject().Find("eventName") : nullptr;
        return name && name->IsString() ? name->AsString() : "?";
    }
    // One frame; then the endpoint is given the time to take what the frame sent before the next
    // frame runs, so what arrives is grouped by the frame that sent it. Within a frame the
    // requests travel side by side, so each frame's group is put in the game's own order.
    void DeliveredFrame() {
        const std::size_t sentBefore = sentInOrder.size();
        Frame();
        if (!listening)
            if (AppLauncher* launcher = AppLauncher::instance())
                if (AnalyticsSuite* suite = launcher->analyticsSuite()) {
                    suite->AnalyticsEventSendingEvent.Add(
                        [this](AnalyticsEvent& event) {
                            sentInOrder.push_back(std::string(engine::EnumMemberName(event.eventName)));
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
        for (std::size_t i = arrivedCount; i < posts.size(); ++i) group.push_back(NameOf(posts[i]));
        arrivedCount = posts.size();
        if (group.empty())
            return;
        // The game's order of this frame's events; those it sent outside the suite come first.
        std::vector<std::string> ordered;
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
        ordered = rest;
        for (std::size_t i = sentBefore; i < sentInOrder.size(); ++i)
            if (std::find(group.begin(), group.end(), sentInOrder[i]) != group.end())
                ordered.push_back(sentInOrder[i]);
        EXPECT_EQ(ordered.size(), group.size()) << "each frame's events arrive with it";
        arrivedInOrder.insert(arrivedInOrder.end(), ordered.begin(), ordered.end());
    }
    template <class Condition>
    bool DeliveredUntil(Condition condition, int limit = 600) {
        for (int i = 0; i < limit && !condition(); ++i) DeliveredFrame();
        return condition();
    }
    void TapAt(engine::Vector2 at) {
        engine::Input::SetMousePosition(at);
        engine::Input::SetMouseButton(0, true);
        DeliveredFrame();
        engine::Input::SetMouseButton(0, false);
        for (int i = 0; i < 4; ++i) DeliveredFrame();
    }

    LoopbackServer server;
    bool listening = false;
    std::vector<std::string> sentInOrder;
    std::vector<std::string> arrivedInOrder;
    std::size_t arrivedCount = 0;
};

TEST_F(AnalyticsOverLoopbackTest, ANewPlayersFirstTripToTheBoardArrivesInOrder) {
    AppLauncher::OnApplicationLoaded();
    ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
    ASSERT_TRUE(DeliveredUntil([&] { return Tag("Home.PlayButton") != nullptr; })) << "the home screen";
    DeliveredUntil([] { return false; }, 60);
    TapAt(ScreenPoint(*Tag("Home.PlayButton")));
    ASSERT_TRUE(
        DeliveredUntil([&] { return Service<BoardDisplay>() != nullptr && Tag("Board.HomeButton"); }));
    DeliveredUntil([] { return false; }, 30);
    TapAt(ScreenPoint(*Tag("Board.HomeButton")));
    ASSERT_TRUE(DeliveredUntil([&] { return Tag("Home.PlayButton") != nullptr; }));
    DeliveredUntil([] { return false; }, 10);

    std::string names;
    for (const auto& name : arrivedInOrder) names += name + " ";
    EXPECT_EQ(names,
              "clientDevice newPlayer gameLaunchSuccess gameAttributeUpdate areaUnlocked taskUnlocked "
              "uiInteraction "
              "boardJoin inventorySlot "
              "uiInteraction boardExit inventorySlot ");
    for (const auto& post : server.Posts()) {
        EXPECT_EQ(post.Header("x-api-key"), "loopback-key");
        EXPECT_EQ(post.Header("Content-Type"), "application/json");
    }
}

}  // namespace
