/*
 * Hands asset and scene requests to the content package and returns the handles it gives back. The
 * download and catalog calls share one helper that can release their handle on completion. Apart
 * from the package reference no state is kept here: the cache path is worked out from the current
 * data folder at each call, and clearing the catalogs works directly on the disk.
 */
#include "foundation/assets/CatalogProxy.h"

#include <stdexcept>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Halvorn::AssetManagement {
namespace {

AsyncOperationHandle AutoRelease(AsyncOperationHandle handle, bool autoReleaseHandle) {
    // The callback releases the handle once the operation completes. A caller that needs the
    // result after that passes false and releases the handle itself.
    if (autoReleaseHandle)
        handle.OnCompleted([](const AsyncOperationHandle& done) { done.Release(); });
    return handle;
}

}  // namespace

std::string CatalogProxy::kCacheDataFolder() {
    std::string folder = engine::DataFolder::Path().string();
    // empty() is tested first because front() on an empty string is undefined. The path "data"
    // becomes "/data/com.halvorn.content/"; an empty one becomes "/", which needs no second slash,
    // and gives "/com.halvorn.content/".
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
    // A null parent is passed on as a null game object instead of being dereferenced.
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
    const std::filesystem::path cache = engine::DataFolder::Path() / kCacheFolderName;
    std::error_code ec;
    // symlink_status describes a link itself, where status would follow it and report the
    // directory behind it.
    const auto status = std::filesystem::symlink_status(cache, ec);
    // Absent, or a link in place of the folder: nothing is touched.
    if (ec || !std::filesystem::is_directory(status))
        return;
    // Only strictly inside the data folder, following no links.
    const engine::FileError error = engine::Files::DeleteFolder(cache);
    // An absent cache returns quietly above, but a failed delete must reach the caller, since old
    // catalogs may still be there.
    if (error.kind != engine::FileErrorKind::None)
        throw std::runtime_error(error.message);
}

}  // namespace Halvorn::AssetManagement
