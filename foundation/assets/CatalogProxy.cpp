#include "foundation/assets/CatalogProxy.h"

#include <cstdlib>
#include <mutex>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Halvorn::AssetManagement {
namespace {

std::filesystem::path& DataFolder() {
    static std::filesystem::path folder = [] {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            return std::filesystem::path(xdg) / "ostrel";
        if (const char* home = std::getenv("HOME"); home && *home) {
            return std::filesystem::path(home) / ".local/share/ostrel";
        }
        return std::filesystem::path();
    }();
    return folder;
}

AsyncOperationHandle AutoRelease(AsyncOperationHandle handle, bool autoReleaseHandle) {
    if (autoReleaseHandle)
        handle.OnCompleted([](const AsyncOperationHandle& done) { done.Release(); });
    return handle;
}

}  // namespace

void CatalogProxy::SetDataFolder(const std::filesystem::path& folder) {
    DataFolder() = folder;
}

std::string CatalogProxy::kCacheDataFolder() {
    std::string folder = DataFolder().string();
    if (folder.empty() || folder.front() != '/')
        folder = "/" + folder;
    if (folder.back() != '/')
        folder += "/";
    return folder + kCacheFolderName + "/";
}

AsyncOperationHandle CatalogProxy::LoadSceneAsync(const std::string& key, engine::LoadSceneMode mode,
                                                  bool activateOnLoad, int priority) {
    return package_.LoadSceneAsync(key, static_cast<int>(mode), activateOnLoad, priority);
}

AsyncOperationHandle CatalogProxy::InstantiateAsync(const std::string& key, engine::Transform* parent,
                                                    bool instantiateInWorldSpace, bool trackHandle) {
    return package_.InstantiateAsync(key, parent ? parent->gameObject() : nullptr, instantiateInWorldSpace,
                                     trackHandle);
}

AsyncOperationHandle CatalogProxy::DownloadDependenciesAsync(const std::string& key, bool autoReleaseHandle) {
    return AutoRelease(package_.DownloadDependenciesAsync(key), autoReleaseHandle);
}

AsyncOperationHandle CatalogProxy::CheckForCatalogUpdates(bool autoReleaseHandle) {
    return AutoRelease(package_.CheckForCatalogUpdates(), autoReleaseHandle);
}

AsyncOperationHandle CatalogProxy::UpdateCatalogs(const std::vector<std::string>& catalogIds,
                                                  bool autoReleaseHandle) {
    return AutoRelease(package_.UpdateCatalogs(catalogIds), autoReleaseHandle);
}

AsyncOperationHandle CatalogProxy::InitializeAsync(const std::string& /*current*/,
                                                   const std::string& /*pending*/) {
    // The built-in bundle publishes no remote hash, so there is no location
    // to redirect: the check that follows compares the local catalog only.
    return package_.InitializeAsync();
}

void CatalogProxy::ClearCatalogs() {
    const std::filesystem::path data = DataFolder();
    if (data.empty() || !data.is_absolute())
        return;
    const std::filesystem::path cache = data / kCacheFolderName;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(cache, ec);
    if (ec || !std::filesystem::is_directory(status))
        return;  // absent, or a link: leave it
    const auto rel = cache.lexically_normal().lexically_relative(data.lexically_normal());
    if (rel.empty() || rel == "." || *rel.begin() == "..")
        return;
    // remove_all does not follow symbolic links inside the folder.
    std::filesystem::remove_all(cache);
}

}  // namespace Halvorn::AssetManagement
