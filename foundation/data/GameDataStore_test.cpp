#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "foundation/data/BackupHandlerGameDataStore.h"
#include "foundation/data/IOExceptions.h"
#include "foundation/data/SaveDigest.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/serialization/testing/TestRecords.h"

namespace Halvorn::Serialization {
namespace {

using namespace SerializationTesting;
using DataTesting::Await;
using DataTesting::Settle;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class GameDataStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestRecords();
        engine::MainThreadQueue::Clear();
        store = CreateSaveGameStore<TestUserNode>(folder.Path().string(), serializer);
    }

    std::string Primary() const { return folder.File("json_save"); }
    std::string Backup() const { return folder.File("json_save_backup"); }

    void Save(const TestUserNode& user) { Await(store->SaveGameAsync(&user)); }
    // A load whose record the game could build, as start-up confirms it.
    std::shared_ptr<TestUserNode> Load() {
        auto user = Await(store->LoadGameAsync());
        store->ConfirmLoadedRecord();
        Settle();  // let the background backup copy finish
        return user;
    }
    // The player at level 5 saved and loaded (which makes the backup), then at level 6 saved
    // again without a load: answers the backup's bytes, which still hold level 5.
    std::string BackupOfLevelFiveThenPrimaryOfLevelSix(TestUserNode& user) {
        user.level = 5;
        Save(user);
        Load();
        std::string backupBytes = ReadBytes(Backup());
        user.level = 6;
        Save(user);
        return backupBytes;
    }

    DataTesting::TemporaryFolder folder;
    std::shared_ptr<Json::JsonNodeSerializer> serializer = Json::JsonNodeSerializer::CreateDefault();
    std::shared_ptr<BackupHandlerGameDataStore<TestUserNode>> store;
};

TEST_F(GameDataStoreTest, SavedRecordTreeLoadsBackEqualFromAPrintableAsciiFileWithAByteOrderMark) {
    const auto user = MakeSampleUser();
    Save(*user);
    const std::string bytes = ReadBytes(Primary());
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    for (std::size_t i = 3; i < bytes.size(); ++i) {
        ASSERT_TRUE(bytes[i] >= 32 && bytes[i] <= 126) << "byte " << i << " is not printable ASCII";
    }
    EXPECT_EQ(bytes.substr(3), serializer->Serialize(user.get()));
    EXPECT_FALSE(engine::Files::Exists(Backup()));  // saves write the primary only

    const auto back = Load();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SameUser(*user, *back));
    // A good load rewrites the backup from the loaded record.
    EXPECT_EQ(ReadBytes(Backup()), bytes);
}

TEST_F(GameDataStoreTest, AShorterSaveOverALongerOneLeavesExactlyTheNewBytes) {
    Save(*MakeLargeUser(200));
    auto small = MakeSampleUser();
    small->items.clear();
    Save(*small);
    EXPECT_EQ(ReadBytes(Primary()), "\xEF\xBB\xBF" + serializer->Serialize(small.get()));
}

TEST_F(GameDataStoreTest, DamagedOrMissingPrimaryLoadsTheBackupAndWritesNothing) {
    auto good = MakeSampleUser();
    good->level = 41;
    const std::string backupBytes = "\xEF\xBB\xBF" + serializer->Serialize(good.get());
    const struct {
        const char* name;
        std::optional<std::string> primary;  // nullopt: no primary file
    } cases[] = {
        {"missing", std::nullopt},
        {"zero bytes", std::string()},
        {"zeroed bytes", std::string(500, '\0')},
        {"only the byte-order mark", std::string("\xEF\xBB\xBF")},
        {"cut off", backupBytes.substr(0, backupBytes.size() / 2)},
        {"not JSON", std::string("\xEF\xBB\xBFgarbage")},
        {"tag naming no class", std::string("{\"_t\":\"NoSuchNode, GameLogic\"}")},
        {"tag naming an abstract class", std::string("{\"_t\":\"TestAbstractNode, GameLogic\"}")},
        {"tag naming a class that does not fit", std::string("{\"_t\":\"TestSettingsNode, GameLogic\"}")},
        {"a field that does not fit", std::string("{\"level\":\"many\"}")},
        {"null root", std::string("null")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Primary());
        if (c.primary)
            WriteBytes(Primary(), *c.primary);
        WriteBytes(Backup(), backupBytes);

        const auto loaded = Load();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->level, 41);
        EXPECT_EQ(ReadBytes(Backup()), backupBytes);  // no copy in either direction
        if (c.primary) {
            EXPECT_EQ(ReadBytes(Primary()), *c.primary);
        } else {
            EXPECT_FALSE(engine::Files::Exists(Primary()));
        }
    }
}

// A save whose file lost its permissions must be readable again after the
// next save, or a player who is not the super-user could never load it.
TEST_F(GameDataStoreTest, ASaveReplacesTheFileWithTheOwnerOnlyModeWhateverTheOldOne) {
    for (const mode_t old : {0000, 0644, 0666}) {
        SCOPED_TRACE(old);
        Save(*MakeSampleUser());
        ASSERT_EQ(::chmod(Primary().c_str(), old), 0);
        Save(*MakeSampleUser());
        struct stat info {};
        ASSERT_EQ(::stat(Primary().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

// A save that still decodes after damage on disk is told from a good one by
// its digest, so the backup is loaded and neither file is written.
TEST_F(GameDataStoreTest, ASaveThatDoesNotMatchItsDigestIsDamaged) {
    auto good = MakeSampleUser();
    good->level = 41;
    Save(*good);
    Load();  // the backup now holds level 41
    const std::string backupBytes = ReadBytes(Backup());
    good->level = 42;
    Save(*good);
    const std::string saved = ReadBytes(Primary());
    const auto at = saved.find("\"level\":42");
    ASSERT_NE(at, std::string::npos);
    std::string flipped = saved;
    flipped[at + 9] = '7';  // level 47: still a well-formed save
    WriteBytes(Primary(), flipped);

    const auto loaded = Load();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->level, 41) << "the backup";
    EXPECT_EQ(ReadBytes(Primary()), flipped);
    EXPECT_EQ(ReadBytes(Backup()), backupBytes);

    // Without its digest file a save reads as before (saves from older builds).
    std::filesystem::remove(Primary() + ".digest");
    EXPECT_EQ(Load()->level, 47);
}

// Only a record the game could build refreshes the backup: a load that is
// never confirmed (the live model failed) leaves the backup as it was, and the
// fallback it asks for is the backup.
TEST_F(GameDataStoreTest, TheBackupIsRefreshedOnlyFromAConfirmedRecord) {
    auto user = MakeSampleUser();
    const std::string backupBytes = BackupOfLevelFiveThenPrimaryOfLevelSix(*user);

    auto loaded = Await(store->LoadGameAsync());
    Settle();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->level, 6);
    EXPECT_EQ(ReadBytes(Backup()), backupBytes) << "not confirmed: not copied";
    const auto fallback = Await(store->LoadFallbackAsync());
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->level, 5);
    store->ConfirmLoadedRecord();  // the backup's own record: nothing to copy
    Settle();
    EXPECT_EQ(ReadBytes(Backup()), backupBytes);
    EXPECT_EQ(Await(store->LoadFallbackAsync()), nullptr) << "nothing after the backup";
}

TEST_F(GameDataStoreTest, TheBackupIsTheTextThePrimaryWasReadFromNotASecondSerialization) {
    // Text the game would never write itself: blanks, another key order, a field no record has.
    const std::string text =
        "{ \"level\" : 12, \"_t\":\"TestUserNode, GameLogic\", \"future\": [1, 2.50],\n"
        "  \"friendCode\":\"abc\" }";
    WriteBytes(Primary(), "\xEF\xBB\xBF" + text);
    const auto loaded = Load();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->level, 12);
    EXPECT_EQ(ReadBytes(Backup()), "\xEF\xBB\xBF" + text);
    EXPECT_EQ(store->TakeLoadedText(), nullptr) << "the handler does not hand its texts on";

    // Loading the backup (the primary gone) keeps nothing to copy, and copies nothing.
    std::filesystem::remove(Primary());
    WriteBytes(Backup(), "\xEF\xBB\xBF" + text);
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(ReadBytes(Backup()), "\xEF\xBB\xBF" + text);
    EXPECT_FALSE(std::filesystem::exists(Primary()));
}

// The text is not held until the load is confirmed: the copy reads the
// primary again. When it holds other bytes by then (a save came between the
// load and its confirmation), nothing is copied and the failure is logged.
TEST_F(GameDataStoreTest, AConfirmedLoadCopiesNothingWhenThePrimaryChangedSinceItWasRead) {
    auto user = MakeSampleUser();
    const std::string backupBytes = BackupOfLevelFiveThenPrimaryOfLevelSix(*user);
    const auto loaded = Await(store->LoadGameAsync());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->level, 6);
    user->level = 7;
    Save(*user);

    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    store->ConfirmLoadedRecord();
    Settle();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(ReadBytes(Backup()), backupBytes) << "neither the loaded save nor the newer one";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not write the backup of the save"));
    EXPECT_EQ(Load()->level, 7);
}

// The names of the backup's temporary files left in the folder.
std::vector<std::string> TemporariesOfTheBackup(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".json_save_backup.tmp-", 0) == 0)
            names.push_back(name);
    }
    return names;
}

// The copy is made a piece at a time, and what it writes is what a copy from
// the whole text writes: the byte-order mark and the text the load decoded,
// for a save of the game's own and for texts written by hand in other forms.
TEST_F(GameDataStoreTest, TheBackupCopyOfASaveOfManyPiecesIsTheLoadedTextByteForByte) {
    Save(*MakeLargeUser(6000));
    const std::string saved = ReadBytes(Primary());
    ASSERT_GT(saved.size(), 3 * engine::Files::kReadPieceBytes);
    // A string of letters that cross the edges of the pieces, and a byte that is not UTF-8.
    std::string letters;
    while (letters.size() < 3 * engine::Files::kReadPieceBytes)
        letters += "\xC3\xA9t\xE2\x82\xAC \xF0\x9F\x8E\xB2 ";
    const std::string record =
        "{\"_t\":\"TestUserNode, GameLogic\",\"level\":3,\"friendCode\":\"" + letters + "\"}";
    std::string utf16 = "\xFF\xFE";
    for (const char c : record.substr(0, 60) + "\"}") utf16 += std::string{c, '\0'};
    const struct {
        const char* name;
        std::string primary;
    } cases[] = {
        {"the game's save", saved},
        {"without a byte-order mark", record},
        {"letters of several bytes", "\xEF\xBB\xBF" + record},
        {"a damaged letter", "\xEF\xBB\xBF" + record.substr(0, record.size() - 70000) + "\xE2\x82" +
                                 record.substr(record.size() - 70000)},
        {"UTF-16", utf16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Primary(), c.primary);
        std::filesystem::remove(Primary() + ".digest");
        WriteBytes(Backup(), "stale");
        const auto loaded = Load();
        ASSERT_NE(loaded, nullptr);
        const std::string backup = ReadBytes(Backup());
        EXPECT_EQ(backup, "\xEF\xBB\xBF" + engine::DecodeText(c.primary));
        EXPECT_TRUE(TemporariesOfTheBackup(folder.Path()).empty());
        // The backup carries its digest and loads on its own as the same record.
        std::filesystem::remove(Primary());
        const auto fromBackup = Load();
        ASSERT_NE(fromBackup, nullptr);
        EXPECT_EQ(fromBackup->level, loaded->level);
        EXPECT_EQ(fromBackup->friendCode, loaded->friendCode);
        EXPECT_NE(ReadBytes(Backup() + ".digest").find(IO::SaveDigest::DigestOf(backup)), std::string::npos);
    }
}

// Whatever another program did to the primary between the load and its
// confirmation, the copy notices once it has read it all: the backup and its
// digest stay as they were, no temporary file is left, and the failure is logged.
TEST_F(GameDataStoreTest, ABackupCopyFromAPrimaryChangedOnDiskLeavesTheBackupAsItWas) {
    auto user = MakeLargeUser(6000);
    const struct {
        const char* name;
        std::function<void(const std::string& path, const std::string& bytes)> change;
    } cases[] = {
        {"other bytes of the same length at the end",
         [](const std::string& path, std::string bytes) {
             bytes[bytes.size() - 2] = bytes[bytes.size() - 2] == ']' ? ' ' : ']';
             WriteBytes(path, bytes);
         }},
        {"shorter", [](const std::string& path,
                       const std::string& bytes) { WriteBytes(path, bytes.substr(0, bytes.size() - 1)); }},
        {"longer", [](const std::string& path, const std::string& bytes) { WriteBytes(path, bytes + " "); }},
        {"removed", [](const std::string& path, const std::string&) { std::filesystem::remove(path); }},
        {"a folder in its place",
         [](const std::string& path, const std::string&) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Primary());
        const std::string backupBytes = BackupOfLevelFiveThenPrimaryOfLevelSix(*user);
        const std::string backupDigest = ReadBytes(Backup() + ".digest");
        const auto loaded = Await(store->LoadGameAsync());
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->level, 6);
        c.change(Primary(), ReadBytes(Primary()));

        engine::Log::SetConsoleEnabled(false);
        engine::LogCapture log;
        store->ConfirmLoadedRecord();
        Settle();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(ReadBytes(Backup()), backupBytes);
        EXPECT_EQ(ReadBytes(Backup() + ".digest"), backupDigest);
        EXPECT_TRUE(TemporariesOfTheBackup(folder.Path()).empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not write the backup of the save"));
    }
}

TEST_F(GameDataStoreTest, DeletedPrimaryLoadsTheBackupAndTheNextSaveRecreatesIt) {
    auto user = MakeSampleUser();
    Save(*user);
    Load();  // makes the backup
    std::filesystem::remove(Primary());

    auto loaded = Load();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(SameUser(*user, *loaded));
    loaded->level = 99;
    Save(*loaded);
    EXPECT_EQ(Load()->level, 99);
}

TEST_F(GameDataStoreTest, LoadingTwiceRewritesTheBackupWithTheSameContent) {
    Save(*MakeSampleUser());
    Load();
    const std::string first = ReadBytes(Backup());
    WriteBytes(Backup(), "stale");
    Load();
    EXPECT_EQ(ReadBytes(Backup()), first);
}

TEST_F(GameDataStoreTest, WhenBothFilesAreUnusableTheLoadFailsWithTheBackupsError) {
    // A fresh install: nothing there.
    EXPECT_THROW(Await(store->LoadGameAsync()), IO::FileNotFoundException);

    WriteBytes(Primary(), "{");
    WriteBytes(Backup(), "");
    try {
        Await(store->LoadGameAsync());
        FAIL() << "two damaged files must fail the load";
    } catch (const Halvorn::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), Json::JsonNodeSerializer::kNoData);
    }

    EXPECT_THROW(Await(store->LoadGameAsync()), Halvorn::InvalidOperationException);
}

// A root whose tag names an abstract class reads as no record: a damaged save, never a good one.
TEST_F(GameDataStoreTest, ARootThatReadsAsNothingIsDamaged) {
    auto nodes = CreateSaveGameStore<INode>(folder.Path().string(), serializer);
    WriteBytes(Primary(), "{\"_t\":\"TestAbstractNode, GameLogic\"}");
    WriteBytes(Backup(), "{\"_t\":\"TestAbstractNode, GameLogic\"}");
    try {
        Await(nodes->LoadGameAsync());
        FAIL() << "a save that holds no record must fail the load";
    } catch (const Halvorn::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), NodeGameDataStore<INode>::kNoRecord);
    }

    WriteBytes(Backup(), "{\"_t\":\"TestSettingsNode, GameLogic\",\"music\":true}");
    const auto loaded = Await(nodes->LoadGameAsync());
    Settle();
    ASSERT_NE(dynamic_cast<TestSettingsNode*>(loaded.get()), nullptr);
    // The null primary was not copied over the backup, nor the backup over the primary.
    EXPECT_EQ(ReadBytes(Primary()), "{\"_t\":\"TestAbstractNode, GameLogic\"}");
    EXPECT_EQ(ReadBytes(Backup()), "{\"_t\":\"TestSettingsNode, GameLogic\",\"music\":true}");
}

TEST_F(GameDataStoreTest, ASaveThatCannotBeSerializedFailsAtTheCallAndTouchesNoFile) {
    Save(*MakeSampleUser());
    const std::string before = ReadBytes(Primary());
    auto broken = MakeSampleUser();
    broken->items.push_back(nullptr);
    EXPECT_THROW(store->SaveGameAsync(broken.get()), Halvorn::InvalidOperationException);
    EXPECT_THROW(store->SaveGameAsync(nullptr), Halvorn::ArgumentNullException);
    Settle();
    EXPECT_EQ(ReadBytes(Primary()), before);
}

TEST_F(GameDataStoreTest, UnwritableFolderReportsTheErrorAndKeepsTheOldFile) {
    Save(*MakeSampleUser());
    const std::string before = ReadBytes(Primary());

    // An immutable folder refuses new files even to the super-user; without
    // that privilege, taking away the write permission does the same.
    const int fd = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    bool immutable = false;
    if (::geteuid() == 0) {
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            int locked = flags | FS_IMMUTABLE_FL;
            immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &locked) == 0;
        }
        if (!immutable) {
            ::close(fd);
            GTEST_SKIP() << "cannot make a folder unwritable for the super-user here";
        }
    } else {
        ::chmod(folder.Path().c_str(), 0555);
    }

    auto changed = MakeSampleUser();
    changed->level = 77;
    bool failedWithIo = false;
    std::string message;
    try {
        Await(store->SaveGameAsync(changed.get()));
    } catch (const IO::IOException& e) {
        failedWithIo = true;
        message = e.what();
    }

    if (immutable) {
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    } else {
        ::chmod(folder.Path().c_str(), 0755);
    }
    ::close(fd);

    EXPECT_TRUE(failedWithIo);
    EXPECT_NE(message.find("json_save"), std::string::npos) << message;
    EXPECT_EQ(ReadBytes(Primary()), before);
}

TEST_F(GameDataStoreTest, AFailedBackupCopyIsLoggedAndTheLoadStillSucceeds) {
    Save(*MakeSampleUser());
    std::filesystem::create_directory(Backup());  // a folder where the backup file belongs
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    const auto loaded = Load();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_NE(loaded, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not write the backup of the save"));
}

// A store whose load fails with the given error, or answers a record; it counts its loads.
class ScriptedStore : public IGameDataStore<TestUserNode> {
  public:
    std::exception_ptr loadError;
    int loads = 0;
    engine::Task<std::shared_ptr<TestUserNode>> LoadGameAsync(CancellationToken = {}) override {
        ++loads;
        if (loadError)
            std::rethrow_exception(loadError);
        co_return std::make_shared<TestUserNode>();
    }
    engine::Task<void> SaveGameAsync(const TestUserNode*, CancellationToken = {}) override {
        return engine::Task<void>::CompletedTask();
    }
};

TEST_F(GameDataStoreTest, OnlyDamageOfThePrimaryFallsBackToTheBackup) {
    struct {
        const char* name;
        std::exception_ptr error;
        int backupLoads;
    } cases[] = {
        {"input/output failure", std::make_exception_ptr(IO::IOException("unreadable")), 1},
        {"damaged text", std::make_exception_ptr(InvalidOperationException("damaged")), 1},
        {"out of memory", std::make_exception_ptr(std::bad_alloc()), 0},
        {"a programming error", std::make_exception_ptr(std::logic_error("bug")), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto primary = std::make_shared<ScriptedStore>();
        auto backup = std::make_shared<ScriptedStore>();
        primary->loadError = c.error;
        BackupHandlerGameDataStore<TestUserNode> handler(primary, backup);
        engine::Task<std::shared_ptr<TestUserNode>> load = handler.LoadGameAsync();
        Settle();
        ASSERT_TRUE(load.IsCompleted());
        EXPECT_EQ(backup->loads, c.backupLoads);
        EXPECT_EQ(load.IsFaulted(), c.backupLoads == 0) << "any other failure reaches the caller";
    }
}

}  // namespace
}  // namespace Halvorn::Serialization
