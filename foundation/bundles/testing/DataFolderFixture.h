/*
 * Gives each test its own temporary data folder and resets the process-wide settings, preferences
 * and bundle state around it. The constructor sets everything up and the destructor undoes it, so
 * fixtures must not overlap: they share the same global state.
 */
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/MainThreadQueue.h"
#include "foundation/bundles/CatalogAssetBundleService.h"
#include "foundation/bundles/ContentSettings.h"
#include "foundation/bundles/providers/AssetBundle.h"

namespace Halvorn::AssetManagement::testing {

// A fresh data folder with empty preferences, the app version 1.4.2 and a new
// process's bundle state, for each test; put back afterwards.
class DataFolderFixture {
  public:
    // Process id and counter keep folders apart between parallel processes and successive tests:
    // process 4120 gets ostrel-content-4120-1, then ostrel-content-4120-2.
    DataFolderFixture() {
        static int counter = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("ostrel-content-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A reused process id could otherwise bring back files left by an earlier run.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // The folder is switched before the preferences are reloaded and deleted, so the deletion
        // follows the move to the test's folder.
        engine::DataFolder::SetPath(folder_);
        engine::PlayerPrefs::Reload();
        engine::PlayerPrefs::DeleteAll();
        engine::MainThreadQueue::Clear();
        CatalogAssetBundleService::SetApplicationVersion("1.4.2");
        NewProcess();
        ContentSettings::SetContentUrl(std::nullopt);
        engine::Log::SetConsoleEnabled(false);
    }
    ~DataFolderFixture() {
        NewProcess();
        ContentSettings::SetContentUrl(std::nullopt);
        engine::DataFolder::SetPath({});
        engine::PlayerPrefs::Reload();
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, which would end the
        // program from a destructor.
        std::filesystem::remove_all(folder_, ec);
        engine::Log::SetConsoleEnabled(true);
    }
    // What a new process starts with: no pending version, no bundle loaded.
    static void NewProcess() {
        CatalogAssetBundleService::ResetProcessState();
        // Bundles are unloaded while the map still holds them; clearing it first would leave
        // nothing to call Unload on.
        for (auto& [name, loaded] : AssetDelivery::AssetBundleCache::assetBundles()) loaded.Unload();
        AssetDelivery::AssetBundleCache::assetBundles().clear();
    }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

}  // namespace Halvorn::AssetManagement::testing
