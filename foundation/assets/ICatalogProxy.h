#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/assets/AssetType.h"
#include "foundation/assets/content/AsyncOperationHandle.h"

namespace engine {
class Transform;
enum class LoadSceneMode;
}  // namespace engine

namespace Halvorn::AssetManagement {

// The thin layer through which the asset library reaches the content
// package: every operation is one call into it, returning its handle.
class ICatalogProxy : public virtual engine::Object {
  public:
    virtual AsyncOperationHandle LoadSceneAsync(const std::string& key, engine::LoadSceneMode mode,
                                                bool activateOnLoad, int priority) = 0;
    virtual AsyncOperationHandle LoadAssetAsync(const std::string& key, const AssetType& type) = 0;
    virtual AsyncOperationHandle InstantiateAsync(const std::string& key, engine::Transform* parent,
                                                  bool instantiateInWorldSpace, bool trackHandle) = 0;
    virtual AsyncOperationHandle InitializeAsync() = 0;
    virtual void Release(const AsyncOperationHandle& handle) = 0;
    virtual AsyncOperationHandle GetDownloadSizeAsync(const std::string& key) = 0;
    virtual AsyncOperationHandle DownloadDependenciesAsync(const std::string& key,
                                                           bool autoReleaseHandle) = 0;
    // Completes with a std::vector<std::string> of catalog ids that have updates.
    virtual AsyncOperationHandle CheckForCatalogUpdates(bool autoReleaseHandle) = 0;
    virtual AsyncOperationHandle UpdateCatalogs(const std::vector<std::string>& catalogIds,
                                                bool autoReleaseHandle) = 0;
    // Initialization after which the catalog check compares against the
    // catalog published for the pending version path.
    virtual AsyncOperationHandle InitializeAsync(const std::string& current, const std::string& pending) = 0;
    virtual void ClearCatalogs() = 0;
};

}  // namespace Halvorn::AssetManagement
