#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/assets/CatalogProxy.h"
#include "foundation/bundles/RemoteCatalog.h"
#include "foundation/bundles/providers/AssetBundle.h"

namespace Halvorn::AssetManagement {

// The catalog proxy of the content update. Without a content address it is
// the plain proxy over the built-in bundle (nothing to check, nothing to
// download). With one it keeps the server's catalog current:
//  - initialization uses the cached catalog (and the content laid out from
//    its bundles) when there is one, else the built-in bundle;
//  - the check compares the server's "catalog.hash" with the cached one;
//  - the update downloads "catalog.json" and refuses it unless it matches that
//    hash;
//  - the dependency download provides every bundle of a label through the
//    bundle providers (cache on disk first, then the network, each checked
//    against the catalog's hash) and lays their files out as a content
//    folder, on which the content package is initialized.
// Nothing downloaded replaces what the game has until it is whole and sound:
// the content folder is built aside, must pass the content check (so the
// description classes must be registered, as for that check) and is then
// renamed into place with its completion mark; only then is the new catalog
// and its hash cached in the package's catalog cache folder. Content that
// fails the check is logged with its problems and removed, the download
// fails, and the package stays on the content it had.
class ContentUpdateCatalogProxy : public CatalogProxy {
  public:
    static constexpr const char* kCatalogFile = "catalog.json";
    static constexpr const char* kHashFile = "catalog.hash";
    // The catalog id the check reports.
    static constexpr const char* kRemoteCatalogId = "remote";
    static constexpr int kCatalogTimeoutSeconds = 30;

    // The content address defaults to ContentSettings; the built-in bundle is
    // the folder the package reads when this proxy is made.
    explicit ContentUpdateCatalogProxy(
        Content::ContentPackage& package = Content::ContentPackage::Instance());
    ContentUpdateCatalogProxy(Content::ContentPackage& package, std::optional<std::string> contentUrl,
                              std::filesystem::path builtInRoot);

    AsyncOperationHandle InitializeAsync() override;
    AsyncOperationHandle InitializeAsync(const std::string& current, const std::string& pending) override;
    AsyncOperationHandle CheckForCatalogUpdates(bool autoReleaseHandle) override;
    AsyncOperationHandle UpdateCatalogs(const std::vector<std::string>& catalogIds,
                                        bool autoReleaseHandle) override;
    AsyncOperationHandle GetDownloadSizeAsync(const std::string& key) override;
    AsyncOperationHandle DownloadDependenciesAsync(const std::string& key, bool autoReleaseHandle) override;
    // With a content address the cached catalog is only marked stale (the
    // next check fetches the server's catalog) and stays until a new one is
    // installed; without one the cache folder is deleted, and a failed
    // delete is an input/output failure.
    void ClearCatalogs() override;

    const std::optional<std::string>& contentUrl() const { return contentUrl_; }
    // The catalog's location on the server: the base address and a version path.
    const std::string& remoteLocation() const { return location_; }
    const std::optional<RemoteCatalog>& remoteCatalog() const { return catalog_; }
    const std::string& remoteCatalogHash() const { return catalogHash_; }
    const std::filesystem::path& builtInRoot() const { return builtInRoot_; }

    static std::filesystem::path CacheFolder();

  private:
    AsyncOperationHandle Initialize(const std::string& path);
    AsyncOperationHandle Fetch(const std::string& debugName, const std::string& file,
                               std::function<void(Content::AsyncOperation&, const std::string&)> onBody);
    void LoadCachedCatalog();
    void UseContentFolder();
    // Writes the files of the bundles and the catalog as a content folder.
    std::filesystem::path LayOut(const std::vector<std::shared_ptr<AssetDelivery::AssetBundle>>& bundles);
    std::string CatalogWithResources() const;
    // True when the folder holds the complete layout of the current catalog.
    bool IsLaidOut(const std::filesystem::path& folder) const;
    // Logs every problem of the content check, removes the folder and throws
    // when the check finds any.
    void RefuseFailingContent(const std::filesystem::path& folder) const;
    // Caches the catalog downloaded by UpdateCatalogs, once its content is in place.
    void InstallCatalog();
    // Goes back to the catalog the game had before a failed update.
    void DropPendingCatalog();

    // A downloaded catalog that is not installed yet, and the one it replaces.
    struct PendingCatalog {
        std::optional<RemoteCatalog> catalog;
        std::string hash;
        std::string body;
    };

    std::optional<std::string> contentUrl_;
    std::filesystem::path builtInRoot_;
    std::string location_;
    std::optional<RemoteCatalog> catalog_;
    std::string catalogHash_;
    std::string remoteHash_;
    std::optional<PendingCatalog> pendingCatalog_;
    bool cachedCatalogStale_ = false;
};

}  // namespace Halvorn::AssetManagement
