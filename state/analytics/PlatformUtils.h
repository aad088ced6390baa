#pragma once

#include <string>
#include <string_view>

// Links to the game's page in the phone stores.
class PlatformUtils {
  public:
    static constexpr std::string_view IOS_APP_BASE_URL = "itms-apps://apps.apple.com/app/id";
    static constexpr std::string_view ANDROID_APP_BASE_URL = "market://details?id=";
    static constexpr std::string_view ANDROID_PACKAGE_ID = "com.quillmarsh.emberloaf";

    // The Android store's app-details link of the game.
    static std::string AppPageUrl();
    // Opens the store page. Desktops have no store app, so nothing opens here.
    static void OpenAppPage();
};
