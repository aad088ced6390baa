// The offline user service: loading the save at start, the new offline profile, the uid pool
// and the generated profiles of the social queries.
#include "state/services/OfflineUserService.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/data/IOExceptions.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/routines/RuntimeRoutineManager.h"
#include "state/commands/testing/ControlledSaveStore.h"
#include "state/items/references/InitialItemsDescription.h"
#include "state/results/IRequest.h"
#include "state/results/ServerResultNode.h"
#include "state/services/RandomNamesDescription.h"
#include "state/testing/TestItemDescriptions.h"

namespace {

// Each test drives the service over a store whose loads and writes it scripts. The load outcome is
// set before InitializeAsync, and a write stays pending until the test completes or fails it,
// unless completeAtOnce is set. This lets a test look at the service while a write is still
// running.
class OfflineUserServiceTest : public ::testing::Test {
  protected:
    // A write left running holds the save loop, which holds the store: let every write finish.
    void TearDown() override { store->CompleteAll(); }

    // The service was constructed earlier with a pointer to these descriptions, so adding to them
    // here still reaches it: they are read when a profile is made, not at construction.
    void SetUp() override {
        auto initial = std::make_shared<InitialItemsDescription>();
        initial->id = 10900;
        // The starting items become three records, not four kinds of count: one stack of 50 coins
        // and two separate crates, because the crate is listed twice.
        initial->initialItems.push_back(std::make_shared<ResourceItemReferenceDescription>(&coins, 50));
        initial->initialItems.push_back(std::make_shared<ItemReferenceDescription>(&crate));
        initial->initialItems.push_back(std::make_shared<ItemReferenceDescription>(&crate));
        descriptions.Add(initial);
        auto names = std::make_shared<RandomNamesDescription>();
        names->id = 10901;
        names->firstNames = {"Ada", "Bram", "Cleo"};
        names->lastNames = {"Fen", "Moss", "Reed"};
        descriptions.Add(names);
    }

    // Usable only when the answer arrives inside the call, as with a loaded record or with
    // completeAtOnce set. While a write is pending it returns null, and the callback still refers
    // to a local variable that is gone by the time the write ends.
    std::shared_ptr<UserResultNode> GetUser() {
        std::shared_ptr<UserResultNode> answer;
        service.GetOrCreateUser("ignored",
                                [&answer](std::shared_ptr<UserResultNode> result) { answer = result; });
        return answer;
    }

    // Members are initialised in this order, and the service comes last because it reads the
    // routines, the descriptions and the store. Moving it up would hand it members that do not
    // exist yet.
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    Halvorn::RuntimeRoutineManager* routines =
        engine::GameObject::Create("Routines")->AddComponent<Halvorn::RuntimeRoutineManager>();
    TestItemDescriptions descriptions;
    ItemDescription& coins = descriptions.AddStackable(10031, "Coins", 0, true);
    ItemDescription& crate = descriptions.AddItem(30901, "SupplyCrate");
    std::shared_ptr<ControlledSaveStore> store = std::make_shared<ControlledSaveStore>();
    OfflineUserService service{routines, &descriptions, store};
};

TEST_F(OfflineUserServiceTest, AMissingOrUnreadableSaveLoadsAsNoRecord) {
    // The first two errors count as having no usable save, so the load ends normally with no
    // record. An error of another kind must fault the task instead of passing for a first start.
    struct Case {
        const char* name;
        std::exception_ptr error;
        bool faults;
    } cases[] = {
        {"missing file", std::make_exception_ptr(Halvorn::IO::FileNotFoundException("no json_save")), false},
        {"damaged file", std::make_exception_ptr(Halvorn::InvalidOperationException("damaged")), false},
        {"anything else", std::make_exception_ptr(std::runtime_error("out of memory")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->loadError = c.error;
        engine::Task<void> load = service.InitializeAsync();
        // Checked first and fatally, because IsFaulted tells nothing useful about a load that is
        // still running.
        ASSERT_TRUE(load.IsCompleted());
        EXPECT_EQ(load.IsFaulted(), c.faults);
        EXPECT_EQ(service.localUserNode(), nullptr);
    }
}

TEST_F(OfflineUserServiceTest, WithoutASaveANewOfflineProfileIsMadeAndWrittenOnce) {
    store->loadError = std::make_exception_ptr(Halvorn::IO::FileNotFoundException("no json_save"));
    service.InitializeAsync();
    // The answer waits for the new profile's write, so without this GetUser would return null.
    store->completeAtOnce = true;
    const auto answer = GetUser();
    ASSERT_NE(answer, nullptr);
    EXPECT_FALSE(answer->error.has_value());
    EXPECT_FALSE(answer->isSandbox);
    const LocalUserNode& record = *answer->userNode;
    // Compares addresses: the answer shares the service's own record and is not a copy of it.
    EXPECT_EQ(&record, service.localUserNode());
    EXPECT_EQ(record.userId, "OfflineUserId");
    EXPECT_EQ(record.analyticsId, "OfflineUserId");
    EXPECT_EQ(record.secret, "OfflineUserId");
    EXPECT_EQ(record.friendCode, "123456789");
    EXPECT_EQ(record.debugTimeOffset, 0.0f);
    ASSERT_EQ(record.items.size(), 3u);
    // A fresh pool counts from 1 in item order, so items 0, 1 and 2 carry uids 1, 2 and 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(record.items[static_cast<std::size_t>(i)]->uid, i + 1);
    EXPECT_EQ(store->writes(), 1);
    // Looks at what was handed to the store, so a write made before the starting items were added
    // would fail here.
    EXPECT_EQ(store->write(0).held.at(coins.Id()).units, 50);
    EXPECT_FALSE(service.isFlushing()) << "the new profile's write is not one of the merged saves";
}

TEST_F(OfflineUserServiceTest, NewPoolUidsSkipTheLoadedOnes) {
    store->loadRecord = std::make_shared<LocalUserNode>();
    // The gap between 2 and 7 shows whether the pool goes by the uids in use or just by the
    // highest one.
    for (int uid : {1, 2, 7}) {
        auto item = std::make_shared<ItemNode>();
        item->id = crate.Id();
        item->uid = uid;
        store->loadRecord->items.push_back(item);
    }
    service.InitializeAsync();
    const auto answer = GetUser();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->userNode, store->loadRecord);
    EXPECT_EQ(store->writes(), 0) << "a loaded save is not written again";
    std::vector<int> next;
    // The first four borrowed ids fill the gap with 3, 4, 5 and 6. The fifth passes over the
    // loaded 7 and gives 8.
    for (int i = 0; i < 5; ++i) next.push_back(service.uidPool().BorrowId());
    EXPECT_EQ(next, (std::vector<int>{3, 4, 5, 6, 8}));
}

TEST_F(OfflineUserServiceTest, ANewProfileThatCannotBeWrittenStillStartsTheGame) {
    engine::LogCapture log;
    store->loadError = std::make_exception_ptr(Halvorn::IO::FileNotFoundException("no json_save"));
    service.InitializeAsync();
    std::shared_ptr<UserResultNode> answer;
    // GetUser does not fit here: the callback runs only after the call has returned, so the
    // variable it fills has to live in the test body.
    service.GetOrCreateUser("", [&answer](std::shared_ptr<UserResultNode> result) { answer = result; });
    EXPECT_EQ(answer, nullptr) << "the answer waits for the write";
    store->FailNext();
    ASSERT_NE(answer, nullptr) << "a failed write does not leave the start waiting for ever";
    EXPECT_EQ(answer->userNode->userId, "OfflineUserId");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The new profile could not be written"));
    // The next save request writes the profile again.
    service.Flush();
    // The failed write counts as number 0, which makes the flushed one number 1. The record stayed
    // in memory after the failure, so that second write holds the whole profile.
    ASSERT_EQ(store->writes(), 2);
    EXPECT_EQ(store->write(1).userId, "OfflineUserId");
    EXPECT_EQ(store->write(1).records, 3u);
}

// A data folder that cannot be written (an injected write fault: the tests
// run as the super-user, who writes anywhere) no longer only logs: the service
// reports that progress cannot be saved and why, as an event and as a state
// start-up can show, until a write succeeds again.
TEST_F(OfflineUserServiceTest, AFailedWriteIsReportedUntilAWriteSucceeds) {
    engine::LogCapture log;
    // With a loaded record no profile has to be written, so the first write in the store is the
    // one that Flush starts below.
    store->loadRecord = std::make_shared<LocalUserNode>();
    service.InitializeAsync();
    ASSERT_NE(GetUser(), nullptr);
    std::vector<std::string> reported;
    service.SaveProblemEvent.Add([&reported](const std::string& problem) { reported.push_back(problem); });
    EXPECT_EQ(service.saveProblem(), std::nullopt);

    service.Flush();
    store->FailNext("Could not write \"/data/json_save\": Read-only file system");
    // The event is raised once the write has failed, not when it is asked for, and puts its own
    // words before the store's message.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0],
              "Progress cannot be saved: Could not write \"/data/json_save\": Read-only file system");
    EXPECT_EQ(service.saveProblem(), reported[0]);
    // The same failure with the same text must raise the event again; repeated problems are not
    // merged.
    service.Flush();
    store->FailNext("Could not write \"/data/json_save\": Read-only file system");
    EXPECT_EQ(reported.size(), 2u) << "every session's lost save is reported";

    service.Flush();
    // Success clears the state silently: the event count stays at 2, so a listener that wants to
    // know about recovery has to ask saveProblem.
    store->CompleteNext();
    EXPECT_EQ(service.saveProblem(), std::nullopt) << "a good write clears it";
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(OfflineUserServiceTest, ResetUserReplacesTheRecordBeforeItsWriteCompletes) {
    DataTesting::TemporaryFolder folder;
    // A real file is needed here because the service copies the old save on disk, using the paths
    // that the store reports as its stored files.
    ASSERT_TRUE(engine::Files::ReplaceAtomically(folder.File("json_save"), "old progress").Ok());
    // The backup is listed but was not created, which covers a stored file that is missing: it
    // must neither stop the reset nor leave a copy.
    store->storedFiles = {folder.File("json_save"), folder.File("json_save_backup")};
    service.InitializeAsync();
    engine::Task<void> reset = service.ResetUser();
    // The write is still pending here, yet the new record with its three starting items is already
    // in place.
    ASSERT_NE(service.localUserNode(), nullptr);
    EXPECT_EQ(service.localUserNode()->items.size(), 3u);
    EXPECT_EQ(engine::Files::ReadAllText(folder.File("json_save_rejected")).bytes, "old progress")
        << "the service keeps the old save aside by itself before the new profile is written";
    EXPECT_FALSE(engine::Files::Exists(folder.File("json_save_backup_rejected"))) << "no backup to keep";
    EXPECT_FALSE(reset.IsCompleted());
    store->FailNext();
    // Unlike the first start, which goes on after a failed write, a reset passes the failure to
    // its caller through the task.
    EXPECT_TRUE(reset.IsFaulted());
}

TEST_F(OfflineUserServiceTest, AnEvenFriendCodeFindsOneProfileAfterAShortWait) {
    struct Case {
        const char* code;
        // 42 is even and finds one profile, 123456789 is odd and finds none, and text that is not
        // a number gives an empty answer, not an error.
        std::size_t found;
    } cases[] = {{"42", 1}, {"123456789", 0}, {"abc", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::shared_ptr<SocialsResultNode> answer;
        service.FindSocialByFriendCode(c.code,
                                       [&answer](std::shared_ptr<SocialsResultNode> r) { answer = r; });
        // Nothing may arrive by 0.4, and the answer must be there by 0.4 + 1.2 + 0.01 = 1.61, so
        // an empty result waits just as a found one does.
        runtime->Step(0.4);
        EXPECT_EQ(answer, nullptr);
        runtime->Step(1.2);
        runtime->Step(0.01);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->socials.size(), c.found);
    }
}

TEST_F(OfflineUserServiceTest, TheSameUserIdGivesTheSameProfile) {
    std::shared_ptr<SocialsResultNode> answer;
    // The id is asked for twice on purpose: the answer keeps both entries, and the two can be
    // compared with each other within one request.
    auto request =
        service.GetSocials({"17", "17"}, [&answer](std::shared_ptr<SocialsResultNode> r) { answer = r; });
    for (int i = 0; i < 8; ++i) runtime->Step(0.5);
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(answer->socials.size(), 2u);
    const SocialNode& first = *answer->socials[0];
    const SocialNode& second = *answer->socials[1];
    EXPECT_EQ(first.playerProfile->name, second.playerProfile->name);
    EXPECT_FALSE(first.playerProfile->name->empty());
    EXPECT_EQ(first.userId, second.userId);
    EXPECT_EQ(first.analyticsId, "Bot" + *first.userId);
}

TEST_F(OfflineUserServiceTest, AWithdrawnSocialsRequestNeverAnswers) {
    int answers = 0;
    auto request = service.GetSocials({"17"}, [&answers](std::shared_ptr<SocialsResultNode>) { ++answers; });
    // Lets the request get under way first, so that Cancel withdraws a running wait. The steps
    // that follow add up to 4.0, the same time in which the request for two ids above is answered.
    runtime->Step(0.1);
    EXPECT_TRUE(request->Cancel());
    for (int i = 0; i < 8; ++i) runtime->Step(0.5);
    EXPECT_EQ(answers, 0);
}

}  // namespace
