/*
 * Exercises file reads, atomic replacement, sharing, text decoding and the data folder against a
 * real file system under /tmp. The fixture makes a fresh folder, points DataFolder at it and
 * silences the log console, and its helpers check for success themselves. Failures that need a
 * changed user or a file-size limit run in a forked child, which reports an error kind as its exit
 * code. Async tests first wait for the worker and then drain the main thread's queue, because the
 * callbacks run inside that drain. The DataFolder test has no fixture; it changes the process
 * environment and puts it back at its end.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/log/Log.h"
#include "engine/runtime/MainThreadQueue.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, used as the data folder.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/ostrel-files-XXXXXX";
        // mkdtemp writes the generated name over the X characters in place, so the pattern has to
        // be a writable array, and root_ can only be taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // DeleteFolder accepts only folders inside the data folder, so the recursive delete test
        // depends on this setting.
        DataFolder::SetPath(root_);
        MainThreadQueue::Clear();
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Log::SetConsoleEnabled(true);
        // The worker must be idle before the queue is cleared: a job finishing after the clear
        // would leave its callback for the next test's drain, where the locals it captured by
        // reference no longer exist.
        FileWorker::WaitIdle();
        MainThreadQueue::Clear();
        DataFolder::SetPath({});
        ::chmod(root_.c_str(), 0700);
        // With an error code, a failed clean-up does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Prepares files through the operation under test. A failed ASSERT here leaves only this
    // helper, so the calling test goes on with the failure recorded.
    void Write(const fs::path& path, const std::string& bytes) {
        ASSERT_TRUE(Files::ReplaceAtomically(path, bytes).Ok());
    }
    // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value;
    // after a failure the caller still gets whatever bytes came back.
    std::string Read(const fs::path& path) {
        FileReadResult result = Files::ReadAll(path);
        EXPECT_TRUE(result.Ok()) << result.error.message;
        return result.bytes;
    }
    std::vector<std::string> Entries(const fs::path& folder) {
        std::vector<std::string> names;
        EXPECT_TRUE(Files::List(folder, names).Ok());
        return names;
    }
    // Keeps only the nine permission bits: a regular file's st_mode of 0100600 becomes 0600. stat
    // follows links, so a link gives its target's mode.
    static mode_t Mode(const fs::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 0777;
    }

    // Runs `body` in a child process (to drop root or limit file sizes there)
    // and returns the FileErrorKind it reports as its exit code.
    static int InChild(const std::function<int()>& body) {
        // The child leaves through _exit, so it runs neither the exit handlers nor the rest of the
        // test run that it inherited from the parent. A gtest failure recorded in the child would
        // not reach the parent, which is why the body must put its verdict into the exit code.
        // That code carries eight bits, so results have to lie within 0 to 255.
        const pid_t pid = fork();
        if (pid == 0)
            _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal gives -1, which no exit code can equal, so it is not mistaken
        // for an error kind.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root_;
};

TEST_F(FilesTest, ReplaceLeavesExactlyTheNewBytes) {
    struct Row {
        const char* name;
        std::string before;
        std::string after;
    };
    // The binary row passes its length because the first byte is NUL; without the 5 the string
    // would end up empty. The three bytes after it are a UTF-8 byte-order mark, which a raw read
    // has to keep. The 70000-byte row is larger than one read piece of 65536 bytes.
    const Row rows[] = {
        {"shorter replaces longer", std::string(10000, 'x'), "short"},
        {"longer replaces shorter", "ab", std::string(70000, 'y')},
        {"empty replaces something", "something", ""},
        {"binary bytes", "old", std::string("\0\xEF\xBB\xBF\xFF", 5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path file = root_ / "json_save";
        // The rows share one file name, so leftover bytes of a longer old version would show up in
        // the comparison below.
        Write(file, row.before);
        Write(file, row.after);
        EXPECT_EQ(Read(file), row.after);
        EXPECT_EQ(Entries(root_), std::vector<std::string>{"json_save"})
            << "no temporary file is left behind";
    }
}

TEST_F(FilesTest, AGoodReplaceRemovesTemporariesLeftByAKilledWrite) {
    // A killed process cannot remove its own temporary file, so the next successful replacement of
    // the same file does it. The two names that must go consist of a dot, the file's name, ".tmp-"
    // and twelve hex digits.
    const fs::path file = root_ / "json_save";
    Write(file, "old");
    for (const char* name : {".json_save.tmp-0123456789ab", ".json_save.tmp-ffffffffffff"})
        Write(root_ / name, "cut off");
    // Look-alikes that are not ours, and a link, stay.
    Write(root_ / ".json_save.tmp-short", "other");
    // The suffix is well formed but the front names a different file. Matching on the suffix alone
    // would delete a temporary that may belong to a write in progress elsewhere.
    Write(root_ / ".json_save_backup.tmp-0123456789ab", "other file's");
    fs::create_symlink(root_ / "json_save", root_ / ".json_save.tmp-aaaaaaaaaaaa");

    Write(file, "new");
    EXPECT_EQ(Read(file), "new");
    std::vector<std::string> names = Entries(root_);
    std::sort(names.begin(), names.end());
    // In byte order '.' (0x2E) comes before '_' (0x5F), so both ".json_save.tmp-" names precede
    // the backup's, and "json_save" comes last.
    EXPECT_EQ(names, (std::vector<std::string>{".json_save.tmp-aaaaaaaaaaaa", ".json_save.tmp-short",
                                               ".json_save_backup.tmp-0123456789ab", "json_save"}));
}

TEST_F(FilesTest, OwnerOnlyAndKeptPermissions) {
    const fs::path secret = root_ / "prefs";
    ASSERT_TRUE(Files::ReplaceAtomically(secret, "a", FilePermissions::OwnerOnly).Ok());
    EXPECT_EQ(Mode(secret), 0600u);
    ::chmod(secret.c_str(), 0644);
    // The file was just widened to 0644, so keeping the old mode, as a default replacement does,
    // would fail here.
    ASSERT_TRUE(Files::ReplaceAtomically(secret, "b", FilePermissions::OwnerOnly).Ok());
    EXPECT_EQ(Mode(secret), 0600u) << "owner-only narrows an existing file too";

    const fs::path shared = root_ / "shared";
    Write(shared, "a");
    ::chmod(shared.c_str(), 0640);
    // The rename puts a new file in place of the old one, so the old mode survives only if it is
    // carried over. 0640 was picked apart from 0644, which a new file gets under the common umask
    // of 022.
    Write(shared, "b");
    EXPECT_EQ(Mode(shared), 0640u) << "a replaced file keeps its permissions";

    ASSERT_TRUE(Files::CreateFolders(root_ / "a" / "b", FilePermissions::OwnerOnly).Ok());
    // Both levels were missing, so the parent created on the way has to be as private as the
    // folder asked for.
    EXPECT_EQ(Mode(root_ / "a"), 0700u);
    EXPECT_EQ(Mode(root_ / "a" / "b"), 0700u);
}

TEST_F(FilesTest, UnwritableFolderReportsAnErrorAndKeepsTheOldFile) {
    const fs::path folder = root_ / "locked";
    ASSERT_TRUE(Files::CreateFolders(folder).Ok());
    const fs::path file = folder / "json_save";
    Write(file, "old contents");
    ::chmod(folder.c_str(), 0555);
    ::chmod(root_.c_str(), 0755);

    // Creating the temporary file needs write permission on the folder, so 0555 stops the
    // replacement even though the file itself is writable. root_ was opened to 0755 because
    // mkdtemp makes it 0700, which another user could not pass through. The result 100 means that
    // the replacement succeeded or that its message lacks the path; it must stay distinct from the
    // error kinds.
    const auto attempt = [&]() {
        const FileError error = Files::ReplaceAtomically(file, "new");
        if (error.Ok() || error.message.find(file.string()) == std::string::npos)
            return 100;
        return static_cast<int>(error.kind);
    };
    int kind;
    if (geteuid() == 0) {
        // Root writes anywhere; an ordinary user cannot.
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        kind = InChild([&]() {
            // The group goes first: once setuid has given up root, the process may no longer
            // change its group.
            if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
                return 101;
            return attempt();
        });
    } else {
        kind = attempt();
    }
    EXPECT_EQ(kind, static_cast<int>(FileErrorKind::IoError));
    ::chmod(folder.c_str(), 0755);
    // The folder is writable again by now, because an ordinary user could not remove its entries
    // in TearDown otherwise.
    EXPECT_EQ(Read(file), "old contents");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"json_save"});
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    const fs::path file = root_ / "json_save";
    Write(file, "old contents");
    // A file-size limit makes the write fail part way, as a full disk would.
    const int kind = InChild([&]() {
        // By default SIGXFSZ kills the process that writes past the limit. Ignored, it lets the
        // write fail with an error, so the replacement's own failure path runs.
        signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit drop to 4096 bytes, and an ordinary process cannot
        // raise a hard limit again, so this must stay in the child. Of the 100000 bytes at most
        // 4096 fit before the write fails.
        rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 101;
        const FileError error = Files::ReplaceAtomically(file, std::string(100000, 'n'));
        return error.Ok() ? 100 : static_cast<int>(error.kind);
    });
    EXPECT_EQ(kind, static_cast<int>(FileErrorKind::IoError));
    EXPECT_EQ(Read(file), "old contents");
    // The child ends with _exit straight after the body, so the temporary file must already be
    // gone when ReplaceAtomically returns.
    EXPECT_EQ(Entries(root_), std::vector<std::string>{"json_save"});
}

TEST_F(FilesTest, ErrorKinds) {
    ASSERT_TRUE(Files::CreateFolders(root_ / "folder").Ok());
    Write(root_ / "busy", "x");
    Write(root_ / "plain", "x");
    // Lives to the end of the test, so "busy" stays held for writing through the whole table and
    // the checks after it.
    FileShare writer(root_ / "busy", FileShare::Mode::Write);
    ASSERT_TRUE(writer.Held());

    struct Row {
        const char* name;
        // Stored as a function so that the operation runs inside the loop, under its row's trace,
        // and not while the table is built.
        std::function<FileError()> op;
        FileErrorKind want;
    };
    const Row rows[] = {
        {"read missing", [&] { return Files::ReadAll(root_ / "missing").error; }, FileErrorKind::NotFound},
        {"read under a missing folder", [&] { return Files::ReadAll(root_ / "no" / "file").error; },
         FileErrorKind::NotFound},
        {"read a folder", [&] { return Files::ReadAll(root_ / "folder").error; }, FileErrorKind::IoError},
        {"read while written", [&] { return Files::ReadAll(root_ / "busy").error; },
         FileErrorKind::SharingViolation},
        {"write while written", [&] { return Files::ReplaceAtomically(root_ / "busy", "y"); },
         FileErrorKind::SharingViolation},
        {"write into a missing folder", [&] { return Files::ReplaceAtomically(root_ / "no" / "file", "y"); },
         FileErrorKind::NotFound},
        {"write over a folder", [&] { return Files::ReplaceAtomically(root_ / "folder", "y"); },
         FileErrorKind::IoError},
        {"delete missing", [&] { return Files::Delete(root_ / "missing"); }, FileErrorKind::NotFound},
        {"list a file",
         [&] {
             std::vector<std::string> names;
             return Files::List(root_ / "plain", names);
         },
         FileErrorKind::NotFound},
        {"create a folder over a file", [&] { return Files::CreateFolders(root_ / "plain" / "sub"); },
         FileErrorKind::IoError},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FileError error = row.op();
        EXPECT_EQ(error.kind, row.want) << FileErrorKindName(error.kind) << ": " << error.message;
        EXPECT_FALSE(error.message.empty());
    }
    EXPECT_EQ(Read(root_ / "plain"), "x");
    EXPECT_FALSE(FileShare(root_ / "busy", FileShare::Mode::Read).Held());
    {
        // The inner block limits this hold: it ends at the closing brace, before the last
        // replacement. Read takes a second read hold beside it, while a single reader is enough to
        // refuse a writer.
        FileShare reader(root_ / "plain", FileShare::Mode::Read);
        EXPECT_EQ(Read(root_ / "plain"), "x") << "readers share";
        EXPECT_EQ(Files::ReplaceAtomically(root_ / "plain", "y").kind, FileErrorKind::SharingViolation);
    }
    EXPECT_TRUE(Files::ReplaceAtomically(root_ / "plain", "y").Ok()) << "released with its holder";
}

// What can stand in a file's place is read only when it is a regular file of
// bounded size; anything else is damage and never blocks or fills memory.
TEST_F(FilesTest, ReadsOnlyRegularFilesUpToTheBound) {
    Write(root_ / "plain", "x");
    // /dev/zero has no end, and a plain open of the FIFO for reading would wait for a writer that
    // never comes. A lost check would therefore show as growing memory or a hang, not as a failed
    // expectation.
    ASSERT_EQ(::symlink("/dev/zero", (root_ / "zero").c_str()), 0);
    ASSERT_EQ(::symlink((root_ / "plain").c_str(), (root_ / "link").c_str()), 0);
    ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);
    ASSERT_TRUE(Files::CreateFolders(root_ / "folder").Ok());
    // Sparse, so the oversized file costs no disk.
    ASSERT_EQ(::truncate((Write(root_ / "huge", ""), root_ / "huge").c_str(),
                         static_cast<off_t>(Files::kMaxReadBytes + 1)),
              0);
    // The bound is inclusive: this file has exactly 64 * 1024 * 1024 = 67108864 bytes and is read,
    // while "huge" has one byte more and is refused. The comma expression creates the file before
    // its path reaches truncate, which needs an existing file.
    ASSERT_EQ(::truncate((Write(root_ / "at-bound", ""), root_ / "at-bound").c_str(),
                         static_cast<off_t>(Files::kMaxReadBytes)),
              0);
    struct {
        const char* name;
        FileErrorKind want;
        std::size_t size;
    } cases[] = {
        {"plain", FileErrorKind::None, 1},
        {"link", FileErrorKind::None, 1},
        {"zero", FileErrorKind::IoError, 0},
        {"fifo", FileErrorKind::IoError, 0},
        {"folder", FileErrorKind::IoError, 0},
        {"huge", FileErrorKind::IoError, 0},
        {"at-bound", FileErrorKind::None, static_cast<std::size_t>(Files::kMaxReadBytes)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileReadResult read = Files::ReadAll(root_ / c.name);
        EXPECT_EQ(read.error.kind, c.want) << read.error.message;
        // A refused read must also return no bytes, hence size 0 in the failing rows.
        EXPECT_EQ(read.bytes.size(), c.size);
    }
}

// A file read a piece at a time comes whole, in pieces of at most the piece
// size, and what ReadAll refuses is refused the same way, before any piece.
TEST_F(FilesTest, ReadPiecesHandsTheWholeFileUnderTheChecksOfReadAll) {
    std::string bytes;
    // Counting numbers make the content differ from place to place, so a lost, repeated or swapped
    // piece breaks the comparison. The loop stops at 3 * 65536 = 196608 bytes or slightly above.
    for (int i = 0; bytes.size() < 3 * Files::kReadPieceBytes; ++i) bytes += std::to_string(i) + ",";
    Write(root_ / "plain", bytes);
    ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);
    ASSERT_TRUE(Files::CreateFolders(root_ / "folder").Ok());
    for (const char* name : {"plain", "fifo", "folder", "missing"}) {
        SCOPED_TRACE(name);
        std::string read;
        int pieces = 0;
        const FileError error = Files::ReadPieces(root_ / name, [&](std::string_view piece) {
            EXPECT_LE(piece.size(), Files::kReadPieceBytes);
            read.append(piece);
            ++pieces;
        });
        const FileReadResult whole = Files::ReadAll(root_ / name);
        EXPECT_EQ(error.kind, whole.error.kind) << error.message;
        // For a refused file ReadAll has no bytes, so equality here also shows that no piece was
        // handed over before the refusal.
        EXPECT_EQ(read, whole.bytes);
        if (whole.Ok()) {
            // At least 196608 bytes in pieces of at most 65536 cannot come in fewer than three.
            EXPECT_GE(pieces, 3);
        }
    }
}

// Until it is committed, a replacement written in pieces leaves the file as it
// was, holds it against other reads and writes, and dropped, leaves no
// temporary file.
TEST_F(FilesTest, AReplacementInPiecesTouchesTheFileOnlyWhenCommitted) {
    const fs::path file = root_ / "json_save";
    Write(file, "old");
    {
        // The inner block drops this replacement without a commit; its destructor must both remove
        // the temporary file and release the hold, or the Read after the block would fail.
        FileReplacement dropped(file);
        EXPECT_TRUE(dropped.Append("never ").Ok());
        EXPECT_TRUE(dropped.Append("seen").Ok());
        EXPECT_EQ(Files::ReadAll(file).error.kind, FileErrorKind::SharingViolation);
        EXPECT_EQ(Files::ReplaceAtomically(file, "other").kind, FileErrorKind::SharingViolation);
        // The temporary file sits beside the target because a rename is atomic only within one
        // file system.
        EXPECT_EQ(Entries(root_).size(), 2u) << "the file and the temporary one";
    }
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Entries(root_), std::vector<std::string>{"json_save"});

    FileReplacement replacement(file);
    // The results can be ignored here: the first failure sticks, and Commit answers it.
    replacement.Append("new ");
    replacement.Append("bytes");
    EXPECT_TRUE(replacement.Commit().Ok());
    // The replacement object still exists at this point, so the read works only because Commit
    // itself ended the hold.
    EXPECT_EQ(Read(file), "new bytes");
    EXPECT_EQ(Entries(root_), std::vector<std::string>{"json_save"});
}

TEST_F(FilesTest, AsyncReadOfMissingFileReportsNotFoundOnTheMainThreadAfterDrain) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Plain locals are enough, without a lock, because the callback runs inside Drain on this same
    // thread.
    int calls = 0;
    FileReadResult got;
    std::thread::id ranOn;
    FileWorker::ReadAll(root_ / "json_save", [&](FileReadResult result) {
        ++calls;
        got = std::move(result);
        ranOn = std::this_thread::get_id();
    });
    FileWorker::WaitIdle();
    EXPECT_EQ(calls, 0) << "results wait for the main thread's drain";
    MainThreadQueue::Drain();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(got.error.kind, FileErrorKind::NotFound);
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(FilesTest, AsyncWriteThenReadKeepsOrder) {
    std::vector<std::string> trace;
    const fs::path file = root_ / "json_save";
    // The three jobs are queued without waiting in between. The file does not exist yet, so a read
    // that overtook the write would report 0 bytes.
    FileWorker::ReplaceAtomically(file, "\xEF\xBB\xBF{\"a\":1}", FilePermissions::OwnerOnly,
                                  [&](FileError error) { trace.push_back("write " + error.message); });
    FileWorker::ReadAll(
        file, [&](FileReadResult r) { trace.push_back("bytes " + std::to_string(r.bytes.size())); });
    FileWorker::ReadAllText(file, [&](FileReadResult r) { trace.push_back("text " + r.bytes); });
    FileWorker::WaitIdle();
    MainThreadQueue::Drain();
    // A successful write has an empty message, so its entry ends after the space. The raw read
    // counts the 3 bytes of the mark and the 7 of the JSON, 10 in all; the text read drops the
    // mark.
    EXPECT_EQ(trace, (std::vector<std::string>{"write ", "bytes 10", "text {\"a\":1}"}));
    EXPECT_EQ(Mode(file), 0600u);
}

TEST_F(FilesTest, TextDecodingHonoursByteOrderMarks) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string want;
    };
    // Rows with embedded NUL bytes pass their length, as the literal would otherwise be cut short.
    // The UTF-32 LE mark FF FE 00 00 begins with the UTF-16 LE mark FF FE, so the longer one must
    // be tried first. In the pair row, D83D and DE00 give 0x10000 + 0x3D * 0x400 + 0x200 =
    // 0x1F600. The invalid row is split into two literals because the b would otherwise be read as
    // another hex digit of the escape.
    const Row rows[] = {
        {"plain UTF-8", "h\xC3\xA9", "h\xC3\xA9"},
        {"UTF-8 mark", "\xEF\xBB\xBFh\xC3\xA9", "h\xC3\xA9"},
        {"UTF-16 LE", std::string("\xFF\xFEh\0\xE9\0", 6), "h\xC3\xA9"},
        {"UTF-16 BE pair", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xF0\x9F\x98\x80"},
        {"UTF-16 lone surrogate", std::string("\xFF\xFE\x00\xD8", 4), "\xEF\xBF\xBD"},
        {"UTF-32 LE", std::string("\xFF\xFE\0\0\x00\xF6\x01\0", 8), "\xF0\x9F\x98\x80"},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF\0\0\0A", 8), "A"},
        {"invalid UTF-8",
         "a\xFF"
         "b\xC3",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"},
        {"overlong UTF-8", "\xC0\xAF", "\xEF\xBF\xBD"},
        {"empty", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // C0 AF would spell '/' (0x2F) in two bytes where one is enough; the whole pair is
        // expected to become a single U+FFFD.
        EXPECT_EQ(DecodeText(row.bytes), row.want);
    }
}

TEST_F(FilesTest, ListDeleteAndFolders) {
    ASSERT_TRUE(Files::CreateFolders(root_ / "cache" / "bundles").Ok());
    ASSERT_TRUE(Files::CreateFolders(root_ / "cache" / "bundles").Ok()) << "an existing folder is fine";
    Write(root_ / "cache" / "b", "1");
    Write(root_ / "cache" / "a", "2");
    // "b" was written before "a", so this order comes from sorting and not from creation.
    // Subfolders are listed among the files.
    EXPECT_EQ(Entries(root_ / "cache"), (std::vector<std::string>{"a", "b", "bundles"}));
    EXPECT_TRUE(Files::Exists(root_ / "cache" / "a"));
    EXPECT_TRUE(Files::IsFolder(root_ / "cache"));
    EXPECT_TRUE(Files::Delete(root_ / "cache" / "a").Ok());
    EXPECT_FALSE(Files::Exists(root_ / "cache" / "a"));
}

TEST_F(FilesTest, RecursiveDeleteStaysInsideTheDataFolder) {
    char outsidePattern[] = "/tmp/ostrel-outside-XXXXXX";
    ASSERT_NE(mkdtemp(outsidePattern), nullptr);
    const fs::path outside = outsidePattern;
    Write(outside / "keep", "precious");
    ASSERT_TRUE(Files::CreateFolders(root_ / "cache" / "deep").Ok());
    Write(root_ / "cache" / "deep" / "x", "1");
    // Two links to the same outside folder cover two cases: this one is met while "cache" is being
    // deleted, the next is itself handed to DeleteFolder.
    fs::create_directory_symlink(outside, root_ / "cache" / "link");
    fs::create_directory_symlink(outside, root_ / "linked");

    struct Row {
        const char* name;
        fs::path folder;
        bool allowed;
    };
    // The allowed row comes last because it deletes "cache", which the ".." row steps through on
    // its way to the parent of root_. The relative row is resolved against the working directory,
    // not the data folder. Real paths such as "/" are passed, so the test relies on the refusal
    // coming before any deletion.
    const Row rows[] = {
        {"the data folder itself", root_, false},
        {"the data folder with a trailing separator", root_ / "", false},
        {"outside", outside, false},
        {"escaping with ..", root_ / "cache" / ".." / "..", false},
        {"through a link", root_ / "linked", false},
        {"the file system root", "/", false},
        {"a relative path outside", "cache", false},
        {"a folder inside", root_ / "cache", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Files::DeleteFolder(row.folder).Ok(), row.allowed);
    }
    EXPECT_FALSE(Files::Exists(root_ / "cache"));
    EXPECT_EQ(Read(outside / "keep"), "precious") << "links inside are removed, not followed";
    EXPECT_TRUE(Files::Exists(root_));
    // This folder lies beside root_, so TearDown does not reach it.
    fs::remove_all(outside);
}

TEST(DataFolder, DefaultFollowsTheEnvironment) {
    const char* oldHome = std::getenv("HOME");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The values are copied because a later setenv or unsetenv may invalidate the pointers that
    // getenv returned. For XDG_DATA_HOME the optional keeps unset apart from empty.
    const std::string home = oldHome ? oldHome : "";
    const std::optional<std::string> xdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    struct Row {
        const char* xdg;  // null: unset
        const char* want;
    };
    // Only an absolute XDG_DATA_HOME counts; unset, empty or relative, it gives way to
    // .local/share under HOME.
    const Row rows[] = {{"/data/x", "/data/x/ostrel"},
                        {nullptr, "/home/p/.local/share/ostrel"},
                        {"", "/home/p/.local/share/ostrel"},
                        {"relative/x", "/home/p/.local/share/ostrel"}};
    setenv("HOME", "/home/p", 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xdg ? row.xdg : "(unset)");
        if (row.xdg)
            setenv("XDG_DATA_HOME", row.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        // With no path set, the environment has to be consulted anew on each call, since the rows
        // change it between calls.
        EXPECT_EQ(DataFolder::Path(), fs::path(row.want));
    }
    DataFolder::SetPath("/srv/game/");
    EXPECT_EQ(DataFolder::Path(), fs::path("/srv/game")) << "--data-dir wins";
    EXPECT_EQ(DataFolder::File("json_save"), fs::path("/srv/game/json_save"));
    EXPECT_TRUE(DataFolder::Contains("/srv/game/cache"));
    // "/srv/gamer" starts with the same characters as "/srv/game", so containment must compare
    // whole path steps. In the next check the two ".." steps lead to "/srv", which is outside.
    EXPECT_FALSE(DataFolder::Contains("/srv/gamer/cache"));
    EXPECT_FALSE(DataFolder::Contains("/srv/game/cache/../.."));
    DataFolder::SetPath({});
    setenv("HOME", home.c_str(), 1);
    if (xdg)
        setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
