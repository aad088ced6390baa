// Achievement progress on the two game services: the per-id report counter,
// the adapter's queue before its achievements are known, the skip test, the
// Game Center bridge's answer, the step arithmetic and the wrapper.
#include <gtest/gtest.h>

#include <deque>

#include "engine/runtime/Runtime.h"
#include "engine/social/Social.h"
#include "meta/achievements/Achievement.h"
#include "services/achievements/GameCenterAchievementsPlugin.h"
#include "services/achievements/GameCenterRemoteAchievements.h"
#include "services/achievements/GooglePlayGameServicesRemoteAchievements.h"
#include "services/social/AndroidGooglePlayGameSocialPlatform.h"
#include "services/social/testing/FakeGooglePlayGames.h"
#include "state/accounts/RemoteAchievementsWrapper.h"

namespace {

using services_testing::FakeGooglePlayGames;

// The least an Achievement needs to be created: it reacts to no game message, so progress changes
// only where a test sets it.
class TestAchievement : public Achievement {
  public:
    using Achievement::Achievement;
    bool Supports(const IGameEventMessage&) const override { return false; }
    int CalculateProgression(const IGameEventMessage&) const override { return 0; }
};

class TestAchievementDescription : public AchievementDescription {
  public:
    TestAchievementDescription(std::string google, std::string gameCenter) {
        // Progress is counted to 1000, so one unit is a tenth of a percent: a progressValue of 200
        // is 20 percent.
        completeValue = 1000;
        googlePlayGameServicesId = std::move(google);
        gameCenterId = std::move(gameCenter);
    }
    std::shared_ptr<Achievement> CreateAchievement() const override {
        return std::make_shared<TestAchievement>(*this);
    }
};

// The engine's game service as a test answers for it: reports wait until released.
class ScriptedSocialPlatform : public engine::ISocialPlatform, public engine::ILocalUser {
  public:
    struct Report {
        std::string id;
        double progress;
        std::function<void(bool)> callback;
    };
    std::deque<Report> reports;
    std::vector<engine::AchievementState> achievements;

    // Answers the oldest report. It is taken off the queue before its callback runs, because that
    // callback may send the waiting report and so push a new one onto the same deque.
    void Complete(bool success = true) {
        Report report = std::move(reports.front());
        reports.pop_front();
        if (report.callback)
            report.callback(success);
    }

    ILocalUser& localUser() override { return *this; }
    // Answers within the call, so a Google Play object is ready as soon as its LoadAchievements
    // returns. The list is copied, and later changes to achievements do not reach an earlier
    // answer.
    void LoadAchievements(AchievementsCallback callback) override {
        callback(std::make_shared<std::vector<engine::AchievementState>>(achievements));
    }
    void ReportProgress(const std::string& id, double progress, std::function<void(bool)> callback) override {
        reports.push_back({id, progress, std::move(callback)});
    }
    void LoadUsers(const std::vector<std::string>&, UsersCallback) override {}
    std::string id() const override { return "p"; }
    std::string userName() const override { return "P"; }
    std::shared_ptr<engine::Picture> image() override { return nullptr; }
    bool authenticated() const override { return true; }
    void Authenticate(std::function<void(bool, const std::string&)>) override {}
};

// Gives each test its own runtime, a scripted platform as the active one, and one description
// whose ids differ per service, so a mix-up of the two would show.
class RemoteAchievementsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Social::SetActive(&service); }
    // The platform and plug-in pointers are global while the objects behind them belong to the
    // fixture, so they are reset before the fixture is destroyed.
    void TearDown() override {
        engine::Social::SetActive(nullptr);
        AndroidGooglePlayGameSocialPlatform::Deactivate();
        engine::IGooglePlayGamesPlugin::SetCurrent(nullptr);
    }
    std::shared_ptr<Achievement> Make(int tenthsOfAPercent) {
        auto achievement = description.CreateAchievement();
        achievement->progressValue(tenthsOfAPercent);
        return achievement;
    }

    // Declared first and so destroyed last, after the service and the description.
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    ScriptedSocialPlatform service;
    TestAchievementDescription description{"ach_lanterns", "gc.lanterns"};
};

TEST_F(RemoteAchievementsTest, ThreeQuickReportsOfOneIdSendOneAndMergeTheOthersIntoOneWaiting) {
    GooglePlayGameServicesRemoteAchievements google;
    google.LoadAchievements("player-1");
    ASSERT_TRUE(google.ready());
    auto achievement = Make(200);
    // The count goes from 0 to 1 and 20 percent is sent. The report at 30 percent raises it to 2
    // without sending, and the one at 40 percent changes nothing.
    google.ReportProgress(*achievement);
    achievement->progressValue(300);
    google.ReportProgress(*achievement);
    achievement->progressValue(400);
    google.ReportProgress(*achievement);
    ASSERT_EQ(service.reports.size(), 1u) << "one under way";
    EXPECT_DOUBLE_EQ(service.reports[0].progress, 20);
    EXPECT_EQ(google.reportProgressQueues["ach_lanterns"], 2) << "and one waiting";

    // Changed without a report, to tell the moment of sending from the moment of the last report:
    // the follow-up must carry 45, not 40.
    achievement->progressValue(450);
    service.Complete();
    ASSERT_EQ(service.reports.size(), 1u) << "the waiting one goes out";
    EXPECT_DOUBLE_EQ(service.reports[0].progress, 45) << "with the percentage of that moment";
    service.Complete(false);
    EXPECT_TRUE(service.reports.empty()) << "a failed send ends it too";
    EXPECT_EQ(google.reportProgressQueues["ach_lanterns"], 0);
}

TEST_F(RemoteAchievementsTest, ReportsAreDroppedUntilLoadedAndSkippedWhileTheServiceHoldsTheProgress) {
    GooglePlayGameServicesRemoteAchievements google;
    auto achievement = Make(500);
    // The service holds 0 as far as the object knows, so the skip test lets the report through and
    // it is the readiness check that drops it.
    google.ReportProgress(*achievement);
    EXPECT_TRUE(service.reports.empty()) << "not ready: dropped";

    service.achievements = {{"ach_lanterns", 50.0}};
    google.LoadAchievements("player-1");
    struct {
        int tenths;
        bool sent;
    } cases[] = {{500, false}, {400, false}, {501, true}};
    // The service holds 50. A local 50 or 40 is covered and skipped, while 50.1 exceeds it by more
    // than the tolerance of 0.001 and is sent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tenths);
        achievement->progressValue(c.tenths);
        // The loaded list is not changed by reports, so each case is compared with the same 50
        // percent.
        google.ReportProgress(*achievement);
        EXPECT_EQ(service.reports.size(), c.sent ? 1u : 0u);
        while (!service.reports.empty()) service.Complete();
    }
}

TEST_F(RemoteAchievementsTest, AGameCenterAnswerThatIsNoNumberReadsZeroAndAnErrorLeavesItNotReady) {
    GameCenterAchievementsPlugin& plugin = GameCenterAchievementsPlugin::instance();
    EXPECT_EQ(plugin.gameObject()->name(), "GameCenterAchievementsPlugin");
    EXPECT_EQ(&GameCenterAchievementsPlugin::instance(), &plugin) << "one bridge";
    GameCenterRemoteAchievements gameCenter;
    std::vector<bool> loads;
    gameCenter.achievementsLoaded.Add([&](bool success, IRemoteAchievements*) { loads.push_back(success); });
    gameCenter.LoadAchievements("G:1");
    // The test plays the native side, since the bridge's own request does nothing. The four values
    // cover numeric text, other text, an integer and a boolean.
    plugin.OnGetAchievements(R"({"gc.lanterns":"62.5","gc.bridge":"lots","gc.boats":30,"gc.flag":true})");
    EXPECT_TRUE(gameCenter.ready());
    ASSERT_TRUE(gameCenter.achievements);
    EXPECT_FLOAT_EQ(gameCenter.achievements->at("gc.lanterns"), 62.5f);
    EXPECT_FLOAT_EQ(gameCenter.achievements->at("gc.bridge"), 0);
    EXPECT_FLOAT_EQ(gameCenter.achievements->at("gc.boats"), 30);
    EXPECT_FLOAT_EQ(gameCenter.achievements->at("gc.flag"), 0);
    auto achievement = Make(625);
    EXPECT_FLOAT_EQ(gameCenter.GetProgress(*achievement), 62.5f);
    gameCenter.ReportProgress(*achievement);
    EXPECT_TRUE(service.reports.empty()) << "already there";
    // 70 percent against the 62.5 loaded is no longer covered, so this one goes to the social
    // platform under the Game Center id.
    achievement->progressValue(700);
    gameCenter.ReportProgress(*achievement);
    ASSERT_EQ(service.reports.size(), 1u);
    EXPECT_EQ(service.reports[0].id, "gc.lanterns");

    // A second object on the same bridge. The error must reach it but not the first, which gave up
    // its subscription with its own answer.
    GameCenterRemoteAchievements disabled;
    disabled.LoadAchievements("G:1");
    plugin.OnGameCenterDisabledError("disabled");
    EXPECT_FALSE(disabled.ready());
    EXPECT_EQ(loads, (std::vector<bool>{true})) << "the first object heard its own load only";
    // Destroying the object clears the static pointers, so the next test to ask for the bridge
    // gets a new one. Both achievement objects outlive it here, and their destructors then find no
    // bridge to unsubscribe from.
    engine::DestroyImmediate(plugin.gameObject());
    EXPECT_EQ(GameCenterAchievementsPlugin::pluginSceneObject(), nullptr);
}

// With an empty platform list the wrapper is ready before any load, and a load raises no event.
TEST_F(RemoteAchievementsTest, TheWrapperOverNoPlatformIsReadyAndSilent) {
    RemoteAchievementsWrapper wrapper({});
    int loaded = 0;
    wrapper.achievementsLoaded.Add([&](bool, IRemoteAchievements*) { ++loaded; });
    EXPECT_TRUE(wrapper.ready());
    wrapper.LoadAchievements("player-1");
    auto achievement = Make(100);
    wrapper.ReportProgress(*achievement);
    wrapper.ResetAllAchievements();
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(service.reports.empty());
}

// The adapter over the fake plug-in, signed in.
class AdapterTest : public RemoteAchievementsTest {
  protected:
    // The base SetUp is not called, so this fixture does not make the scripted service active. A
    // test that goes through engine::Social sets the platform itself.
    void SetUp() override {
        engine::IGooglePlayGamesPlugin::SetCurrent(&plugin);
        plugin.player = FakeGooglePlayGames::Player("g-1", "Wren");
        AndroidGooglePlayGameSocialPlatform::Activate("server-client", nullptr, nullptr);
        adapter = AndroidGooglePlayGameSocialPlatform::active();
        adapter->SignIn(true, nullptr);
    }
    // Each call makes a callback that appends to answers, so a test can check the results as well
    // as how many came and in which order.
    std::function<void(bool)> Record() {
        return [this](bool success) { answers.push_back(success); };
    }
    FakeGooglePlayGames plugin;
    AndroidGooglePlayGameSocialPlatform* adapter = nullptr;
    std::vector<bool> answers;
};

TEST_F(AdapterTest, AReportBeforeTheAchievementsAreKnownIsReplayedAfterTheLoad) {
    // Answers are held back to keep the adapter in the state where its load is under way and no
    // achievement is known.
    plugin.holdAnswers = true;
    plugin.achievements = {{"ach_lanterns", engine::GoogleAchievement::Type::Standard, 0, 0}};
    adapter->ReportProgress("ach_lanterns", 100, Record());
    adapter->ReportProgress("ach_lanterns", 100, Record());
    EXPECT_EQ(plugin.loads, 1) << "one load for both";
    EXPECT_EQ(adapter->pendingRequest.size(), 2u);
    // Releases the load. Both queued reports are replayed as unlock calls, whose own answers are
    // still held and are released by the loop below.
    plugin.ReleaseOne();
    EXPECT_EQ(plugin.unlocks, (std::vector<std::string>{"ach_lanterns", "ach_lanterns"}));
    while (plugin.ReleaseOne()) {
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_TRUE(adapter->pendingRequest.empty());
}

TEST_F(AdapterTest, IncrementalStepsStandardUnlocksAndEveryReportAnswersOnce) {
    plugin.achievements = {{"steps", engine::GoogleAchievement::Type::Incremental, 3, 10},
                           {"flag", engine::GoogleAchievement::Type::Standard, 0, 0}};
    adapter->LoadAchievements(nullptr);
    struct {
        const char* id;
        double progress;
        std::vector<std::pair<std::string, int>> increments;
        std::vector<std::string> unlocks;
        bool answer;
    } cases[] = {
        {"steps", 50, {{"steps", 2}}, {}, true},  // 5 of 10 with 3 done: 2 more, not unlocked
        {"steps", 35, {}, {}, true},              // 3.5 rounds to 4: 1 more
        {"steps", 25, {}, {}, true},              // 2.5 rounds to 2: nothing to add, answered true
        {"flag", 10, {}, {"flag"}, true},
        {"unknown", 10, {}, {}, false},  // waits for the next load, which drops it
    };
    // Completes the second row, whose increments are left empty in the table; read the two
    // together when changing a case.
    cases[1].increments = {{"steps", 1}};
    // The cases share one adapter, yet each is counted from the 3 steps loaded above: after 2 were
    // added for 50 percent, 35 percent still expects 4 - 3 = 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.progress));
        plugin.increments.clear();
        plugin.unlocks.clear();
        answers.clear();
        adapter->ReportProgress(c.id, c.progress, Record());
        // An id the adapter does not know gets no immediate answer. The load that follows still
        // does not contain it, and only then does the report answer false.
        if (std::string(c.id) == "unknown") {
            EXPECT_TRUE(answers.empty()) << "queued";
            adapter->LoadAchievements(nullptr);
        }
        EXPECT_EQ(plugin.increments, c.increments);
        EXPECT_EQ(plugin.unlocks, c.unlocks);
        EXPECT_EQ(answers, (std::vector<bool>{c.answer}));
    }
}

TEST_F(AdapterTest, ADroppedReportDoesNotBlockItsId) {
    // Puts the real adapter under the Google Play object, so the report counter is tested against
    // the adapter's own queueing and dropping.
    engine::Social::SetActive(adapter);
    plugin.achievements = {};
    GooglePlayGameServicesRemoteAchievements google;
    google.LoadAchievements("g-1");
    ASSERT_TRUE(google.ready());
    TestAchievementDescription unknown{"later", "gc.later"};
    auto achievement = unknown.CreateAchievement();
    achievement->progressValue(100);
    google.ReportProgress(*achievement);
    EXPECT_EQ(google.reportProgressQueues["later"], 1);
    // Loads the adapter alone. The id is still unknown, so the queued report is dropped with
    // false, and that callback brings the count from 1 to 0.
    adapter->LoadAchievements(nullptr);
    EXPECT_EQ(google.reportProgressQueues["later"], 0) << "the drop answered false";
    plugin.achievements = {{"later", engine::GoogleAchievement::Type::Standard, 0, 0}};
    adapter->LoadAchievements(nullptr);
    // The Google Play object has not loaded again and still reads 0 for this id, so the report at
    // 10 percent is not skipped. With the count back at 0 it is sent at once.
    google.ReportProgress(*achievement);
    EXPECT_EQ(plugin.unlocks, (std::vector<std::string>{"later"})) << "the id reports again";
    EXPECT_EQ(google.reportProgressQueues["later"], 0);
}

}  // namespace
