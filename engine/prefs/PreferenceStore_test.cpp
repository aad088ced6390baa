/*
 * Exercises a preference store through real files: each test gets its own temporary folder,
 * changes a store in memory, saves it and often opens a second store on the same path to see what
 * reached the disk. The file is text with a header line and then one record per line: a type
 * letter, the key and the value, separated by tabs. Later tests cover damaged and missing files,
 * failed saves, and the static PlayerPrefs, whose state outlives a single test and so is reset at
 * the end.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X's, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/ostrel-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        file_ = root_ / "prefs";
        Log::SetConsoleEnabled(false);  // the warnings are expected; tests read them from a LogCapture
    }
    void TearDown() override {
        Log::SetConsoleEnabled(true);
        // The error_code overload reports a failed removal through ec, where the other overload
        // would throw out of the teardown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path root_;
    fs::path file_;
};

TEST_F(PreferenceStoreTest, ValuesRoundTripThroughTheFile) {
    PreferenceStore store(file_);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would not be an int expression.
    store.SetInt("DEBUG_CHANNELS", -2147483647 - 1);
    store.SetInt("AssetManagement_AssetBundleVersion", 2147483647);
    store.SetFloat("MusicVolume", 0.1f);
    // The smallest positive float comes back equal only if the text form keeps enough digits and
    // does not round it to zero.
    store.SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    store.SetFloat("Huge", FLT_MAX);
    store.SetFloat("Infinite", std::numeric_limits<float>::infinity());
    store.SetString("AssetManagement_ApplicationVersion", "1.2.3");
    // Tab and newline are the file's own separators and backslash starts its escapes, so key and
    // value must both be escaped, or this one record would split into several.
    store.SetString("with\ttab\nand\\slash", "line one\nline two\ttab \\ back\r\x01\x7F");
    store.SetString("", "empty key");
    store.SetString("empty value", "");
    // The literal is cut before the "e" because a hex escape takes every hex digit that follows
    // it: \x9F and "e" together would read as one oversized escape.
    store.SetString("unicode",
                    "Gr\xC3\xBC\xC3\x9F"
                    "e \xF0\x9F\x98\x80");
    ASSERT_TRUE(store.Save().Ok());

    PreferenceStore loaded(file_);
    EXPECT_EQ(loaded.GetInt("DEBUG_CHANNELS"), -2147483647 - 1);
    EXPECT_EQ(loaded.GetInt("AssetManagement_AssetBundleVersion"), 2147483647);
    EXPECT_EQ(loaded.GetFloat("MusicVolume"), 0.1f);
    EXPECT_EQ(loaded.GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(loaded.GetFloat("Huge"), FLT_MAX);
    EXPECT_TRUE(std::isinf(loaded.GetFloat("Infinite")));
    EXPECT_EQ(loaded.GetString("AssetManagement_ApplicationVersion"), "1.2.3");
    EXPECT_EQ(loaded.GetString("with\ttab\nand\\slash"), "line one\nline two\ttab \\ back\r\x01\x7F");
    EXPECT_EQ(loaded.GetString(""), "empty key");
    // HasKey is asked here because GetString gives "" for a missing key too and could not tell the
    // two apart.
    EXPECT_TRUE(loaded.HasKey("empty value"));
    EXPECT_EQ(loaded.GetString("unicode"),
              "Gr\xC3\xBC\xC3\x9F"
              "e \xF0\x9F\x98\x80");
    // Loading values from the file does not count as a change.
    EXPECT_FALSE(loaded.Dirty());
    EXPECT_EQ(loaded.Serialize(), store.Serialize());
}

TEST_F(PreferenceStoreTest, FileFormIgnoresTheCLocale) {
    PreferenceStore store(file_);
    store.SetFloat("volume", 0.5f);
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    // A locale with a decimal comma, when the machine has one.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        EXPECT_NE(store.Serialize().find("\t0.5\n"), std::string::npos);
        ASSERT_TRUE(store.Save().Ok());
        // The new store parses the file while the comma locale is still active, so reading is
        // tested as well as writing.
        EXPECT_EQ(PreferenceStore(file_).GetFloat("volume"), 0.5f);
    }
    // The locale belongs to the whole process, so a leftover decimal comma would reach the tests
    // that run afterwards.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_NE(store.Serialize().find("\t0.5\n"), std::string::npos);
}

TEST_F(PreferenceStoreTest, FileIsOwnerOnlyAndReplacedWhole) {
    PreferenceStore store(file_);
    // Fifty long records make the first file far larger than the second, so any bytes left over
    // from it would show in the exact comparison below.
    for (int i = 0; i < 50; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'x'));
    ASSERT_TRUE(store.Save().Ok());
    ::chmod(file_.c_str(), 0644);
    store.DeleteAll();
    store.SetInt("only", 1);
    ASSERT_TRUE(store.Save().Ok());
    struct stat info {};
    ASSERT_EQ(::stat(file_.c_str(), &info), 0);
    // The mask drops the file type bits. The file was set to 0644 before the second save, so 0600
    // shows that saving does not carry the old mode over.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Files::ReadAll(file_).bytes, "ostrel-preferences 1\ni\tonly\t1\n");
}

TEST_F(PreferenceStoreTest, TypesDefaultsAndDeletion) {
    PreferenceStore store(file_);
    store.SetInt("n", 5);
    store.SetString("s", "text");
    store.SetFloat("f", 1.5f);
    struct Row {
        const char* key;
        int wantInt;
        float wantFloat;
        std::string wantString;
    };
    // A key read as another type gives the default, as the platform's store does.
    const Row rows[] = {{"n", 5, -1.0f, "dflt"},
                        {"s", -1, -1.0f, "text"},
                        {"f", -1, 1.5f, "dflt"},
                        {"missing", -1, -1.0f, "dflt"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(store.GetInt(row.key, -1), row.wantInt);
        EXPECT_EQ(store.GetFloat(row.key, -1.0f), row.wantFloat);
        EXPECT_EQ(store.GetString(row.key, "dflt"), row.wantString);
    }
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing"), "");
    store.SetString("n", "now text");
    EXPECT_EQ(store.GetInt("n", -1), -1) << "setting another type replaces the value";
    EXPECT_TRUE(store.HasKey("s"));
    store.DeleteKey("s");
    EXPECT_FALSE(store.HasKey("s"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("f"));
    // The file is first written here, after DeleteAll, so it must hold none of the earlier values.
    ASSERT_TRUE(store.Save().Ok());
    EXPECT_FALSE(PreferenceStore(file_).HasKey("n"));
}

TEST_F(PreferenceStoreTest, SaveWritesOnlyChanges) {
    PreferenceStore store(file_);
    ASSERT_TRUE(store.Save().Ok());
    EXPECT_FALSE(Files::Exists(file_)) << "nothing to save, nothing written";
    // Deleting a key that is not there changes nothing and must not make the store dirty.
    store.DeleteKey("absent");
    EXPECT_FALSE(store.Dirty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.Save().Ok());
    EXPECT_FALSE(store.Dirty());
}

TEST_F(PreferenceStoreTest, SaveFailureIsReportedAndKeepsValues) {
    // The parent folder is absent and Save does not create it, which gives a dependable failure.
    PreferenceStore store(root_ / "missing-folder" / "prefs");
    store.SetInt("a", 1);
    LogCapture log;
    const FileError error = store.Save();
    EXPECT_EQ(error.kind, FileErrorKind::NotFound);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "preferences could not be saved"));
    // Since Save skips a store without changes, staying dirty is what lets a later Save try again.
    EXPECT_TRUE(store.Dirty());
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, DamagedFileReadsAsEmptyWithAWarning) {
    struct Row {
        const char* name;
        // A std::string with an explicit length can hold the zero byte that opens the binary row;
        // a C string would end there.
        std::string text;
    };
    // One bad record rejects the whole file. In the cut-off row the record for "a" is complete,
    // but "b" lacks its final newline, so neither key may be present. 2147483648 is one more than
    // the largest int.
    const Row rows[] = {
        {"no header", "i\ta\t1\n"},
        {"other header", "ostrel-preferences 2\ni\ta\t1\n"},
        {"cut-off last line", "ostrel-preferences 1\ni\ta\t1\ni\tb\t2"},
        {"unknown type", "ostrel-preferences 1\nx\ta\t1\n"},
        {"int out of range", "ostrel-preferences 1\ni\ta\t2147483648\n"},
        {"int with junk", "ostrel-preferences 1\ni\ta\t12abc\n"},
        {"empty int", "ostrel-preferences 1\ni\ta\t\n"},
        {"float with junk", "ostrel-preferences 1\nf\ta\t1.5x\n"},
        {"float with a comma", "ostrel-preferences 1\nf\ta\t1,5\n"},
        {"int with a sign and spaces", "ostrel-preferences 1\ni\ta\t +5\n"},
        {"missing value", "ostrel-preferences 1\ns\ta\n"},
        {"extra field", "ostrel-preferences 1\ns\ta\tb\tc\n"},
        {"bad escape", "ostrel-preferences 1\ns\ta\tb\\q\n"},
        {"short hex escape", "ostrel-preferences 1\ns\ta\tb\\x4\n"},
        {"trailing backslash", "ostrel-preferences 1\ns\ta\tb\\\n"},
        {"binary garbage", std::string("\x00\xFF\xFE garbage", 11)},
        {"empty file", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Files::ReplaceAtomically(file_, row.text).Ok());
        // A new capture per row, made before the store, ties the warning to this row's file.
        LogCapture log;
        PreferenceStore store(file_);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"))
            << "the player's settings are not lost silently";
    }
    // A missing file is a first start, not damage.
    Files::Delete(file_);
    LogCapture log;
    PreferenceStore fresh(file_);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferenceStoreTest, PlayerPrefsUsesTheDataFolder) {
    DataFolder::SetPath(root_);
    // Reload has to follow SetPath so that the shared preferences are read from the test's folder.
    PlayerPrefs::Reload();
    PlayerPrefs::SetString("LanguageCode", "de");
    PlayerPrefs::SetInt("AnalyticsId", 7);
    ASSERT_TRUE(PlayerPrefs::Save().Ok());
    EXPECT_TRUE(Files::Exists(root_ / "prefs"));
    PlayerPrefs::SetInt("Unsaved", 1);
    // Reloading goes back to the saved file and so drops "Unsaved", which was set after the save.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("LanguageCode"), "de");
    EXPECT_EQ(PlayerPrefs::GetInt("AnalyticsId"), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("Unsaved"));
    PlayerPrefs::DeleteKey("AnalyticsId");
    EXPECT_FALSE(PlayerPrefs::HasKey("AnalyticsId"));
    // Takes the test's folder away from the shared preferences before TearDown deletes it.
    DataFolder::SetPath({});
    PlayerPrefs::Reload();
}

}  // namespace
}  // namespace engine
