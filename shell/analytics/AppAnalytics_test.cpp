// Analytics at start-up: which platforms the build gets, one suite per
// process registered again at a restart, and the account and pause hooks.
#include "shell/analytics/AppAnalytics.h"

#include <gtest/gtest.h>

#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/prefs/Prefs.h"
#include "foundation/routines/IRoutineManager.h"
#include "foundation/time/IGameDateTime.h"
#include "shell/analytics/AnalyticsPlatforms.h"
#include "shell/build/BuildSettings.h"
#include "state/analytics/AnalyticsEventSettingsDescription.h"
#include "state/analytics/testing/RecordingAnalyticsPlatform.h"
#include "state/requirements/testing/FakeRequirementContext.h"

namespace {

using Journal = std::vector<std::string>;

// Stands in where a routine manager is required. No routine ever runs, and callers get a null
// handle.
class NoRoutines : public Halvorn::IRoutineManager {
  public:
    std::shared_ptr<engine::Object> StartRoutine(engine::Routine) override { return nullptr; }
    void StopRoutine(const std::shared_ptr<engine::Object>&) override {}
};

// Time stands still at the Unix epoch, and attempts to shift or invalidate it do nothing.
class FixedClock : public Halvorn::Time::IGameDateTime {
  public:
    engine::DateTime Now() override { return engine::DateTime::UnixEpoch(); }
    engine::DateTime NowUtc() override { return engine::DateTime::UnixEpoch(); }
    void timeOffset(float) override {}
    void Invalidate() override {}
};

// Writes its queue to the preferences when paused, as the collection platform does.
class QueueWritingPlatform : public RecordingAnalyticsPlatform {
  public:
    using RecordingAnalyticsPlatform::RecordingAnalyticsPlatform;
    // The base call records the pause in the journal. The preference is only set here, not saved,
    // so finding it on disk later shows that AppAnalytics did the saving.
    void OnApplicationPause() override {
        RecordingAnalyticsPlatform::OnApplicationPause();
        Prefs::SetString(PrefName::GooglePubSubAnalyticsEventQueue, "[{\"eventName\":\"levelUp\"}]");
    }
};

class AppAnalyticsTest : public ::testing::Test {
  protected:
    // Also called in the middle of a test to put the factory back, so it must stay repeatable.
    void SetUp() override {
        // The folder has to change before the reload, so that preferences come from the temporary
        // folder and not from the machine's own data.
        engine::DataFolder::SetPath(folder.Path());
        engine::PlayerPrefs::Reload();
        Prefs::SetString(PrefName::AnalyticsId, "player-7");
        AnalyticsPlatforms::RegisterFactory([this](const AnalyticsPlatformSettings& settings,
                                                   Halvorn::Time::IGameDateTime&, Halvorn::IRoutineManager&) {
            // This is the lambda's parameter, which hides the fixture's member of the same name:
            // it records what the factory was given.
            made.push_back(settings);
            return std::make_shared<QueueWritingPlatform>("collection", &journal);
        });
        settings.analyticsEndpoint = "https://collect.example.org/ostrel-bouncer/";
        settings.analyticsApiKey = "Zq5Jn1Bu1Tr3Ql5Vr1Dc7Ex2Ap6Zz7Tb1Lw3Wk1";
    }
    void TearDown() override {
        // The registered lambda holds this fixture's address, so it must be gone before the
        // fixture is destroyed.
        AnalyticsPlatforms::RegisterFactory({});
        engine::DataFolder::SetPath({});
        engine::PlayerPrefs::Reload();
    }
    // Returns the entries so far and leaves the journal empty, so each check sees only what
    // happened since the last one.
    Journal Take() { return std::exchange(journal, {}); }

    DataTesting::TemporaryFolder folder;
    BuildSettings settings;
    FixedClock clock;
    NoRoutines routines;
    Journal journal;
    std::vector<AnalyticsPlatformSettings> made;
};

// Each row but the two that want a platform breaks one condition. The two plain http rows differ
// in host: only the loopback address is accepted, so the address check looks at more than the
// scheme.
TEST_F(AppAnalyticsTest, ThePlatformNeedsAnEndpointAKeyAnAddressThatIsFetchedAndAFactory) {
    struct {
        const char* name;
        std::string endpoint, key;
        bool withFactory;
        std::size_t want;
    } cases[] = {
        {"both settings", "https://collect.example.org/ostrel-bouncer/", "key", true, 1},
        {"no endpoint", "", "key", true, 0},
        {"no key", "https://collect.example.org/ostrel-bouncer/", "", true, 0},
        {"plain http to another host", "http://collect.example.org/ostrel-bouncer/", "key", true, 0},
        {"plain http on loopback", "http://127.0.0.1:8123/ostrel-bouncer/", "key", true, 1},
        {"no factory registered", "https://collect.example.org/ostrel-bouncer/", "key", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        BuildSettings given;
        given.analyticsEndpoint = c.endpoint;
        given.analyticsApiKey = c.key;
        // Takes away the factory that SetUp registered. The settings of that row are valid, so the
        // missing factory alone explains the zero.
        if (!c.withFactory)
            AnalyticsPlatforms::RegisterFactory({});
        EXPECT_EQ(AnalyticsPlatforms::GetAnalyticsPlatforms(given, clock, routines).size(), c.want);
        for (const auto& entry : log.Entries()) {
            EXPECT_EQ(entry.message.find("collect.example.org"), std::string::npos) << entry.message;
            // The key given is the word "key" itself, so a message may not even contain that word.
            EXPECT_EQ(entry.message.find("key"), std::string::npos) << entry.message;
        }
        // Registers the factory again for the next row. The list of made settings is not cleared,
        // so it still starts with the first row's.
        SetUp();
    }
    ASSERT_FALSE(made.empty());
    // The first row sets no time-outs, so these are the defaults of BuildSettings carried through
    // to the factory.
    EXPECT_EQ(made[0].connectTimeoutSeconds, 10);
    EXPECT_EQ(made[0].timeoutSeconds, 30);
}

// Default settings have no endpoint, so the factory is never asked although one is registered.
// Sending, pausing and quitting must then work over an empty platform list.
TEST_F(AppAnalyticsTest, WithoutSettingsTheSuiteHasNoPlatformAndStillWorks) {
    AppAnalytics analytics(BuildSettings{}, clock, routines, "0.1.0");
    EXPECT_TRUE(analytics.suite().platforms().empty());
    AnalyticsEvent event(AnalyticsEventName::levelUp);
    analytics.suite().Send(event);
    analytics.OnApplicationPause();
    analytics.OnApplicationQuit();
    EXPECT_TRUE(journal.empty());
}

TEST_F(AppAnalyticsTest, OneSuiteIsStartedOnceAndRegisteredInEveryNewLocator) {
    AppAnalytics analytics(settings, clock, routines, "0.1.0");
    // The id comes from the preference written in SetUp. Taking the entry here lets the empty
    // journal at the end prove that registering started nothing.
    EXPECT_EQ(Take(), (Journal{"collection: Start player-7"}));
    EXPECT_EQ(AnalyticsSuite::ProcessSuite(), &analytics.suite());
    // Two locators play the first app start and a restart within the same process.
    Halvorn::ServiceLocator first, afterRestart;
    analytics.RegisterServices(first);
    analytics.RegisterServices(afterRestart);
    EXPECT_EQ(first.GetService<AnalyticsSuite>(), &analytics.suite());
    EXPECT_EQ(afterRestart.GetService<AnalyticsSuite>(), &analytics.suite());
    EXPECT_TRUE(journal.empty()) << "a restart starts nothing again";
}

// Covers both kinds of account: a sandbox account yields one Stop and still gets its context and
// settings, while an ordinary account leaves the journal untouched.
TEST_F(AppAnalyticsTest, ASandboxAccountStopsTheAnalyticsBeforeTheContextIsSet) {
    AppAnalytics analytics(settings, clock, routines, "0.1.0");
    Take();
    FakeRequirementContext context;
    AnalyticsEventSettingsDescription eventSettings;
    analytics.OnUserReady(true, &context, &eventSettings);
    EXPECT_EQ(Take(), (Journal{"collection: Stop"}));
    EXPECT_EQ(analytics.suite().requirementContext(), &context);
    EXPECT_EQ(analytics.suite().settingsDescription(), &eventSettings);

    // A second instance is needed because the first suite is already stopped. Both write to the
    // same journal, so the Start entry of this one is dropped before the check.
    AppAnalytics other(settings, clock, routines, "0.1.0");
    Take();
    other.OnUserReady(false, &context, &eventSettings);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AppAnalyticsTest, AccountSwitchesReachThePlatforms) {
    AppAnalytics analytics(settings, clock, routines, "0.1.0");
    Take();
    analytics.OnSwitchAccount("selected-player");
    EXPECT_EQ(Take(), (Journal{"collection: SwitchAccount selected-player"}));
    analytics.OnSwitchToNewAccount();
    // The new id is made at run time, so the test reads it back from the suite and expects the
    // platform to have received the same one.
    const std::string fresh = analytics.suite().analyticsId().value_or("");
    EXPECT_EQ(fresh.size(), 36u);
    EXPECT_EQ(Take(), (Journal{"collection: SwitchAccount " + fresh}));
}

// Runs the same check for both events, since quitting goes through the pause path.
TEST_F(AppAnalyticsTest, APauseOrAQuitSavesThePreferenceFileRightAfterTheQueueIsWritten) {
    AppAnalytics analytics(settings, clock, routines, "0.1.0");
    Take();
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        // Without the removal, the quit pass could succeed on the file that the pause pass left
        // behind.
        std::filesystem::remove(folder.Path() / engine::PlayerPrefs::FileName);
        quit ? analytics.OnApplicationQuit() : analytics.OnApplicationPause();
        EXPECT_EQ(Take(), (Journal{"collection: OnApplicationPause"}));
        // A separate store opened on the file shows what was really written, not what the shared
        // preferences hold in memory.
        engine::PreferenceStore onDisk(folder.Path() / engine::PlayerPrefs::FileName);
        EXPECT_EQ(onDisk.GetString("GooglePubSubAnalyticsEventQueue"), "[{\"eventName\":\"levelUp\"}]");
    }
    analytics.OnApplicationResume();
    EXPECT_EQ(Take(), (Journal{"collection: OnApplicationResume"}));
}

}  // namespace
