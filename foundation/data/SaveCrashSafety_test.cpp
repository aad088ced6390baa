// A child process saves in a loop and is killed at random moments; the save
// on disk must always be the last or the one before, never damaged, never
// missing. The same for the backup, killed while a confirmed load copies the
// primary to it. And a save that hits a full disk must leave the old file whole.

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "foundation/data/BackupHandlerGameDataStore.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/serialization/testing/TestRecords.h"

extern char** environ;

namespace Halvorn::Serialization {
namespace {

using namespace SerializationTesting;
using DataTesting::Await;

std::string HelperPath() {
    if (const char* path = std::getenv("OSTREL_SAVE_CRASH_HELPER"))
        return path;
#ifdef OSTREL_BINARY_DIR
    return std::string(OSTREL_BINARY_DIR) + "/tools/save_crash_helper";
#else
    return "save_crash_helper";
#endif
}

// A running helper whose standard output the test reads.
class Child {
  public:
    explicit Child(const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<char*> argv;
        const std::string path = HelperPath();
        argv.push_back(const_cast<char*>(path.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0)
            Kill();
        if (out_ >= 0)
            ::close(out_);
    }

    bool Started() const { return pid_ > 0; }
    void Kill() {
        ::kill(pid_, SIGKILL);
        Wait();
    }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    // Blocks until the child has printed a line (or ended); returns it.
    std::string ReadLine() {
        std::string line;
        char c;
        while (::read(out_, &c, 1) == 1) {
            if (c == '\n')
                break;
            line.push_back(c);
        }
        return line;
    }
    // Everything the child printed (call after it has ended).
    std::string Output() {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(out_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// The level of the last "saved N" line, or `fallback` when there is none.
int LastReported(const std::string& output, int fallback) {
    std::istringstream lines(output);
    std::string word;
    int level = 0;
    int last = fallback;
    while (lines >> word >> level) {
        if (word == "saved")
            last = level;
    }
    return last;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Waits (up to two seconds) until a file whose name starts with `prefix` is created in the watched folder.
bool WaitForCreation(int inotify, const std::string& prefix) {
    alignas(inotify_event) char buffer[4096];
    for (int waits = 0; waits < 200; ++waits) {
        pollfd ready{inotify, POLLIN, 0};
        if (::poll(&ready, 1, 10) <= 0)
            continue;
        const ssize_t n = ::read(inotify, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && std::string(event->name).rfind(prefix, 0) == 0)
                return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

class SaveCrashSafetyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestRecords();
        if (::access(HelperPath().c_str(), X_OK) != 0) {
            GTEST_FAIL() << "the helper " << HelperPath() << " is not built";
        }
    }

    DataTesting::TemporaryFolder folder;
    std::shared_ptr<Json::JsonNodeSerializer> serializer = Json::JsonNodeSerializer::CreateDefault();
};

// The temporary files of a replacement left in the folder (their names start with `prefix`).
std::vector<std::filesystem::path> TemporariesOf(const std::filesystem::path& folder,
                                                 const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path());
    return found;
}

// Removes them; true when there was one.
bool RemoveTemporariesOf(const std::filesystem::path& folder, const std::string& prefix) {
    const std::vector<std::filesystem::path> found = TemporariesOf(folder, prefix);
    for (const auto& file : found) std::filesystem::remove(file);
    return !found.empty();
}

bool HasTemporaryOfThePrimary(const std::filesystem::path& folder) {
    return !TemporariesOf(folder, ".json_save.tmp-").empty();
}

TEST_F(SaveCrashSafetyTest, KilledWhileSavingTheSaveIsTheLastOrThePreviousOne) {
    const std::string path = folder.Path().string();
    auto store = CreateSaveGameStore<TestUserNode>(path, serializer);
    // The primary alone, to see that it is never damaged (the backup must not be needed).
    NodeGameDataStore<TestUserNode> primary(std::make_shared<IO::LocalDataStorage>(path + "/json_save"),
                                            serializer);
    auto first = MakeSampleUser();
    first->level = 0;
    Await(store->SaveGameAsync(first.get()));

    std::mt19937 random(20261226);
    // The kills come at random moments of three kinds: while the child starts
    // up and loads; anywhere in its saving loop;
    // and just after it has begun writing a save's temporary file.
    std::uniform_int_distribution<int> inLoop(0, 15000);
    std::uniform_int_distribution<int> inWrite(0, 150);
    const int inotify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(inotify, 0);
    ::inotify_add_watch(inotify, path.c_str(), IN_CREATE);
    int reported = 0;
    int killedWhileWriting = 0;
    for (int round = 0; round < 45; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Forget what earlier rounds created.
        for (char drain[4096]; ::read(inotify, drain, sizeof drain) > 0;) {
        }
        Child child({"loop", path, std::to_string(reported)});
        ASSERT_TRUE(child.Started());
        std::string firstLine;
        switch (round % 3) {
            case 0:
                break;
            case 1:
                firstLine = child.ReadLine();
                std::this_thread::sleep_for(std::chrono::microseconds(inLoop(random)));
                break;
            case 2:
                WaitForCreation(inotify, ".json_save.tmp-");
                std::this_thread::sleep_for(std::chrono::microseconds(inWrite(random)));
                break;
        }
        child.Kill();
        reported = LastReported(firstLine + "\n" + child.Output(), reported);
        // Counted now: the next good save of the primary sweeps such leftovers away.
        if (HasTemporaryOfThePrimary(folder.Path()))
            ++killedWhileWriting;

        std::shared_ptr<TestUserNode> onDisk;
        ASSERT_NO_THROW(onDisk = Await(primary.LoadGameAsync()));
        ASSERT_NE(onDisk, nullptr);
        // The last reported save, or the next one if it reached the disk before it was reported.
        EXPECT_TRUE(onDisk->level == reported || onDisk->level == reported + 1)
            << "on disk " << onDisk->level << ", last reported " << reported;
        // The whole record, not only its level: a torn write could still parse.
        if (onDisk->level > 0) {
            EXPECT_TRUE(SameUser(*onDisk, *MakeUserForLevel(onDisk->level)));
        }
        const auto loaded = Await(store->LoadGameAsync());
        DataTesting::Settle();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->level, onDisk->level);
        reported = onDisk->level;
    }

    // Proof that kills hit the writes: each kill that fell between creating the
    // temporary file and renaming it over the save left that file behind.
    EXPECT_GE(killedWhileWriting, 5);
    ::close(inotify);
}

// The copy streams the primary into the backup's temporary file; killed at
// any moment of it, the backup is the old one or the new one, whole, and loads
// on its own (its digest file lists the one it holds).
TEST_F(SaveCrashSafetyTest, KilledWhileCopyingTheBackupItIsTheOldOrTheNewOneWhole) {
    const std::string path = folder.Path().string();
    const std::string backupFile = path + "/json_save_backup";
    NodeGameDataStore<TestUserNode> primary(std::make_shared<IO::LocalDataStorage>(path + "/json_save"),
                                            serializer);
    NodeGameDataStore<TestUserNode> backup(std::make_shared<IO::LocalDataStorage>(backupFile), serializer);
    // Many pieces long, so that the copy takes a while.
    auto user = MakeLargeUser(8000);
    user->level = 0;
    Await(backup.SaveGameAsync(user.get()));

    std::mt19937 random(20261227);
    // How long a copy takes here (from its temporary file to the child's
    // report), measured by the first round, which is not killed before it ends.
    std::chrono::microseconds copyTime{0};
    const int inotify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(inotify, 0);
    ::inotify_add_watch(inotify, path.c_str(), IN_CREATE);
    int backupLevel = 0;
    int killedWhileCopying = 0;
    int copied = 0;
    for (int round = 1; round <= 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        user->level = round;
        Await(primary.SaveGameAsync(user.get()));
        const std::string oldBackup = ReadBytes(backupFile);
        const std::string newBackup = ReadBytes(path + "/json_save");
        for (char drain[4096]; ::read(inotify, drain, sizeof drain) > 0;) {
        }
        Child child({"copy", path});
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(WaitForCreation(inotify, ".json_save_backup.tmp-"));
        if (round == 1) {
            const auto start = std::chrono::steady_clock::now();
            ASSERT_EQ(child.ReadLine(), "copied");
            copyTime = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - start);
        } else {
            std::uniform_int_distribution<long> inCopy(0, 2 * copyTime.count());
            std::this_thread::sleep_for(std::chrono::microseconds(inCopy(random)));
        }
        child.Kill();
        if (RemoveTemporariesOf(folder.Path(), ".json_save_backup.tmp-"))
            ++killedWhileCopying;

        const std::string onDisk = ReadBytes(backupFile);
        ASSERT_TRUE(onDisk == oldBackup || onDisk == newBackup)
            << "a torn backup of " << onDisk.size() << " bytes";
        if (onDisk == newBackup) {
            ++copied;
            backupLevel = round;
        }
        std::shared_ptr<TestUserNode> loaded;
        ASSERT_NO_THROW(loaded = Await(backup.LoadGameAsync()));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->level, backupLevel);
    }
    // Proof that kills hit the copy, and that some copies besides the first got through.
    EXPECT_GE(killedWhileCopying, 5);
    EXPECT_GE(copied, 2);
    ::close(inotify);
}

TEST_F(SaveCrashSafetyTest, AFullDiskReportsTheErrorAndKeepsTheOldFile) {
    const std::string path = folder.Path().string();
    auto store = CreateSaveGameStore<TestUserNode>(path, serializer);
    auto old = MakeSampleUser();
    Await(store->SaveGameAsync(old.get()));
    const std::string before = ReadBytes(path + "/json_save");

    // Files may grow to 4 KB in the child, and the new save is far larger.
    Child child({"limited", path, "4096"});
    ASSERT_TRUE(child.Started());
    const int status = child.Wait();
    const std::string output = child.Output();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(output.rfind("io-error ", 0), 0u) << output;
    EXPECT_NE(output.find("json_save"), std::string::npos) << output;

    EXPECT_EQ(ReadBytes(path + "/json_save"), before);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"json_save", "json_save.digest"}))
        << "a failed write leaves no temporary file";
    // The digest was written first and lists the old save too, which still loads.
    NodeGameDataStore<TestUserNode> primary(std::make_shared<IO::LocalDataStorage>(path + "/json_save"),
                                            serializer);
    std::shared_ptr<TestUserNode> onDisk;
    ASSERT_NO_THROW(onDisk = Await(primary.LoadGameAsync()));
    ASSERT_NE(onDisk, nullptr);
    EXPECT_TRUE(SameUser(*onDisk, *old));
}

}  // namespace
}  // namespace Halvorn::Serialization
