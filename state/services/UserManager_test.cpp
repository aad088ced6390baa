// Turning the user service's record into the live player: preloading over frames, the reset and
// retry of the offline build, and the account errors.
#include "state/services/UserManager.h"

#include <gtest/gtest.h>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/SystemClock.h"
#include "foundation/data/IOExceptions.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/ids/UniqueIdCreator.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/prefs/Prefs.h"
#include "foundation/routines/RuntimeRoutineManager.h"
#include "state/commands/OfflineValidationService.h"
#include "state/commands/testing/ControlledSaveStore.h"
#include "state/items/references/InitialItemsDescription.h"
#include "state/results/ServerResultNode.h"
#include "state/services/LocalUserFactory.h"
#include "state/services/LocalUserPreloader.h"
#include "state/services/OfflineUserService.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/user/LocalUser.h"

namespace {

// A description source whose lookups by id are counted and each take `lookupMilliseconds` of
// the (overridden) monotonic clock, so the preloader's frame budget can be watched.
class SlowDescriptions : public TestItemDescriptions {
  public:
    int lookups = 0;
    // At 0 a lookup costs no clock time, so only a test that sets a cost sees preloading spread
    // over frames by the budget.
    double lookupMilliseconds = 0;
    using TestItemDescriptions::FindDescription;
    // Overriding one overload would hide the base's others, which is why the using declaration
    // stands above.
    const Halvorn::Descriptions::IDescription* FindDescription(
        const Halvorn::Descriptions::DescriptionQuery& type, int id) override {
        ++lookups;
        // The clock moves inside the lookup, so the preloader finds the time already spent when
        // the call returns.
        engine::SystemClock::AdvanceMonotonic(engine::TimeSpan::FromMilliseconds(lookupMilliseconds));
        return TestItemDescriptions::FindDescription(type, id);
    }
};

// A user service that answers with what the test set.
class ScriptedUserService : public IUserService {
  public:
    std::shared_ptr<UserResultNode> answer = std::make_shared<UserResultNode>();
    // The callback runs inside the call, so a test can check the outcome as soon as the manager
    // returns. Tests change the shared answer between calls.
    void GetOrCreateUser(const std::string&, UserCallback callback) override { callback(answer); }
    std::shared_ptr<IRequest> GetSocials(const std::vector<std::string>&, SocialsCallback) override {
        return {};
    }
    void FindSocialByFriendCode(const std::string&, SocialsCallback) override {}
};

// Throws for every record, so the answered record and the one made by the reset both fail. The
// counter shows how many builds were tried.
class FailingFactory : public ILocalUserFactory {
  public:
    int calls = 0;
    std::shared_ptr<LocalUser> CreateUser(const LocalUserNode&, IValidationService*) override {
        ++calls;
        throw Halvorn::InvalidOperationException("unreadable");
    }
};

// A saved item with just its description id and uid set. Three records of 30901 with uids 1, 2 and
// 3 become three separate items.
std::shared_ptr<ItemNode> Record(int descriptionId, int uid) {
    auto node = std::make_shared<ItemNode>();
    node->id = descriptionId;
    node->uid = uid;
    return node;
}

// Runs the manager against the offline service and the normal user factory, with test doubles for
// the descriptions and the save store.
class UserManagerTest : public ::testing::Test {
  protected:
    // A write left running holds the save loop, which holds the store: let every write finish.
    void TearDown() override { store->CompleteAll(); }

    void SetUp() override {
        UniqueIdCreator::Reset();
        initial->id = 10900;
        // These 50 coins are what a new profile starts with, so finding them shows that the saved
        // profile was replaced.
        initial->initialItems.push_back(std::make_shared<ResourceItemReferenceDescription>(&coins, 50));
        descriptions.Add(initial);
        locator.Register(routines);
        locator.Register(&descriptions);
        store->completeAtOnce = true;
    }

    // Loads `record` through the offline service and asks the manager for the user.
    void Start(std::shared_ptr<LocalUserNode> record) {
        // The order matters: the store needs the record before the service initializes, and the
        // service has to be initialized before the manager asks it. While preloading is still
        // running, user stays null and errors stays empty, so a test can tell waiting from success
        // or failure.
        store->loadRecord = std::move(record);
        offline.InitializeAsync();
        manager.GetOrCreateUser(
            "", [this](bool, std::shared_ptr<LocalUser> created) { user = created; },
            [this](const std::string& error) { errors.push_back(error); });
    }

    // Declaration order is part of the setup. Later members take pointers to earlier ones, so the
    // clock and runtime come first and the manager follows the services it uses. Destruction runs
    // backwards, so the manager goes before them.
    engine::ScopedClockOverride clock{engine::DateTime(2026, 1, 1)};
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    Halvorn::RuntimeRoutineManager* routines =
        engine::GameObject::Create("Routines")->AddComponent<Halvorn::RuntimeRoutineManager>();
    SlowDescriptions descriptions;
    ItemDescription& coins = descriptions.AddStackable(10031, "Coins", 0, true);
    ItemDescription& crate = descriptions.AddItem(30901, "SupplyCrate");
    std::shared_ptr<InitialItemsDescription> initial = std::make_shared<InitialItemsDescription>();
    Halvorn::ServiceLocator locator;
    std::shared_ptr<ControlledSaveStore> store = std::make_shared<ControlledSaveStore>();
    OfflineUserService offline{routines, &descriptions, store};
    OfflineValidationService validation{&offline, &descriptions, nullptr};
    UserManager manager{std::make_shared<LocalUserFactory>(&locator, nullptr), &offline, &validation,
                        &locator, nullptr};
    std::shared_ptr<LocalUser> user;
    std::vector<std::string> errors;
};

// With no items there is nothing to look up. The preloader is done straight after construction,
// and OnAnswer builds the user without a frame being stepped.
TEST_F(UserManagerTest, ARecordWithoutItemsIsBuiltAtOnce) {
    EXPECT_EQ(manager.GetProgress(), 0.0f) << "before the first answer";
    auto record = std::make_shared<LocalUserNode>();
    record->userId = "Player";
    Start(record);
    ASSERT_NE(user, nullptr) << "built in the same call";
    EXPECT_EQ(user->userId, "Player");
    // A preloader was made for this answer too; BuildUser dropped it before calling back.
    EXPECT_EQ(manager.localUserPreloader, nullptr);
    EXPECT_EQ(manager.GetProgress(), 0.0f);
}

TEST_F(UserManagerTest, ItemsOfOneDescriptionArePreloadedInOneStep) {
    auto record = std::make_shared<LocalUserNode>();
    // Three items share one description id, so there is a single id to preload.
    for (int uid : {1, 2, 3}) record->items.push_back(Record(crate.Id(), uid));
    int built = 0;
    store->loadRecord = record;
    offline.InitializeAsync();
    // The error callback is left empty, which is allowed because the manager tests each callback
    // before calling it.
    manager.GetOrCreateUser("",
                            [&](bool, std::shared_ptr<LocalUser> created) {
                                user = created;
                                ++built;
                            },
                            {});
    // The routine's first step runs at once and loads the one id, so the user is built at once.
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->FindItems(crate.Id()).size(), 3u);
    EXPECT_EQ(manager.localUserPreloader, nullptr);
    EXPECT_EQ(manager.GetProgress(), 0.0f);
    // A second completion would come from a later frame, so a few are run before the count is
    // checked.
    for (int i = 0; i < 3; ++i) runtime->Step(0.02);
    EXPECT_EQ(built, 1) << "the dropped preloader raises nothing later";
}

TEST_F(UserManagerTest, PreloadingSpendsItsFrameBudgetAndReportsProgress) {
    descriptions.lookupMilliseconds = 100;  // one description fills a frame
    auto record = std::make_shared<LocalUserNode>();
    int uid = 0;
    for (int id : {30901, 30902, 30903, 30904}) {
        // The fixture has already added 30901 as the crate; only the other three ids are new.
        if (id != crate.Id())
            descriptions.AddItem(id, "Crate" + std::to_string(id));
        record->items.push_back(Record(id, ++uid));
    }
    Start(record);
    // Four ids at 100 ms each allow one lookup per frame. The first runs inside Start, giving 1/4
    // = 0.25, and each step adds another quarter: 0.5, 0.75, then 1.0.
    EXPECT_FLOAT_EQ(manager.GetProgress(), 0.25f);
    runtime->Step(0.02);
    EXPECT_FLOAT_EQ(manager.GetProgress(), 0.5f);
    runtime->Step(0.02);
    EXPECT_FLOAT_EQ(manager.GetProgress(), 0.75f);
    runtime->Step(0.02);
    EXPECT_FLOAT_EQ(manager.GetProgress(), 1.0f);
    // Full progress is not yet completion. The fourth lookup used up its frame, so the preloader
    // finishes, and the user is built, one step later.
    EXPECT_EQ(user, nullptr);
    runtime->Step(0.02);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->items().size(), 4u);
}

TEST_F(UserManagerTest, ARecordTheBalanceDataCannotBuildIsReplacedByANewProfile) {
    engine::LogCapture log;
    DataTesting::TemporaryFolder folder;
    // A real file is needed here, because the test checks that the old save is moved aside with
    // its contents intact.
    ASSERT_TRUE(engine::Files::ReplaceAtomically(folder.File("json_save"), "old progress").Ok());
    store->storedFiles = {folder.File("json_save")};
    auto record = std::make_shared<LocalUserNode>();
    record->userId = "Player";
    record->items.push_back(Record(39999, 1));  // a description the balance data no longer has
    Start(record);
    // The fallback is answered through a task, so a frame is run to give its continuation time to
    // build the new profile.
    runtime->Step(0.02);
    ASSERT_NE(user, nullptr);
    // For the caller a replaced profile is a success; the log is where the loss shows.
    EXPECT_TRUE(errors.empty());
    // The id differs from the saved "Player" and the coins match the initial items, so this is a
    // new profile and not a repaired old one.
    EXPECT_EQ(user->userId, "OfflineUserId");
    EXPECT_EQ(user->GetItemCount(coins), 50);
    EXPECT_EQ(engine::Files::ReadAllText(folder.File("json_save_rejected")).bytes, "old progress");
    ASSERT_EQ(store->writes(), 1) << "the new profile is written over the save";
    EXPECT_EQ(store->write(0).userId, "OfflineUserId");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a new profile replaces it"));
}

TEST_F(UserManagerTest, InitialItemsThatCannotBeMadeAnswerTheFirstStartWithAnError) {
    engine::LogCapture log;
    // A resource reference to an item without a stack.
    initial->initialItems.push_back(std::make_shared<ResourceItemReferenceDescription>(&crate, 3));
    // A missing save file makes this a first start: the profile has to come from the initial
    // items, and the crate entry prevents that. The manager then gets no record, and its reset
    // meets the same bad entry.
    store->loadError = std::make_exception_ptr(Halvorn::IO::FileNotFoundException("no json_save"));
    offline.InitializeAsync();
    bool answered = false;
    manager.GetOrCreateUser(
        "", [](bool, std::shared_ptr<LocalUser>) { ADD_FAILURE() << "no user"; },
        [&](const std::string& error) {
            answered = true;
            errors.push_back(error);
        });
    ASSERT_TRUE(answered) << "start-up gets an answer it can show";
    EXPECT_EQ(errors, (std::vector<std::string>{"Error while loading the user profile."}));
    // The log has to name both the initial items description and the item at fault, since the
    // caller's message says nothing about the data.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "initial items 10900"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "(30901)"));
    // A profile that could not be made must not reach the save.
    EXPECT_EQ(store->writes(), 0) << "nothing is written";
}

TEST_F(UserManagerTest, WhenTheRetryFailsTooTheErrorIsReported) {
    auto failing = std::make_shared<FailingFactory>();
    // A second manager over the same offline service, so that only the factory differs from the
    // fixture's setup.
    UserManager failingManager(failing, &offline, &validation, &locator, nullptr);
    store->loadRecord = std::make_shared<LocalUserNode>();
    offline.InitializeAsync();
    std::vector<std::string> reported;
    failingManager.GetOrCreateUser(
        "", [](bool, std::shared_ptr<LocalUser>) { FAIL() << "no user"; },
        [&reported](const std::string& error) { reported.push_back(error); });
    DataTesting::Settle();  // the store is asked for a fallback record first
    // The first call is for the answered record and the second for the record made by the reset. A
    // backup would have added a third call, but the store has none.
    EXPECT_EQ(failing->calls, 2) << "one reset and one retry";
    // Two failed builds still give the caller one error.
    EXPECT_EQ(reported, (std::vector<std::string>{"Error while loading the user profile."}));
}

TEST_F(UserManagerTest, AMissingSessionOrUserDeletesTheSessionToken) {
    DataTesting::TemporaryFolder folder;
    // The preferences are reloaded after the folder changes, so the token is written and deleted
    // in this test's own folder.
    engine::DataFolder::SetPath(folder.Path());
    engine::PlayerPrefs::Reload();
    ScriptedUserService service;
    UserManager scripted(std::make_shared<LocalUserFactory>(&locator, nullptr), &service, &validation,
                         &locator, nullptr);
    for (const char* error : {"UserMissing", "SessionMissing"}) {
        SCOPED_TRACE(error);
        // Set anew on each pass, because the pass before deleted it; otherwise the second check
        // would hold without the manager doing anything.
        Prefs::SetSessionToken("token");
        service.answer->error = error;
        std::vector<std::string> reported;
        scripted.GetOrCreateUser(
            "", [](bool, std::shared_ptr<LocalUser>) { FAIL() << "nothing is built"; },
            [&reported](const std::string& e) { reported.push_back(e); });
        // The code itself is passed on, not the general load message.
        EXPECT_EQ(reported, (std::vector<std::string>{error}));
        EXPECT_FALSE(Prefs::GetSessionToken().has_value());
        // OnAnswer returned before making a preloader, so there is nothing to drop.
        EXPECT_EQ(scripted.localUserPreloader, nullptr);
    }
    // The data folder is shared by the whole process, so it is changed back to keep later tests
    // out of this test's folder.
    engine::DataFolder::SetPath({});
    engine::PlayerPrefs::Reload();
}

TEST_F(UserManagerTest, TheReadyMessageCarriesTheUser) {
    // The user is only carried and compared here, so it can do without its other two dependencies.
    auto live = std::make_shared<LocalUser>(&descriptions, nullptr, nullptr);
    const UserReadyEventArgs ready(live);
    EXPECT_EQ(ready.localUser(), live);
}

}  // namespace
