#include "foundation/bundles/ContentSettings.h"

#include <cstdlib>

#include "engine/http/HttpClient.h"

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
    const char* value = std::getenv(kEnvironmentVariable);
    if (!value || !*value || !Check(value).empty())
        return std::nullopt;
    return Trim(value);
}

void ContentSettings::SetContentUrl(std::optional<std::string> url) {
    setting().set = url.has_value();
    setting().url = url ? std::optional<std::string>(Trim(*url)) : std::nullopt;
}

}  // namespace Halvorn::AssetManagement
