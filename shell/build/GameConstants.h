#pragma once

#include <string>
#include <string_view>

#include "state/services/OfflineIdentity.h"

// The build's fixed settings: scene names, resource and content paths, save
// keys, the offline player's placeholder identity, and the analytics and
// attribution settings. The analytics endpoint, its key and the attribution
// token are not compiled in: they are read at start from the build settings
// (BuildSettings.h), empty when none are given.
struct GameConstants {
    static constexpr std::string_view ASSET_MENU_PREFIX = "Ostrel";
    static constexpr std::string_view APP_PACKAGE_NAME = "com.halvorn.ostrel";
    static constexpr std::string_view ITUNE_APP_ID = "";
    static constexpr int DEV_BALANCE_VERSION = -1;
    static constexpr std::string_view ASSET_BUNDLE_REMOTE_DIRECTORY_NAME = "ostrel";
    // The two switches: fixed when the build is made.
    static constexpr bool ENABLE_BALANCE_DATA_SERVER_EXPORT = false;
    static constexpr bool ENABLE_ANALYTICS = true;
    static constexpr std::string_view TEMPLATES_PATH = "Templates/";
    static constexpr std::string_view PROJECT_RELATIVE_RESOURCES_PATH = "Assets/AssetBundles/";
    static constexpr std::string_view PROJECT_RELATIVE_BALANCE_DATA_PATH = "Assets/AssetBundles/BalanceData/";
    static constexpr std::string_view PROJECT_RELATIVE_LEVELS_BALANCE_DATA_PATH =
        "Assets/AssetBundles/BalanceData/Levels/";
    static constexpr std::string_view PROJECT_RELATIVE_DESCRIPTION_LINKER_ASSET_PATH =
        "Assets/AssetBundles/BalanceData/DescriptionLinker.asset";
    static constexpr std::string_view BALANCE_DATA_PATH = "BalanceData/";
    static constexpr std::string_view DESCRIPTION_LINKER_PATH = "BalanceData/DescriptionLinker";
    static constexpr std::string_view BALANCE_VERSION_DESCRIPTION_FILE = "BalanceVersion";
    static constexpr std::string_view BUILD_NUMBER_FILE_NAME = "buildnumber";
    static constexpr std::string_view BUILD_NUMBER_FILE_PATH = "Assets/Resources/buildnumber.txt";
    static constexpr std::string_view CONNECTIVITY_ERROR = "Cannot connect to destination host";
    static constexpr std::string_view OFFLINE_USER_ID = OfflineIdentity::USER_ID;
    static constexpr std::string_view OFFLINE_FRIEND_CODE = OfflineIdentity::FRIEND_CODE;
    static constexpr std::string_view APPLICATION_LOADING_SCENE = "ApplicationLoading";
    static constexpr std::string_view MAIN_MENU_SCENE = "MainMenu";
    // Secure address of the analytics collection endpoint (its path ends in
    // "/ostrel-bouncer/"); empty when the build settings give none.
    static std::string GOOGLE_PUBSUB_ANALYTICS_END_POINT_URL();
    // API key of the collection endpoint; empty when none is given. Never log it.
    static std::string GOOGLE_PUBSUB_ANALYTICS_API_KEY();
    // While empty, no Google Play Games platform is created.
    static constexpr std::string_view GOOGLE_PLAY_GAMES_SERVER_CLIENT_ID = "";
    static constexpr std::string_view CDN_BASE_URL = "";
    static constexpr std::string_view BUILD_CONFIGURATION_PATH = "Assets/BuildConfiguration/";
    static constexpr std::string_view BUILD_TARGET_CONFIGURATION_PATH =
        "Assets/BuildConfiguration/Default.asset";
    static constexpr std::string_view GAME_SAVE_DATA_STORAGE_KEY = "json_save";
    static constexpr std::string_view GAME_SAVE_BACKUP_DATA_STORAGE_KEY = "json_save_backup";
    // App token of the attribution service; empty when none is given. Never log it.
    static std::string ATTRIBUTION_APP_TOKEN();
    // Address of the first timed event's game-screen template.
    static constexpr std::string_view ITALIAN_EVENT_VIEW_ADDRESS = "Views/Event/FireflyFestivalGameView";
};
