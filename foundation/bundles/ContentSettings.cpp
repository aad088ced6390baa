/*
 * Answers which base address content updates come from. A value given to SetContentUrl is kept in
 * process-wide state and returned straight away. Without one, each call to ContentUrl reads the
 * environment variable or, failing that, the settings file afresh, passes the value through Check
 * and strips trailing slashes. Nothing read this way is cached, so a change shows on the next
 * call.
 */
#include "foundation/bundles/ContentSettings.h"

#include <algorithm>
#include <cstdlib>

#include "engine/http/HttpClient.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace Halvorn::AssetManagement {
namespace {

struct Setting {
    bool set = false;
    std::optional<std::string> url;
};

Setting& setting() {
    static Setting s;
    return s;
}

// Drops trailing slashes but stops at one character, so "/srv/content//" becomes "/srv/content"
// while the root folder "/" stays.
std::string Trim(std::string url) {
    while (url.size() > 1 && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

bool ContentSettings::IsHttp(const std::string& url) {
    return url.find("://") != std::string::npos;
}

std::string ContentSettings::Check(const std::string& url) {
    if (url.empty())
        return "the content address is empty";
    if (url.find("://") != std::string::npos)
        return engine::HttpClient::CheckUrl(url);
    if (url.front() != '/')
        return "a content folder must be an absolute path";
    if (url.find('\0') != std::string::npos)
        return "the content folder holds a NUL";
    return {};
}

std::optional<std::string> ContentSettings::ContentUrl() {
    if (setting().set)
        return setting().url;
    std::string value;
    // A variable that is set but empty counts as unset, and the settings file is read instead.
    if (const char* variable = std::getenv(kEnvironmentVariable); variable && *variable) {
        value = variable;
    } else {
        // "name = value" lines; blank lines and '#' comments are skipped.
        const engine::FileReadResult file =
            engine::Files::ReadAllText(engine::DataFolder::File(kSettingsFile));
        std::size_t at = 0;
        while (file.Ok() && at < file.bytes.size()) {
            // Without a final newline find gives npos, which min clamps to the file size; "at"
            // then passes the end and the loop stops.
            const std::size_t end = std::min(file.bytes.find('\n', at), file.bytes.size());
            const std::string line = file.bytes.substr(at, end - at);
            at = end + 1;
            const auto equals = line.find('=');
            if (line.empty() || line[0] == '#' || equals == std::string::npos)
                continue;
            auto trim = [](std::string text) {
                const auto first = text.find_first_not_of(" \t\r");
                return first == std::string::npos
                           ? std::string()
                           : text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
            };
            // A repeated name overwrites the earlier value, so the last such line wins.
            if (trim(line.substr(0, equals)) == kSettingName)
                value = trim(line.substr(equals + 1));
        }
    }
    if (value.empty())
        return std::nullopt;
    if (const std::string why = Check(value); !why.empty()) {
        engine::Log::Warning("The content address is not used: " + why, "ContentSettings");
        return std::nullopt;
    }
    return Trim(value);
}

void ContentSettings::SetContentUrl(std::optional<std::string> url) {
    setting().set = url.has_value();
    setting().url = url ? std::optional<std::string>(Trim(*url)) : std::nullopt;
}

}  // namespace Halvorn::AssetManagement
