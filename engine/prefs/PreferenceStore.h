#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "engine/io/FileError.h"

namespace engine {

// Small typed values kept by key between runs: ints, floats and strings,
// stored in one file that is replaced atomically and readable by its owner
// only. Reading a key as the wrong type gives the default, as the platform's
// store does. Changes reach the file on Save().
class PreferenceStore {
  public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    PreferenceStore() = default;
    // Loads `file` (see Load).
    explicit PreferenceStore(std::filesystem::path file) { Load(std::move(file)); }

    // Forgets every value and reads `file`. A missing file gives an empty
    // store; a damaged or unreadable one also does, with a logged warning.
    void Load(std::filesystem::path file);
    const std::filesystem::path& FilePath() const { return file_; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the values when something changed since the last load or save.
    // A failure is logged and returned; the values stay in memory.
    FileError Save();
    bool Dirty() const;

    // The file form, exposed for tests: a header line, then one line per key,
    // "<i|f|s> TAB <key> TAB <value>", with backslash escapes.
    std::string Serialize() const;
    // False when the text is not a valid preference file.
    static bool Parse(std::string_view text, Values& out);

  private:
    std::string SerializeLocked() const;

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    Values values_;
    uint64_t changes_ = 0;
    uint64_t savedChanges_ = 0;
};

// The game's one preference store, in the data folder's "prefs" file. It is
// loaded on first use; call Reload after pointing the data folder elsewhere.
class PlayerPrefs {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static FileError Save() { return Store().Save(); }

    // Drops unsaved changes and loads the file from the current data folder.
    static void Reload();
    static PreferenceStore& Store();

    static constexpr const char* FileName = "prefs";
};

}  // namespace engine
