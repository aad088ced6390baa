#include "shell/build/BuildSettings.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::map<std::string, std::string, std::less<>> ReadFile(const std::filesystem::path& file) {
    std::map<std::string, std::string, std::less<>> values;
    std::ifstream in(file);
    if (!in)
        return values;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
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
        values[std::string(Trim(text.substr(0, equals)))] = std::string(Trim(text.substr(equals + 1)));
    }
    return values;
}

std::string Pick(const BuildSettings::Setting& setting,
                 const std::map<std::string, std::string, std::less<>>& fileValues,
                 const BuildSettings::Environment& environment) {
    if (environment) {
        if (std::optional<std::string> value = environment(setting.variable); value && !value->empty())
            return std::string(Trim(*value));
    }
    const auto found = fileValues.find(setting.name);
    return found != fileValues.end() ? found->second : std::string();
}

std::mutex& SettingsMutex() {
    static std::mutex mutex;
    return mutex;
}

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
    return settings;
}

std::optional<std::string> BuildSettings::ProcessEnvironment(std::string_view variable) {
    const char* value = std::getenv(std::string(variable).c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

const BuildSettings& BuildSettings::Current() {
    std::lock_guard lock(SettingsMutex());
    if (!Loaded())
        Loaded() = Read(engine::DataFolder::File(FileName), &ProcessEnvironment);
    return *Loaded();
}

void BuildSettings::Reload() {
    std::lock_guard lock(SettingsMutex());
    Loaded() = Read(engine::DataFolder::File(FileName), &ProcessEnvironment);
}
