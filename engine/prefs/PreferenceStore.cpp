/*
 * Keeps typed preferences in a map and moves them to and from a line-based text file. Load parses
 * a whole file before swapping it in, and Save serialises a snapshot under the lock and writes it
 * after letting go. Two counters tell whether memory is ahead of the file: each recorded change
 * raises changes_, and a load or successful save brings savedChanges_ up to the count it covers.
 * PlayerPrefs puts one shared store on top, loaded the first time it is asked for.
 */
#include "engine/prefs/PreferenceStore.h"

#include <charconv>
#include <system_error>

#include "engine/core/Hex.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Parse compares the first line with this exactly, so changing it makes existing files count as
// damaged and load as empty.
constexpr std::string_view kHeader = "ostrel-preferences 1";

// Keeps raw tabs and newlines out of keys and values, because Parse splits on them before
// unescaping. Bytes from 0x80 up pass through unchanged, so UTF-8 text stays as it is.
void Escape(std::string& out, std::string_view text) {
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 is negative and would pass the < 0x20 test as
        // a control character.
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (b < 0x20 || b == 0x7F) {
                    out += "\\x";
                    Hex::AppendByte(out, b);
                } else {
                    out += c;
                }
        }
    }
}

// Reverses Escape. A lone trailing backslash, an unknown escape or bad hex digits give false, and
// out may then hold the part decoded so far.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= text.size())
            return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 'x': {
                // i stands on the x and both digits must lie inside the text: \x0 has size 3 and i
                // = 1, so 3 >= 3 fails, while \x0A passes and yields byte 10.
                if (i + 2 >= text.size())
                    return false;
                const int hi = Hex::DigitValue(text[i + 1]);
                const int lo = Hex::DigitValue(text[i + 2]);
                if (hi < 0 || lo < 0)
                    return false;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

// from_chars and to_chars ignore the C locale, so a file written under one
// locale reads back the same under another.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    // The whole text must be consumed, so "12x" fails, as does a number outside the range of int.
    return !text.empty() && error == std::errc() && stop == end;
}

bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && stop == end;
}

}  // namespace

// Stops at the first bad line and may leave earlier entries in out, so callers must discard it on
// false. When a key appears twice, the later line wins.
bool PreferenceStore::Parse(std::string_view text, std::map<std::string, Value, std::less<>>& out) {
    out.clear();
    std::size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            return false;  // every line ends with a newline; a cut-off file is damaged
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (first) {
            if (line != kHeader)
                return false;
            first = false;
            continue;
        }
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        // A one-character type and exactly two tabs are required. In "i TAB volume TAB 7" the tabs
        // are at 1 and 8, so the key is the 6 characters from 2 and the value starts at 9.
        if (tab1 != 1 || tab2 == std::string_view::npos ||
            line.find('\t', tab2 + 1) != std::string_view::npos)
            return false;
        std::string key, value;
        if (!Unescape(line.substr(2, tab2 - 2), key) || !Unescape(line.substr(tab2 + 1), value))
            return false;
        switch (line[0]) {
            case 'i': {
                int number;
                if (!ParseInt(value, number))
                    return false;
                out[key] = number;
                break;
            }
            case 'f': {
                float number;
                if (!ParseFloat(value, number))
                    return false;
                out[key] = number;
                break;
            }
            case 's':
                out[key] = std::move(value);
                break;
            default:
                return false;
        }
    }
    // Still true for empty text, which has no header and is therefore invalid.
    return !first;
}

std::string PreferenceStore::Serialize() const {
    std::lock_guard lock(mutex_);
    return SerializeLocked();
}

// The caller must hold mutex_. Save uses this instead of Serialize because std::mutex cannot be
// locked twice by one thread. Map order makes equal contents produce equal text.
std::string PreferenceStore::SerializeLocked() const {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : values_) {
        // Room for the longest int, "-2147483648" at 11 characters, and for any float in shortest
        // form, so to_chars cannot run out of space here.
        char buffer[32];
        if (const int* i = std::get_if<int>(&value)) {
            text += "i\t";
            Escape(text, key);
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, *i);
            text += '\t';
            text.append(buffer, written.ptr);
            text += '\n';
        } else if (const float* f = std::get_if<float>(&value)) {
            text += "f\t";
            Escape(text, key);
            // The shortest form that reads back as exactly the same float.
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, *f);
            text += '\t';
            text.append(buffer, written.ptr);
            text += '\n';
        } else {
            text += "s\t";
            Escape(text, key);
            text += '\t';
            Escape(text, std::get<std::string>(value));
            text += '\n';
        }
    }
    return text;
}

void PreferenceStore::Load(std::filesystem::path file) {
    std::map<std::string, Value, std::less<>> loaded;
    const FileReadResult read = Files::ReadAll(file);
    if (!read.Ok()) {
        // A missing file is normal on a first run, so it gives no warning.
        if (read.error.kind != FileErrorKind::NotFound)
            Log::Warning("preferences could not be read, starting empty: " + read.error.message,
                         "PlayerPrefs");
    } else if (!Parse(read.bytes, loaded)) {
        Log::Warning("preference file " + file.string() + " is damaged, starting empty", "PlayerPrefs");
        // Parse may have stored the lines before the damaged one, and keeping those would give a
        // half-loaded store.
        loaded.clear();
    }
    std::lock_guard lock(mutex_);
    file_ = std::move(file);
    values_ = std::move(loaded);
    // The counter is not reset; matching the two is enough to mark the loaded values as unchanged.
    savedChanges_ = changes_;
}

// The stored type must match, with no conversion: after SetFloat("a", 1), GetInt("a", 5) returns
// 5.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

// Returns a copy, since a reference into the map could be changed or erased by another thread once
// the lock is released.
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

// Replaces any earlier value along with its type, and counts as a change even when the value is
// the same.
void PreferenceStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
    ++changes_;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
    ++changes_;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), std::string(value));
    ++changes_;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Deleting an absent key is not a change, so it does not cause a file write at the next Save.
    if (it == values_.end())
        return;
    values_.erase(it);
    ++changes_;
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    ++changes_;
}

bool PreferenceStore::Dirty() const {
    std::lock_guard lock(mutex_);
    return changes_ != savedChanges_;
}

// Copies path, text and change count under one lock so that they belong together, then writes
// without it, so readers and setters need not wait for the disk.
FileError PreferenceStore::Save() {
    std::filesystem::path file;
    std::string text;
    uint64_t changes;
    {
        std::lock_guard lock(mutex_);
        // Checked before the path, so an unchanged store without a file reports success.
        if (changes_ == savedChanges_)
            return {};
        file = file_;
        text = SerializeLocked();
        changes = changes_;
    }
    if (file.empty())
        return {FileErrorKind::IoError, "the preference store has no file"};
    FileError error = Files::ReplaceAtomically(file, text, FilePermissions::OwnerOnly);
    if (error) {
        Log::Error("preferences could not be saved: " + error.message, "PlayerPrefs");
        return error;
    }
    std::lock_guard lock(mutex_);
    // Uses the count from the snapshot: if 5 was written and a setter made it 6 meanwhile, 5 is
    // recorded and the store stays dirty.
    savedChanges_ = changes;  // a change made meanwhile still needs a save
    return {};
}

namespace {

// This mutex guards the loaded flag and the loading itself; the values are guarded by the store's
// own mutex.
struct Global {
    std::mutex mutex;
    PreferenceStore store;
    bool loaded = false;
};

// A function-local static is built on the first call, and the language makes that safe across
// threads.
Global& TheGlobal() {
    static Global global;
    return global;
}

}  // namespace

// Holding the lock through Load makes other first callers wait for the loaded values instead of
// seeing an empty store.
PreferenceStore& PlayerPrefs::Store() {
    Global& g = TheGlobal();
    std::lock_guard lock(g.mutex);
    if (!g.loaded) {
        g.store.Load(DataFolder::File(FileName));
        g.loaded = true;
    }
    return g.store;
}

// Loads into the same object, so references from Store() stay valid. Setting loaded stops a later
// first Store() call from reading the file again.
void PlayerPrefs::Reload() {
    Global& g = TheGlobal();
    std::lock_guard lock(g.mutex);
    g.store.Load(DataFolder::File(FileName));
    g.loaded = true;
}

}  // namespace engine
