#pragma once

#include <optional>
#include <string>

namespace Halvorn::AssetManagement {

// Where the game looks for content updates. By default nowhere: the game runs
// on its built-in bundle. The command line (--content-url URL) or the
// environment variable OSTREL_CONTENT_URL names a base address: a folder or an
// http(s) server laid out as "/{appVersionWithoutPatch}/{balanceVersion}/{patch}/"
// with "catalog.json", its SHA-256 in "catalog.hash" and the bundles.
class ContentSettings {
  public:
    static constexpr const char* kEnvironmentVariable = "OSTREL_CONTENT_URL";

    // The base address without a trailing "/", or none for the built-in bundle.
    static std::optional<std::string> ContentUrl();
    // Sets (or, with none, unsets) the base address; the environment is read
    // only while nothing was set.
    static void SetContentUrl(std::optional<std::string> url);
    // Why a base address cannot be used, or "" when it can: an http(s)
    // address must pass the HTTP client's rules, a folder must be absolute.
    static std::string Check(const std::string& url);
    static bool IsHttp(const std::string& url);
};

}  // namespace Halvorn::AssetManagement
