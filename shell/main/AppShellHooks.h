#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IValidationService;

namespace Halvorn {
class ServiceLocator;
namespace AssetManagement {
class IAssetManager;
}
}  // namespace Halvorn

class ISocialPlatformManager;

// What start-up needs from the layers above the shell, which it may not
// include: the composition in app/ (or a test) sets them once per process.
// Every hook may stay empty; start-up then does without it.
struct AppShellHooks {
    // The process's asset manager; empty: the catalog asset manager over the built-in content.
    std::function<std::shared_ptr<Halvorn::AssetManagement::IAssetManager>()> createAssetManager;
    // Registers a new view manager (and what answers for it) in the locator of an app start.
    // The answer owns what it registered, for as long as that start lasts.
    std::function<std::shared_ptr<void>(Halvorn::ServiceLocator&)> registerViewManager;
    // Whether any content can be loaded when its update failed; empty: yes.
    std::function<bool()> hasUsableContent;
    // The sign-in platforms of an app start (the social platform factory); empty: none.
    std::function<std::vector<std::shared_ptr<ISocialPlatformManager>>(Halvorn::ServiceLocator&)>
        createSocialPlatformManagers;
    // Opens the save-data corruption menu with the account error.
    std::function<void(Halvorn::AssetManagement::IAssetManager&, const std::string& error)>
        openSaveDataCorruptionMenu;
    // Shows the fixed error menu (Restart, Contact support) when start-up failed.
    std::function<void(const std::string& error)> showStartFailure;
    // The audio preference cache is read afresh at load; every player stops before quitting.
    std::function<void()> resetAudioPrefsCache;
    std::function<void()> stopAllAudio;
    // Register the commands of the layers above at user-ready (the level-up command) and drop
    // them at the tear-down of the start.
    std::function<void(IValidationService&)> registerValidations;
    std::function<void(IValidationService&)> unregisterValidations;
    // Hands the analytics observers the services of a start, once they are all registered; they
    // let go of them when the answer is dropped, at the start's tear-down.
    std::function<std::shared_ptr<void>(Halvorn::ServiceLocator&)> injectAnalyticsObservers;
    // Test hook: when it answers an error, the account is not asked for and
    // start-up takes its account-error path with that text.
    std::function<std::optional<std::string>()> forcedAccountError;
    // Test hook: every account answered counts as a sandbox account.
    bool sandboxAccounts = false;

    static AppShellHooks& Current();
};
