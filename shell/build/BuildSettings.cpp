/*
 * Builds the settings from a "name = value" file and environment variables, where a non-empty
 * variable wins over the file. Read does this for any file and environment, so it can be used
 * without touching shared state. Current and Reload apply it to the data folder's file and the
 * process environment, and keep the result in one process-wide slot behind a mutex.
 */
#include "shell/build/BuildSettings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"

namespace {

// Returns a view into the caller's text, which must outlive it. Text of blanks alone gives an
// empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A file that cannot be opened counts as one without settings, and no warning is logged.
std::map<std::string, std::string, std::less<>> ReadFile(const std::filesystem::path& file) {
    std::map<std::string, std::string, std::less<>> values;
    std::ifstream in(file);
    if (!in)
        return values;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in a warning matches the file.
        ++number;
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#')
            continue;
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) {
            // Only the line number: the line may hold a secret.
            engine::Log::Warning(
                "Line " + std::to_string(number) + " of the settings file is not \"name = value\".",
                "BuildSettings");
            continue;
        }
        // Splits at the first '=', so "a = b=c" gives the name "a" and the value "b=c". A name
        // that appears twice keeps its last value.
        values[std::string(Trim(text.substr(0, equals)))] = std::string(Trim(text.substr(equals + 1)));
    }
    return values;
}

std::string Pick(const BuildSettings::Setting& setting,
                 const std::map<std::string, std::string, std::less<>>& fileValues,
                 const BuildSettings::Environment& environment) {
    // The environment may be left empty, and then only the file counts. A variable that is set but
    // empty also falls through to the file.
    if (environment) {
        if (std::optional<std::string> value = environment(setting.variable); value && !value->empty())
            return std::string(Trim(*value));
    }
    const auto found = fileValues.find(setting.name);
    return found != fileValues.end() ? found->second : std::string();
}

// A whole number of seconds from 1 to 3600; anything else keeps the default.
int PickSeconds(const BuildSettings::Setting& setting,
                const std::map<std::string, std::string, std::less<>>& fileValues,
                const BuildSettings::Environment& environment, int defaultSeconds) {
    const std::string text = Pick(setting, fileValues, environment);
    if (text.empty())
        return defaultSeconds;
    int seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Parsing stops at the first character that is no digit, so "30s" reads 30 but ends early and
    // is refused. A number too large for an int sets the error instead.
    if (error != std::errc() || end != text.data() + text.size() || seconds < 1 || seconds > 3600) {
        engine::Log::Warning(
            "The setting " + std::string(setting.name) + " is not a number of seconds from 1 to 3600.",
            "BuildSettings");
        return defaultSeconds;
    }
    return seconds;
}

std::mutex& SettingsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Empty until the first load, which is how Current knows that it still has to read.
std::optional<BuildSettings>& Loaded() {
    static std::optional<BuildSettings> settings;
    return settings;
}

}  // namespace

BuildSettings BuildSettings::Read(const std::filesystem::path& file, const Environment& environment) {
    const auto fileValues = ReadFile(file);
    BuildSettings settings;
    settings.analyticsEndpoint = Pick(AnalyticsEndpoint, fileValues, environment);
    settings.analyticsApiKey = Pick(AnalyticsApiKey, fileValues, environment);
    settings.attributionAppToken = Pick(AttributionAppToken, fileValues, environment);
    settings.webServiceUrl = Pick(WebServiceUrl, fileValues, environment);
    settings.webServiceApiKey = Pick(WebServiceApiKey, fileValues, environment);
    settings.analyticsConnectTimeoutSeconds =
        PickSeconds(AnalyticsConnectTimeout, fileValues, environment, DefaultAnalyticsConnectTimeoutSeconds);
    settings.analyticsTimeoutSeconds =
        PickSeconds(AnalyticsTimeout, fileValues, environment, DefaultAnalyticsTimeoutSeconds);
    const std::string debugMenu = Pick(DebugMenu, fileValues, environment);
    // Only these exact spellings turn the menu on; "TRUE", "yes" or a missing setting leave it
    // off.
    settings.debugMenu = debugMenu == "1" || debugMenu == "true";
    return settings;
}

std::optional<std::string> BuildSettings::ProcessEnvironment(std::string_view variable) {
    // The view need not end in a null character, which getenv requires, hence the temporary
    // string.
    const char* value = std::getenv(std::string(variable).c_str());
    if (!value)
        return std::nullopt;
    // Copied because a later change to the environment may overwrite the returned text.
    return std::string(value);
}

const BuildSettings& BuildSettings::Current() {
    // Held during the read as well, so threads asking at the same time load once. The mutex is not
    // recursive: nothing that Read calls may come back to Current or Reload.
    std::lock_guard lock(SettingsMutex());
    if (!Loaded())
        Loaded() = Read(engine::DataFolder::File(FileName), &ProcessEnvironment);
    return *Loaded();
}

void BuildSettings::Reload() {
    std::lock_guard lock(SettingsMutex());
    // Reads at once, even if nothing was loaded before, and replaces all values together.
    Loaded() = Read(engine::DataFolder::File(FileName), &ProcessEnvironment);
}
