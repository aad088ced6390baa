#pragma once

#include <optional>
#include <string>

namespace Halvorn::AssetManagement {

// Where the game looks for content updates. By default nowhere: the game runs
// on its built-in bundle. The command line (--content-url URL), else the
// environment variable OSTREL_CONTENT_URL, else the line "content_url = URL"
// of the settings file "settings" in the data folder names a base address: a
// folder or an http(s) server laid out as
// "/{appVersionWithoutPatch}/{balanceVersion}/{patch}/" with "catalog.json",
// its SHA-256 in "catalog.hash" and the bundles. An address that breaks the
// rules of Check is ignored with a warning.
class ContentSettings {
  public:
    static constexpr const char* kEnvironmentVariable = "OSTREL_CONTENT_URL";
    static constexpr const char* kSettingsFile = "settings";
    static constexpr const char* kSettingName = "content_url";

    // The base address without a trailing "/", or none for the built-in bundle.
    static std::optional<std::string> ContentUrl();
    // Sets (or, with none, unsets) the base address; the environment and the
    // settings file are read only while nothing was set.
    static void SetContentUrl(std::optional<std::string> url);
    // Why a base address cannot be used, or "" when it can: an http(s)
    // address must pass the HTTP client's rules, a folder must be absolute.
    static std::string Check(const std::string& url);
    static bool IsHttp(const std::string& url);
};

}  // namespace Halvorn::AssetManagement
