#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/assets/ICatalogProxy.h"
#include "foundation/bundles/ApplicationVersion.h"
#include "foundation/bundles/operations/AsyncOperationBase.h"

namespace Halvorn::AssetManagement::Operations {

// Initializes the content catalog; with a pending balance version it points
// the catalog check at the pending version's remote path.
class InitializeCatalogOperation : public AsyncOperationBase {
  public:
    static constexpr const char* URL = "/{0}/{1}/{2}/";

    InitializeCatalogOperation(std::shared_ptr<ICatalogProxy> catalog, ApplicationVersion applicationVersion)
        : catalog(std::move(catalog)), applicationVersion(std::move(applicationVersion)) {}
    bool MoveNext() override;
    // Releases the initialization handle.
    void Dispose() override;

    // The two remote paths of a pending version: {current, pending}.
    static std::pair<std::string, std::string> RemotePaths(const ApplicationVersion& version);

    const std::shared_ptr<ICatalogProxy> catalog;
    const ApplicationVersion applicationVersion;
    AsyncOperationHandle operation;
};

// Deletes the local catalog cache when the catalog is to be checked.
class ClearCatalogOperation : public AsyncOperationBase {
  public:
    ClearCatalogOperation(std::shared_ptr<ICatalogProxy> catalog, bool checkCatalog)
        : catalog(std::move(catalog)), checkCatalog(checkCatalog) {}
    bool MoveNext() override;

    const std::shared_ptr<ICatalogProxy> catalog;
    const bool checkCatalog;
};

// Asks which catalogs have updates; result: their ids (empty without a check).
class CheckForCatalogUpdatesOperation : public AsyncOperationBase,
                                        public IAsyncOperationOf<std::vector<std::string>> {
  public:
    CheckForCatalogUpdatesOperation(std::shared_ptr<ICatalogProxy> catalog, bool checkCatalog)
        : checkCatalog(checkCatalog), catalog(std::move(catalog)) {}
    bool MoveNext() override;
    std::vector<std::string> result() const override;
    void Dispose() override;

    const bool checkCatalog;
    const std::shared_ptr<ICatalogProxy> catalog;
    AsyncOperationHandle operationHandle;
};

// Downloads the catalogs that the check found changed.
class UpdateCatalogOperation : public AsyncOperationBase {
  public:
    UpdateCatalogOperation(std::shared_ptr<ICatalogProxy> catalog,
                           std::shared_ptr<IAsyncOperationOf<std::vector<std::string>>> checkOperation)
        : catalog(std::move(catalog)), checkOperation(std::move(checkOperation)) {}
    bool MoveNext() override;
    void Dispose() override;

    engine::Event<const AsyncOperationHandle&> DownloadOperationCreated;
    const std::shared_ptr<ICatalogProxy> catalog;
    const std::shared_ptr<IAsyncOperationOf<std::vector<std::string>>> checkOperation;
    AsyncOperationHandle operationHandle;

  private:
    bool started_ = false;
};

}  // namespace Halvorn::AssetManagement::Operations
