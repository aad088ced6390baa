/*
 * Answers which build is running: the version comes from the engine, the build number from a text
 * resource and the balance data version from the asset manager. The number is read through a
 * replaceable function, again on each request. The two providers differ only in how they cut the
 * number out of that text.
 */
#include "shell/build/BuildInfo.h"

#include "engine/device/Application.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/assets/IAssetManager.h"
#include "foundation/assets/ResourcesAssetService.h"
#include "shell/build/GameConstants.h"

namespace {
// A text file's last line ends with a line break that is not part of the number.
std::string TrimLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Strips all trailing breaks, so "812\r\n" becomes "812".
    return text;
}
}  // namespace

std::string ApplicationVersion() {
    return engine::Application::version();
}

BuildNumberReader BuiltInBuildNumberReader() {
    return [](std::string& text) {
        Halvorn::AssetManagement::ResourcesAssetService resources;
        const auto* asset = resources.LoadAsset<Halvorn::AssetManagement::TextAsset>(
            std::string(GameConstants::BUILD_NUMBER_FILE_NAME));
        if (!asset)
            return false;
        // Copied out because the service that loaded the asset ends with this call.
        text = asset->text;
        return true;
    };
}

DefaultBuildInfoProvider::DefaultBuildInfoProvider(Halvorn::AssetManagement::IAssetManager* assetManager,
                                                   BuildNumberReader readBuildNumber)
    : assetManager(assetManager), readBuildNumber_(std::move(readBuildNumber)) {}

std::string DefaultBuildInfoProvider::applicationVersion() const {
    return ApplicationVersion();
}

std::string DefaultBuildInfoProvider::buildId() const {
    std::string text;
    if (!readBuildNumber_ || !readBuildNumber_(text))
        return "Unknown";
    // The resource file starts with its three-byte encoding mark before the number.
    return TrimLineEnd(text.size() > 3 ? text.substr(3) : std::string());
}

// Without an asset manager the version is 0.
int DefaultBuildInfoProvider::balananceDataVersion() const {
    return assetManager ? assetManager->loadedVersion() : 0;
}

std::string IosBuildInfoProvider::buildId() const {
    std::string text;
    if (!readBuildNumber_ || !readBuildNumber_(text))
        return "Unknown";
    // For "1.4.812" the last dot is at index 3, so the text from index 4, "812", remains. Text
    // without a dot is used whole.
    const auto dot = text.find_last_of(buildNumberSplitDelims[0]);
    return TrimLineEnd(dot == std::string::npos ? text : text.substr(dot + 1));
}
