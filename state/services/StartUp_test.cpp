// The player's profile across app starts, on real files: the first start makes and writes a new
// profile, commands reach the file, the next start loads it, and saves that cannot be read or
// built are kept aside while a new profile takes their place.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/data/BackupHandlerGameDataStore.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/events/EventBus.h"
#include "foundation/ids/UniqueIdCreator.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/routines/RuntimeRoutineManager.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "state/accounts/AccountManager.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/commands/OfflineValidationService.h"
#include "state/commands/ResourceItemCommands.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/ItemRecordTypes.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/items/references/InitialItemsDescription.h"
#include "state/services/LocalUserFactory.h"
#include "state/services/OfflineUserService.h"
#include "state/services/UserManager.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/testing/TwinModelHarness.h"
#include "state/user/LocalUser.h"
#include "state/user/UserRecordTypes.h"

namespace {

using Store = Halvorn::Serialization::IGameDataStore<LocalUserNode>;

// Counts the writes that reach the save store.
class CountingStore : public Store {
  public:
    // Wraps the real store and passes every call through, so loading, falling back to the backup
    // and confirming a record work as they do without the counter.
    explicit CountingStore(std::shared_ptr<Store> inner) : inner_(std::move(inner)) {}
    int writes = 0;
    engine::Task<std::shared_ptr<LocalUserNode>> LoadGameAsync(
        Halvorn::CancellationToken token = {}) override {
        return inner_->LoadGameAsync(token);
    }
    engine::Task<void> SaveGameAsync(const LocalUserNode* data,
                                     Halvorn::CancellationToken token = {}) override {
        // Counted when the write is requested, before the inner store has finished, so a write
        // that fails is counted too.
        ++writes;
        return inner_->SaveGameAsync(data, token);
    }
    std::vector<std::string> StoredFiles() const override { return inner_->StoredFiles(); }
    void ConfirmLoadedRecord() override { inner_->ConfirmLoadedRecord(); }
    engine::Task<std::shared_ptr<LocalUserNode>> LoadFallbackAsync(
        Halvorn::CancellationToken token = {}) override {
        return inner_->LoadFallbackAsync(token);
    }

  private:
    std::shared_ptr<Store> inner_;
};

// One start of the app, composed as the main controller composes it, up to the ready user.
class AppStart {
  public:
    // The order matters: the save is loaded before anything asks for the user, and the services
    // are in the locator before the manager, which is given that locator, creates the user. When
    // the constructor returns, the user is ready and the first write has had its chance to finish.
    AppStart(const std::string& folder, TestItemDescriptions& descriptions,
             Halvorn::RuntimeRoutineManager* routines) {
        // The id creator is reached statically and so outlives one AppStart. Resetting it lets a
        // second start in the same test begin as a new process would.
        UniqueIdCreator::Reset();
        store = std::make_shared<CountingStore>(Halvorn::Serialization::CreateSaveGameStore<LocalUserNode>(
            folder, Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault()));
        offline = std::make_unique<OfflineUserService>(routines, &descriptions, store);
        // Waits for the load to end, so that the request for the user below already knows whether
        // there is a saved record.
        DataTesting::Await(offline->InitializeAsync());
        validation = std::make_unique<OfflineValidationService>(offline.get(), &descriptions, nullptr);
        validation->AssignServices(locator);
        locator.Register(routines);
        locator.Register(&descriptions);
        locator.Register(validation.get());
        locator.Register(offline.get());
        locator.Register(&eventBus);
        locator.Register(&accountManager);
        manager = std::make_unique<UserManager>(std::make_shared<LocalUserFactory>(&locator, nullptr),
                                                offline.get(), validation.get(), &locator, nullptr);
        // An error fails the running test at once and leaves the user null, which the tests check
        // before they use it.
        manager->GetOrCreateUser(
            "", [this](bool, std::shared_ptr<LocalUser> user) { accountManager.localUser = user; },
            [](const std::string& error) { ADD_FAILURE() << error; });
        // A new profile is answered only after its write, so the pending work has to run before
        // user() can be relied on.
        DataTesting::Settle();
    }

    LocalUser* user() { return accountManager.localUser.get(); }

    // Members are destroyed from the bottom up: the locator and the account manager go first, then
    // the manager, the validation and the offline service. Validation and manager hold plain
    // pointers to the offline service, so it must be declared above them.
    std::shared_ptr<CountingStore> store;
    std::unique_ptr<OfflineUserService> offline;
    std::unique_ptr<OfflineValidationService> validation;
    std::unique_ptr<UserManager> manager;
    AccountManager accountManager;
    EventBus eventBus;
    Halvorn::ServiceLocator locator;
};

class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterItemRecordTypes();
        RegisterUserRecordTypes();
        // Gives the lamp oil a refill that costs 10 coins, which the first test spends from the 50
        // that a new profile starts with.
        auto refill = std::make_shared<RechargeableComponentDescription>();
        refill->id = 3;
        refill->refillCosts.costs.push_back(std::make_shared<ResourceCostDescription>(&coins, 10));
        oil.componentDescriptions.push_back(refill);
        auto initial = std::make_shared<InitialItemsDescription>();
        initial->id = 10900;
        // Coins, oil and crate make three records with uids 1 to 3, which is why the next free uid
        // after a reload is 4.
        initial->initialItems.push_back(std::make_shared<ResourceItemReferenceDescription>(&coins, 50));
        initial->initialItems.push_back(std::make_shared<ResourceItemReferenceDescription>(&oil, 1));
        initial->initialItems.push_back(std::make_shared<ItemReferenceDescription>(&crate));
        descriptions.Add(initial);
    }

    std::string SaveFile() const { return folder.File("json_save"); }
    // Returns only the bytes and drops the read's error, so a test that cares whether the file
    // exists has to check that separately.
    std::string ReadText(const std::string& path) const { return engine::Files::ReadAllText(path).bytes; }

    // What the file on disk holds now, read the way the next start reads it.
    HeldByDescription OnDisk() {
        // A new store over the primary file alone, without the backup handling, so a good backup
        // cannot hide a bad primary. The file must exist and decode, as the loaded record is
        // dereferenced unchecked.
        auto fresh = std::make_shared<Halvorn::Serialization::NodeGameDataStore<LocalUserNode>>(
            std::make_shared<Halvorn::IO::LocalDataStorage>(SaveFile()),
            Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault());
        return CountsByDescription(*DataTesting::Await(fresh->LoadGameAsync()));
    }

    // The folder belongs to one test, and two AppStart objects given its path share the same save
    // files, which is how a test plays a restart.
    DataTesting::TemporaryFolder folder;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    Halvorn::RuntimeRoutineManager* routines =
        engine::GameObject::Create("Routines")->AddComponent<Halvorn::RuntimeRoutineManager>();
    TestItemDescriptions descriptions;
    ItemDescription& coins = descriptions.AddStackable(10031, "Coins", 0, true);
    ItemDescription& oil = descriptions.AddStackable(10033, "LampOil", 5, true);
    ItemDescription& crate = descriptions.AddItem(30901, "SupplyCrate");
};

TEST_F(StartUpTest, TheFirstStartWritesANewProfileCommandsReachTheFileAndTheNextStartLoadsIt) {
    {
        // The inner scope destroys the first start completely before the second one opens the same
        // folder, so the second knows only what reached the disk.
        AppStart first(folder.Path().string(), descriptions, routines);
        ASSERT_NE(first.user(), nullptr);
        EXPECT_EQ(first.user()->userId, "OfflineUserId");
        EXPECT_EQ(first.store->writes, 1) << "the new profile is written once";
        EXPECT_TRUE(engine::Files::Exists(SaveFile()));
        EXPECT_FALSE(engine::Files::Exists(folder.File("json_save_rejected"))) << "nothing to keep";

        IValidationService& validation = *first.validation;
        validation.RegisterCommand<AddResourceItemValidationCommand>();
        validation.RegisterCommand<UseResourceItemValidationCommand>();
        validation.RegisterCommand<RefillResourceItemValidationCommand>();
        int succeeded = 0;
        auto ok = [&succeeded] { ++succeeded; };
        auto refused = [] { ADD_FAILURE() << "refused"; };
        // Oil goes from 1 to 0 by the use and then to 5 by the refill. Coins go from 50 to 40 for
        // the refill and to 41 by the last command. The order matters because each step works on
        // the counts that the one before it left.
        validation.GetCommand<UseResourceItemValidationCommand>().Run(oil, ok, refused);
        validation.GetCommand<RefillResourceItemValidationCommand>().Run(oil, ok, refused);
        validation.GetCommand<AddResourceItemValidationCommand>().Run(coins, ok, refused, false);
        EXPECT_EQ(succeeded, 3);
        EXPECT_EQ(first.user()->GetItemCount(oil), 5);
        EXPECT_EQ(first.user()->GetItemCount(coins), 41);
        // The game's user and the record that is saved are separate models of the same items; a
        // command has to change both alike.
        EXPECT_EQ(CountsByDescription(*first.user()), CountsByDescription(*first.offline->localUserNode()));
        // The commands only start the saving. Without this wait the write count and the file would
        // be looked at too early.
        DataTesting::Settle();
        EXPECT_FALSE(first.offline->isFlushing());
        // The profile's own write is 1. The first command starts write 2, and the other two
        // commands ask while that one runs, so they share write 3.
        EXPECT_EQ(first.store->writes, 1 + 2) << "the two requests made during the first write became one";
        EXPECT_EQ(OnDisk(), CountsByDescription(*first.user()));
    }
    AppStart second(folder.Path().string(), descriptions, routines);
    ASSERT_NE(second.user(), nullptr);
    EXPECT_EQ(second.store->writes, 0) << "a loaded profile is not written at start";
    EXPECT_EQ(second.user()->userId, "OfflineUserId");
    EXPECT_EQ(second.user()->GetItemCount(coins), 41);
    EXPECT_EQ(second.user()->GetItemCount(oil), 5);
    // Borrowing an id shows what the pool took from the file: uids 1, 2 and 3 were loaded, so 4 is
    // the first free one.
    EXPECT_EQ(second.offline->uidPool().BorrowId(), 4) << "the three saved uids stay taken";
}

// What a save file holds before a start.
enum class Held { Nothing, Damaged, Unbuildable };

TEST_F(StartUpTest, EverySaveThatMayHoldProgressIsKeptAsideBeforeANewProfileReplacesIt) {
    // A profile from before an item left the balance data: it decodes but cannot be built.
    LocalUserNode old;
    old.userId = "LongTimePlayer";
    auto gone = std::make_shared<ItemNode>();
    // No description in this fixture has the id 39999, so the record is valid JSON but no item can
    // be built from it.
    gone->id = 39999;
    gone->uid = 1;
    old.items.push_back(gone);
    const std::string unbuildable =
        Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault()->Serialize(&old);
    // The text breaks off inside a string, so it already fails to decode, earlier than the
    // unbuildable save does.
    const std::string damaged = "{\"_t\":\"LocalUserNode, GameLo";
    // Call this only for a file that holds something: for Nothing it would return the unbuildable
    // text.
    auto text = [&](Held held) { return held == Held::Damaged ? damaged : unbuildable; };

    // A primary that decodes may have been copied to the backup by the load before it failed to
    // build; whether that copy is kept is left out of that row.
    struct Case {
        const char* name;
        Held primary;
        Held backup;
        bool checkBackup = true;
    } cases[] = {
        {"damaged primary, unbuildable backup", Held::Damaged, Held::Unbuildable},
        {"unbuildable primary, no backup", Held::Unbuildable, Held::Nothing, false},
        {"no primary, damaged backup", Held::Nothing, Held::Damaged},
        {"no primary, unbuildable backup", Held::Nothing, Held::Unbuildable},
        {"damaged primary, damaged backup", Held::Damaged, Held::Damaged},
        {"damaged primary, no backup", Held::Damaged, Held::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each row, so that files kept by one row cannot satisfy the
        // checks of the next.
        DataTesting::TemporaryFolder data;
        const std::string saveFile = data.File("json_save");
        const std::string backupFile = data.File("json_save_backup");
        // Nothing leaves the file absent, which is not the same as an empty file.
        if (c.primary != Held::Nothing) {
            ASSERT_TRUE(engine::Files::ReplaceAtomically(saveFile, text(c.primary)).Ok());
        }
        if (c.backup != Held::Nothing) {
            ASSERT_TRUE(engine::Files::ReplaceAtomically(backupFile, text(c.backup)).Ok());
        }
        // Run after the first start and again after the second, because a later start must neither
        // remove nor replace the kept copies.
        auto expectKept = [&] {
            const struct {
                const char* kept;
                Held held;
                bool check;
            } files[] = {{"json_save_rejected", c.primary, true},
                         {"json_save_backup_rejected", c.backup, c.checkBackup}};
            for (const auto& file : files) {
                SCOPED_TRACE(file.kept);
                if (!file.check)
                    continue;
                // Checks both directions: a file that held something has a copy, and a file that
                // was absent must not have one.
                EXPECT_EQ(engine::Files::Exists(data.File(file.kept)), file.held != Held::Nothing);
                if (file.held != Held::Nothing) {
                    // The copy must match the old file exactly, even when that text cannot be
                    // decoded, since it is there for recovery.
                    EXPECT_EQ(ReadText(data.File(file.kept)), text(file.held));
                }
            }
        };

        engine::LogCapture log;
        {
            AppStart start(data.Path().string(), descriptions, routines);
            ASSERT_NE(start.user(), nullptr) << "the game starts";
            EXPECT_EQ(start.user()->userId, "OfflineUserId");
            // 50 coins is the starting amount, so the user comes from a new profile and not from
            // anything in the old files.
            EXPECT_EQ(start.user()->GetItemCount(coins), 50);
            DataTesting::Settle();
            expectKept();
        }
        // The next start loads the new profile and refreshes the backup from it; the kept copies stay.
        AppStart next(data.Path().string(), descriptions, routines);
        DataTesting::Settle();
        ASSERT_NE(next.user(), nullptr);
        EXPECT_EQ(next.user()->userId, "OfflineUserId");
        // Matters for the rows that began with an unbuildable backup: by now that text must be
        // gone from the backup's place and live on only in the kept copy.
        EXPECT_NE(ReadText(backupFile), unbuildable);
        expectKept();
    }
}

// Every kind of damage a save file can take, with a good backup and without,
// through the real start-up path on real files: what loads, what is kept
// aside, what the player is told, and that no good file is overwritten. The
// good backup holds 70 coins, the primary 80 before its damage; a new profile
// starts with 50.
TEST_F(StartUpTest, WhatEachDamagedSaveLoadsWithAndWithoutABackup) {
    // Builds the smallest profile the rows need, a single coin stack whose count tells later which
    // file was loaded. The optional second item has no description and makes the profile
    // impossible to build.
    auto profile = [](int coinCount, bool withGoneItem) {
        LocalUserNode user;
        user.userId = "Player";
        auto item = std::make_shared<ItemNode>();
        item->id = 10031;
        item->uid = 1;
        auto stack = std::make_shared<StackableComponentNode>();
        // This id and the count are the pieces of text that the edit rows search for in the
        // written file, so changing them here breaks those rows.
        stack->id = 2;
        stack->count = coinCount;
        item->components.push_back(stack);
        user.items.push_back(item);
        if (withGoneItem) {
            auto gone = std::make_shared<ItemNode>();
            gone->id = 39999;  // a description no longer in the balance data
            gone->uid = 2;
            user.items.push_back(gone);
        }
        return user;
    };
    // Replaces the first match only. Finding no match fails the test, because a row whose edit
    // changed nothing would otherwise run on an undamaged save.
    auto replaceIn = [](std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    using Damage = std::function<void(const std::string& file)>;
    auto edit = [&](std::string from, std::string to) -> Damage {
        // Captures the two texts by value because the returned function runs long after the call
        // to edit has ended. A fatal assertion in it leaves only this function, not the whole
        // test.
        return [this, replaceIn, from, to](const std::string& file) {
            const std::string text = ReadText(file);
            ASSERT_TRUE(
                engine::Files::ReplaceAtomically(file, "\xEF\xBB\xBF" + replaceIn(text, from, to)).Ok());
        };
    };
    // The old file is removed first because symlink, mkfifo and mkdir all refuse a path that is
    // already taken. They return 0 on success, which is what the assertion expects.
    auto replaceWith = [](std::function<int(const char*)> make) -> Damage {
        return [=](const std::string& file) {
            std::filesystem::remove(file);
            ASSERT_EQ(make(file.c_str()), 0);
        };
    };
    // What each start must come to: the coins that load with the good
    // backup and without it, whether the save is kept aside, and whether the
    // player is told that progress cannot be saved.
    struct Want {
        int coins;
        bool keptAside;
        bool told;
    };
    // In the first row the changed count of 30 is still valid JSON, yet the row wants 70 or 50 and
    // never 30, so changed content has to be noticed and not just broken syntax. The rows with a
    // link, a FIFO or a folder expect no kept copy, because such a thing holds no progress to
    // keep.
    struct Row {
        const char* damage;
        Damage apply;
        Want withBackup, withoutBackup;
        bool unbuildable = false;  // the primary is written with an item whose description is gone
    } rows[] = {
        {"flipped digit in a count",
         edit("\"count\":80", "\"count\":30"),
         {70, false, false},
         {50, true, false}},
        {"count written as 1e400",
         edit("\"count\":80", "\"count\":1e400"),
         {70, false, false},
         {50, true, false}},
        {"missing field", edit("\"count\":80,", ""), {70, false, false}, {50, true, false}},
        {"wrong id in a component", edit("\"id\":2,", "\"id\":7,"), {70, false, false}, {50, true, false}},
        {"unbuildable item", [](const std::string&) {}, {70, true, false}, {50, true, false}, true},
        {"unbuildable item, json_save_rejected a folder",
         [](const std::string& file) { ASSERT_EQ(::mkdir((file + "_rejected").c_str(), 0700), 0); },
         {70, false, true},
         {50, false, true},
         true},
        {"mode 000",
         [](const std::string& file) { ASSERT_EQ(::chmod(file.c_str(), 0), 0); },
         {80, false, false},
         {80, false, false}},
        {"link to /dev/zero",
         replaceWith([](const char* f) { return ::symlink("/dev/zero", f); }),
         {70, false, false},
         {50, false, false}},
        {"FIFO",
         replaceWith([](const char* f) { return ::mkfifo(f, 0600); }),
         {70, false, false},
         {50, false, false}},
        {"folder in the file's place",
         replaceWith([](const char* f) { return ::mkdir(f, 0700); }),
         {70, false, true},
         {50, false, true}},
    };
    std::printf("| damage | backup | loads | kept aside | player told | good files overwritten |\n");
    for (const Row& row : rows) {
        // Both runs use the same damage, so the difference between their results comes from the
        // backup alone.
        for (const bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(row.damage) + (withBackup ? ", with a backup" : ", no backup"));
            DataTesting::TemporaryFolder data;
            const std::string saveFile = data.File("json_save");
            const std::string backupFile = data.File("json_save_backup");
            const auto serializer = Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
            // Saves through a store for one file only, so writing the primary does not touch the
            // backup. The write is awaited because the store and the record passed to it may go
            // away right after.
            auto write = [&](const std::string& file, const LocalUserNode& user) {
                Halvorn::Serialization::NodeGameDataStore<LocalUserNode> store(
                    std::make_shared<Halvorn::IO::LocalDataStorage>(file), serializer);
                DataTesting::Await(store.SaveGameAsync(&user));
            };
            if (withBackup)
                write(backupFile, profile(70, false));
            // The primary is written as a whole save first and damaged afterwards, so the damage
            // is the only thing wrong with it, apart from the rows that ask for an unbuildable
            // item.
            write(saveFile, profile(80, row.unbuildable));
            // Taken before the start, since the start itself may write to the backup.
            const std::string backupBefore = withBackup ? ReadText(backupFile) : std::string();
            row.apply(saveFile);

            engine::LogCapture log;
            AppStart start(data.Path().string(), descriptions, routines);
            ASSERT_NE(start.user(), nullptr) << "the game starts";
            // A loaded profile is not written by starting alone, so a save place that cannot be
            // written would go unnoticed without this request.
            start.offline->Flush();  // the session's first save
            DataTesting::Settle();
            const Want& want = withBackup ? row.withBackup : row.withoutBackup;
            const int coinCount = start.user()->GetItemCount(coins);
            EXPECT_EQ(coinCount, want.coins);
            // Whichever source was loaded, the built user and the record behind it have to agree;
            // a half-finished fallback would leave them apart.
            EXPECT_EQ(CountsByDescription(*start.user()),
                      CountsByDescription(*start.offline->localUserNode()));
            // 80 coins exist only in the primary, so wanting 80 means that the primary itself is
            // expected to load.
            const bool primaryReadable = want.coins == 80;

            std::string kept;
            // Only regular files count as kept copies. One row puts a folder at the rejected name,
            // and that folder must not pass for a copy.
            for (const char* name : {"json_save_rejected", "json_save_backup_rejected"})
                if (engine::Files::IsRegularFile(data.File(name)))
                    kept += std::string(kept.empty() ? "" : ", ") + name;
            EXPECT_EQ(engine::Files::IsRegularFile(data.File("json_save_rejected")), want.keptAside);

            const std::optional<std::string> told = start.offline->saveProblem();
            EXPECT_EQ(told.has_value(), want.told) << told.value_or("");
            if (told) {
                EXPECT_NE(told->find("Progress cannot be saved"), std::string::npos) << *told;
                // The message has to name a path inside this row's folder, so that the player can
                // tell where the saving fails.
                EXPECT_NE(told->find(data.Path().string()), std::string::npos) << "where: " << *told;
            }
            // A save that could not be kept aside is not written over.
            if (row.unbuildable && !want.keptAside) {
                // The id of the item without a description is still in the file, so neither the
                // start nor the flush wrote over the only copy of that progress.
                EXPECT_NE(ReadText(saveFile).find("39999"), std::string::npos);
            }

            // The good backup is never replaced by anything but the record that loaded from the primary.
            bool overwritten = false;
            // Limited to rows where the primary did not load, since a primary that loads may
            // rightly refresh the backup.
            if (withBackup && !primaryReadable) {
                overwritten = ReadText(backupFile) != backupBefore;
                EXPECT_FALSE(overwritten);
            }
            if (primaryReadable) {
                struct stat info {};
                // The row with mode 000 is the one that gets here. After the flush the file must
                // have mode 0600, so the save restores access for its owner and gives none to
                // others.
                ASSERT_EQ(::stat(saveFile.c_str(), &info), 0);
                EXPECT_EQ(info.st_mode & 0777, 0600u) << "the save is readable again after a save";
            }
            // The printed source is derived from the coin count alone: 80 is the primary, 70 the
            // backup, and any other count is shown as a new profile. The three amounts must
            // therefore stay different.
            std::printf("| %s | %s | %s | %s | %s | %s |\n", row.damage, withBackup ? "good" : "none",
                        coinCount == 80   ? "the save (80)"
                        : coinCount == 70 ? "the backup (70)"
                                          : "a new profile (50)",
                        kept.empty() ? "-" : kept.c_str(), told ? told->c_str() : "-",
                        overwritten ? "yes" : "no");
        }
    }
}

}  // namespace
