// The analytics suite: the enable check against balance data, the client
// version and listeners, the identity and newPlayer, and the platforms' calls.
#include "state/analytics/AnalyticsSuite.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/io/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/prefs/Prefs.h"
#include "state/analytics/AnalyticsEventSettingsDescription.h"
#include "state/analytics/AnalyticsUtils.h"
#include "state/analytics/testing/RecordingAnalyticsPlatform.h"
#include "state/requirements/testing/FakeRequirementContext.h"

namespace {

using Journal = std::vector<std::string>;
using P = AnalyticsEventParameter;
using N = AnalyticsEventName;

// Satisfied while area 1 is unlocked in the context.
class AreaOneUnlocked : public Requirement {
  public:
    // Asks the context anew at each call, so the answer follows the unlockedAreas a test has put
    // into its fake context.
    bool IsSatisfied(IRequirementContext& context) const override { return context.IsAreaUnlocked(1); }
};

// Shorthand for one balance-data entry. Tests fill it by position: {N::levelUp, {}, true} is a
// disabled entry, and {N::levelUp, {}, false, true} is an enabled one that needs area 1.
struct Entry {
    N name;
    std::vector<std::pair<P, std::string>> parameters;
    bool isDisabled = false;
    bool needsAreaOne = false;
};

std::shared_ptr<AnalyticsEventDescription> MakeEntry(const Entry& entry) {
    auto description = std::make_shared<AnalyticsEventDescription>(entry.name);
    // Configured values are plain text, whatever type the event's own parameter has, so a level is
    // written "5" here.
    for (const auto& [parameter, value] : entry.parameters) {
        auto configured = std::make_shared<AnalyticsEventParameterDescription>();
        configured->parameter = parameter;
        configured->value = value;
        description->parameters.push_back(configured);
    }
    description->isDisabled = entry.isDisabled;
    // Without the flag the description keeps its default requirements, so such an entry depends on
    // its name, parameters and isDisabled alone.
    if (entry.needsAreaOne) {
        description->requirements = std::make_shared<RequirementGroup>();
        description->requirements->_requirements.push_back(std::make_shared<AreaOneUnlocked>());
    }
    return description;
}

// Gives each test its own temporary folder and journal, since googletest builds a fresh fixture
// per test. The platforms write into that journal through a bare pointer, so a suite must not be
// used after its fixture is gone.
class AnalyticsSuiteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path changes before the reload, so the preferences are reloaded under the temporary
        // folder and not under the one used before.
        engine::DataFolder::SetPath(folder.Path());
        engine::PlayerPrefs::Reload();
        // With an id already stored, Start treats the player as known and sends no newPlayer;
        // tests of a first launch remove or empty this value themselves.
        Prefs::SetString(PrefName::AnalyticsId, "known-player");
    }
    void TearDown() override {
        // Same order as in SetUp: the path is reset first, so the reload no longer refers to this
        // test's folder.
        engine::DataFolder::SetPath({});
        engine::PlayerPrefs::Reload();
    }
    std::unique_ptr<AnalyticsSuite> MakeSuite(int platformCount = 1) {
        std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms;
        // Names count from p1, so MakeSuite(2) yields p1 and p2, and the journal shows them in the
        // order the suite calls them.
        for (int i = 0; i < platformCount; ++i)
            platforms.push_back(
                std::make_shared<RecordingAnalyticsPlatform>("p" + std::to_string(i + 1), &journal));
        // This version is the clientVersion that the expected wire texts of Send contain; events
        // from SendUnmodified lack it.
        return std::make_unique<AnalyticsSuite>(std::move(platforms), "1.4.2");
    }
    AnalyticsEventSettingsDescription Settings(const std::vector<Entry>& entries) {
        AnalyticsEventSettingsDescription settings;
        // Keeps the order of the entries, which matters because the first matching one decides.
        for (const Entry& entry : entries) settings.analyticsEvents.push_back(MakeEntry(entry));
        return settings;
    }
    // Returns the lines and leaves the journal empty, so each expectation covers only the calls
    // made since the previous Take.
    Journal Take() { return std::exchange(journal, {}); }

    DataTesting::TemporaryFolder folder;
    Journal journal;
};

// Each row sends one event through a new suite with one platform and checks two results
// separately: whether the platform got the event, and whether the listener ran.
TEST_F(AnalyticsSuiteTest, TheEnableCheckTable) {
    struct Case {
        const char* name;
        std::vector<Entry> settings;  // empty: SetContext is never called
        bool withContext;
        bool areaOneUnlocked;
        // Gives the event its name and parameters before Send; the event starts out as Undefined.
        std::function<void(AnalyticsEvent&)> build;
        // Optional extra step inside the sending listener; an empty function means the listener
        // only records that it ran.
        std::function<void(AnalyticsEvent&)> listener;
        bool sent;
        // Differs from sent when a listener's own parameter stops the event: the first check
        // passes, the listener runs, and the second check refuses.
        bool listenerRan;
    };
    const auto levelUp = [](std::optional<AnalyticsValue> level) {
        return [level](AnalyticsEvent& e) {
            e.eventName = N::levelUp;
            // With nullopt the parameter is left out altogether, while levelUp(AnalyticsValue())
            // adds it with a null value. The table has a row for each of the two.
            if (level)
                e.AddParam(P::xpLevel, *level);
        };
    };
    // Leaves the event name alone, so it can serve as a listener on an event that levelUp has
    // already named.
    const auto addLevel = [](AnalyticsValue level) {
        return [level](AnalyticsEvent& e) { e.AddParam(P::xpLevel, level); };
    };
    // Stops levelUp only when xpLevel reads "5". The integer 5 and the string "5" have the same
    // text and both match; 6 does not, and with no further entry the event passes.
    const std::vector<Entry> levelFiveOff = {{N::levelUp, {{P::xpLevel, "5"}}, true}};
    // In the rows that have two entries, the order is the point. For levelUp(5), an enabled entry
    // for level 5 followed by a disabled one for any level lets the event through, because the
    // search ends at the first match.
    const Case cases[] = {
        {"a disabled entry without parameters stops the event before any listener",
         {{N::levelUp, {}, true}},
         true,
         false,
         levelUp(5),
         {},
         false,
         false},
        {"another name passes",
         {{N::levelUp, {}, true}},
         true,
         false,
         [](AnalyticsEvent& e) { e.eventName = N::taskCompleted; },
         {},
         true,
         true},
        {"xpLevel 5 set by the builder", levelFiveOff, true, false, levelUp(5), {}, false, false},
        {"xpLevel \"5\" as text matches too",
         levelFiveOff,
         true,
         false,
         levelUp(std::string("5")),
         {},
         false,
         false},
        {"xpLevel 5 added by a sending listener", levelFiveOff, true, false, levelUp(std::nullopt),
         addLevel(5), false, true},
        {"another level falls through and passes", levelFiveOff, true, false, levelUp(6), {}, true, true},
        {"a missing parameter does not match a configured value",
         levelFiveOff,
         true,
         false,
         levelUp(std::nullopt),
         {},
         true,
         true},
        {"a missing parameter matches an empty configured value",
         {{N::levelUp, {{P::xpLevel, ""}}, true}},
         true,
         false,
         levelUp(std::nullopt),
         {},
         false,
         false},
        {"a null value counts as missing",
         {{N::levelUp, {{P::xpLevel, ""}}, true}},
         true,
         false,
         levelUp(AnalyticsValue()),
         {},
         false,
         false},
        {"an empty configured value does not match a set value",
         {{N::levelUp, {{P::xpLevel, ""}}, true}},
         true,
         false,
         levelUp(3),
         {},
         true,
         true},
        {"case counts",
         {{N::levelUp, {{P::itemName, "coins"}}, true}},
         true,
         false,
         [](AnalyticsEvent& e) {
             e.eventName = N::levelUp;
             // "Coins" differs from the configured "coins" in its first letter, so the disabled
             // entry does not match and the event passes.
             e.AddParam(P::itemName, "Coins");
         },
         {},
         true,
         true},
        {"a boolean reads True",
         {{N::levelUp, {{P::firstSession, "True"}}, true}},
         true,
         false,
         [](AnalyticsEvent& e) {
             e.eventName = N::levelUp;
             // The boolean true has the text "True", which equals the configured value, so the
             // disabled entry matches.
             e.AddParam(P::firstSession, true);
         },
         {},
         false,
         false},
        {"the first matching entry decides, though a later one would let it through",
         {{N::levelUp, {}, true}, {N::levelUp, {}, false}},
         true,
         false,
         levelUp(5),
         {},
         false,
         false},
        {"the first matching entry decides, though a later one would stop it",
         {{N::levelUp, {{P::xpLevel, "5"}}, false}, {N::levelUp, {}, true}},
         true,
         false,
         levelUp(5),
         {},
         true,
         true},
        {"requirements unmet in the context stop it",
         {{N::levelUp, {}, false, true}},
         true,
         false,
         levelUp(5),
         {},
         false,
         false},
        {"requirements met in the context let it through",
         {{N::levelUp, {}, false, true}},
         true,
         true,
         levelUp(5),
         {},
         true,
         true},
        {"without a context the requirements are not asked",
         {{N::levelUp, {}, false, true}},
         false,
         false,
         levelUp(5),
         {},
         true,
         true},
        {"before SetContext everything passes", {}, false, false, levelUp(5), {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto suite = MakeSuite();
        // The suite stores only the addresses of the settings and the context, so both live in the
        // loop body next to it, until the row is finished.
        AnalyticsEventSettingsDescription settings = Settings(c.settings);
        FakeRequirementContext context;
        if (c.areaOneUnlocked)
            context.unlockedAreas.insert(1);
        // A row without settings skips the call, which leaves the suite as it is before
        // SetContext. A row with settings but no context passes null for the context only.
        if (!c.settings.empty())
            suite->SetContext(c.withContext ? &context : nullptr, &settings);
        bool listenerRan = false;
        // Added after SetContext and before Send; the captured references stay valid because the
        // suite does not outlive this pass of the loop.
        suite->AnalyticsEventSendingEvent.Add([&](AnalyticsEvent& e) {
            listenerRan = true;
            if (c.listener)
                c.listener(e);
        });
        AnalyticsEvent event(N::Undefined);
        c.build(event);
        suite->Send(event);
        // One platform writes one line per event, so the count is 1 or 0. Take also empties the
        // journal for the next row.
        EXPECT_EQ(Take().size(), c.sent ? 1u : 0u);
        EXPECT_EQ(listenerRan, c.listenerRan);
    }
}

TEST_F(AnalyticsSuiteTest, SendStampsTheClientVersionAndListenersAddTheirParametersBeforeThePlatforms) {
    auto suite = MakeSuite(2);
    // Writes into the platforms' journal, so its place among their lines proves that it ran once
    // and before both of them.
    suite->AnalyticsEventSendingEvent.Add([&](AnalyticsEvent& e) {
        journal.push_back("listener");
        // Added after Send has stamped the version, hence xpLevel follows clientVersion in the
        // expected text. Both platforms receive the same event object, so both show it.
        e.AddParam(P::xpLevel, 7);
    });
    AnalyticsEvent event(N::taskCompleted);
    event.AddParam(P::taskName, "Sweep the porch");
    suite->Send(event);
    EXPECT_EQ(
        Take(),
        (Journal{
            "listener",
            R"(p1: Send taskCompleted {"taskName":"Sweep the porch","clientVersion":"1.4.2","xpLevel":7})",
            R"(p2: Send taskCompleted {"taskName":"Sweep the porch","clientVersion":"1.4.2","xpLevel":7})"}));
}

TEST_F(AnalyticsSuiteTest, SendUnmodifiedChecksButAddsNothingAndRunsNoListener) {
    auto suite = MakeSuite();
    // Only gameAccountLinked is disabled. The other event matches no entry and passes, although
    // the settings are in force.
    AnalyticsEventSettingsDescription settings = Settings({{N::gameAccountLinked, {}, true}});
    suite->SetContext(nullptr, &settings);
    suite->AnalyticsEventSendingEvent.Add([&](AnalyticsEvent&) { journal.push_back("listener"); });
    AnalyticsEvent linked(N::gameAccountLinked), update(N::attributionUpdate);
    suite->SendUnmodified(linked);
    suite->SendUnmodified(update);
    // The empty braces show that no clientVersion was stamped, and the missing "listener" line
    // that the listener did not run.
    EXPECT_EQ(Take(), (Journal{"p1: Send attributionUpdate {}"}));
}

TEST_F(AnalyticsSuiteTest, AFirstLaunchStartsThePlatformsThenSendsNewPlayerOnceWithoutStandingParameters) {
    // Removes the id that SetUp stored, which makes this a first launch.
    Prefs::DeletePref(PrefName::AnalyticsId);
    auto suite = MakeSuite(2);
    // Would put xpLevel into newPlayer if Start used Send; the expected text {} shows that it does
    // not.
    suite->AnalyticsEventSendingEvent.Add([&](AnalyticsEvent& e) { e.AddParam(P::xpLevel, 3); });
    // Settings that would stop newPlayer are not set yet at start.
    suite->Start();
    const std::optional<std::string> id = suite->analyticsId();
    ASSERT_TRUE(id);
    // A GUID in its hyphenated form has 32 hex digits and 4 hyphens, 36 characters.
    EXPECT_EQ(id->size(), 36u);
    EXPECT_EQ(Take(), (Journal{"p1: Start " + *id, "p2: Start " + *id, "p1: Send newPlayer {}",
                               "p2: Send newPlayer {}"}));

    // The next launch keeps the identity and sends no newPlayer.
    auto nextLaunch = MakeSuite(1);
    // A second suite finds the id that the first one stored, so it passes that id on and leaves
    // newPlayer out.
    nextLaunch->Start();
    EXPECT_EQ(Take(), (Journal{"p1: Start " + *id}));
}

TEST_F(AnalyticsSuiteTest, AnEmptyStoredIdCountsAsNone) {
    Prefs::SetString(PrefName::AnalyticsId, "");
    auto suite = MakeSuite();
    suite->Start();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[1], "p1: Send newPlayer {}");
    EXPECT_NE(suite->analyticsId(), "");
}

TEST_F(AnalyticsSuiteTest, SwitchingAccountDropsTheContextKeepsTheSettingsAndStoresTheId) {
    auto suite = MakeSuite(2);
    // The first entry is disabled outright and the second depends on the context, so the two react
    // differently when only the context is dropped.
    AnalyticsEventSettingsDescription settings =
        Settings({{N::uiInteraction, {}, true}, {N::levelUp, {}, false, true}});
    FakeRequirementContext context;  // area 1 locked: levelUp stopped
    suite->SetContext(&context, &settings);
    suite->SwitchAccount("other-player");
    EXPECT_EQ(suite->requirementContext(), nullptr);
    EXPECT_EQ(suite->analyticsId(), "other-player");
    EXPECT_EQ(Take(), (Journal{"p1: SwitchAccount other-player", "p2: SwitchAccount other-player"}));
    AnalyticsEvent levelUp(N::levelUp), ui(N::uiInteraction);
    // Stopped while the locked context was set, levelUp now passes because its requirements are no
    // longer asked. The uiInteraction event is still refused, since the settings stay.
    suite->SendUnmodified(levelUp);
    suite->SendUnmodified(ui);
    EXPECT_EQ(Take(), (Journal{"p1: Send levelUp {}", "p2: Send levelUp {}"}));

    suite->SwitchToNewAccount();
    // The generated id is not returned, so it is read back from the preference and compared with
    // what the platforms were given.
    const std::string fresh = suite->analyticsId().value_or("");
    EXPECT_EQ(fresh.size(), 36u);
    EXPECT_EQ(Take(), (Journal{"p1: SwitchAccount " + fresh, "p2: SwitchAccount " + fresh}));
}

TEST_F(AnalyticsSuiteTest, StopPauseAndResumeReachEveryPlatformInOrder) {
    auto suite = MakeSuite(2);
    suite->OnApplicationPause();
    suite->OnApplicationResume();
    suite->Stop();
    // Each call reaches p1 and then p2 before the next call begins.
    EXPECT_EQ(Take(), (Journal{"p1: OnApplicationPause", "p2: OnApplicationPause", "p1: OnApplicationResume",
                               "p2: OnApplicationResume", "p1: Stop", "p2: Stop"}));
}

TEST_F(AnalyticsSuiteTest, AnEventWithoutASuiteGoesThroughTheProcessSuiteOrNowhere) {
    AnalyticsUtils::SendErrorAnalyticsEvent("Save data corrupted");  // no suite yet: nothing, no throw
    AnalyticsEvent orphan(N::error);
    orphan.Send();
    EXPECT_TRUE(journal.empty());
    {
        auto suite = MakeSuite();
        // Registers the suite for senders that hold none; from here on the error helper reaches
        // it.
        AnalyticsSuite::SetProcessSuite(suite.get());
        AnalyticsUtils::SendErrorAnalyticsEvent("Save data corrupted");
        // The helper goes through the full Send, so clientVersion is stamped after errorMessage.
        EXPECT_EQ(
            Take(),
            (Journal{R"(p1: Send error {"errorMessage":"Save data corrupted","clientVersion":"1.4.2"})"}));
    }
    EXPECT_EQ(AnalyticsSuite::ProcessSuite(), nullptr);  // the suite is gone, so is the process suite
}

TEST_F(AnalyticsSuiteTest, TheConnectionErrorBecomesNoNetworkConnectionWithoutANetwork) {
    // Reachability is passed in as an argument, so the result does not depend on the network of
    // the machine running the test.
    EXPECT_EQ(AnalyticsUtils::ConnectionErrorMessage(AnalyticsErrorMessage::MaintenanceMode, true),
              AnalyticsErrorMessage::MaintenanceMode);
    EXPECT_EQ(AnalyticsUtils::ConnectionErrorMessage(AnalyticsErrorMessage::MaintenanceMode, false),
              AnalyticsErrorMessage::NoNetworkConnection);
}

TEST_F(AnalyticsSuiteTest, PopulateFillsOrOverridesFromBalanceData) {
    // Two configured values cover both situations: itemName is already on the events, UIName is
    // not.
    const auto entry = MakeEntry({N::uiInteraction, {{P::itemName, "coins"}, {P::UIName, "Shop"}}});
    AnalyticsEvent kept(N::uiInteraction), overridden(N::uiInteraction);
    kept.AddParam(P::itemName, "gems");
    overridden.AddParam(P::itemName, "gems");
    // With false, "gems" stays and only the missing UIName is filled in; with true, the configured
    // "coins" replaces "gems".
    entry->Populate(kept, false);
    entry->Populate(overridden, true);
    EXPECT_EQ(*kept.GetParam(P::itemName), AnalyticsValue("gems"));
    EXPECT_EQ(*kept.GetParam(P::UIName), AnalyticsValue("Shop"));
    EXPECT_EQ(*overridden.GetParam(P::itemName), AnalyticsValue("coins"));
}

}  // namespace
