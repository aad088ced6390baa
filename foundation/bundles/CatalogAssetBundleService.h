#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/assets/BalanceVersionDescription.h"
#include "foundation/assets/IAssetBundleService.h"
#include "foundation/bundles/ApplicationVersion.h"
#include "foundation/bundles/pipelines/IAssetBundleLoadingPipeline.h"

namespace Halvorn::AssetManagement {

// Keeps the downloadable content current. It knows the balance version built
// into the app, the one last loaded on this device (preference
// "AssetManagement_AssetBundleVersion") and a newer one announced at run
// time, decides whether the next run clears the bundle cache and checks the
// catalog, runs the update pipeline and reports the outcome. The app version
// and balance version preferences are written only after an update has
// completed, so a start after a failed or killed first update checks again.
//
// Every run ends with LoadCompletedEvent; a failed one first raises
// LoadFailedEvent with its cause (IOException for input/output failures,
// Other for everything else), and its pipeline is disposed either way.
class CatalogAssetBundleService : public IAssetBundleService {
  public:
    static constexpr const char* kLogTag = "CatalogAssetBundleService";

    explicit CatalogAssetBundleService(const BalanceVersionDescription& balanceVersion);
    CatalogAssetBundleService(const BalanceVersionDescription& balanceVersion,
                              std::shared_ptr<Pipelines::IAssetBundleLoadingPipelineFactory> factory);

    // Process-wide state. The app version is the build's own
    // (engine::Application::version()) until set. It splits at its last ".": "1.4.2"
    // gives "1.4" and "2". A version without "." is not supported (it is
    // taken whole, with an empty patch).
    static void SetApplicationVersion(const std::string& version);
    static const std::string& fullApplicationVersion();
    static const std::string& applicationVersion();
    static const std::string& applicationPatchVersion();
    static std::optional<int> pendingBalanceVersion();
    static int buildBalanceVersion();
    // The preference, or the build's balance version when it is absent.
    static int loadedBalanceVersion();
    // The pending version when set, else the loaded one.
    static int balanceVersion();
    static void balanceVersion(int value);
    // Forgets the process-wide state, as a new process would (tests).
    static void ResetProcessState();

    engine::Event<bool>& LoadCompletedEvent() override { return loadCompleted_; }
    engine::Event<IAssetDownloadRequest&>& DownloadingEvent() override { return downloading_; }
    engine::Event<LoadFailedCause>& LoadFailedEvent() override { return loadFailed_; }
    int loadedVersion() const override { return loadedBalanceVersion(); }
    void latestVersion(int value) override;
    bool isAssetBundlesLoaded() const override { return isAssetBundlesLoaded_; }
    bool canUpdateAssetBundles() const override;
    float downloadProgress() const override;
    engine::Routine TryUpdateAssetBundles() override;
    engine::Routine ForceUpdateAssetBundles() override;
    void Destroy() override {}

    // Builds and wires the pipeline of one run; the caller advances it (one
    // MoveNext per frame). TryUpdateAssetBundles runs it as a routine.
    std::shared_ptr<Pipelines::IAssetBundleLoadingPipeline> CreateUpdatePipeline();

    bool clearCache() const { return clearCache_; }
    bool checkCatalog() const { return checkCatalog_; }
    const std::shared_ptr<IAssetDownloadRequest>& downloadDependenciesRequest() const {
        return downloadDependenciesRequest_;
    }

  protected:
    virtual std::shared_ptr<IAssetDownloadRequest> CreateDownloadRequestImpl(
        DownloadOperationName name, const AsyncOperationHandle& handle, std::int64_t size);

  private:
    void CreateDownloadRequest(DownloadOperationName name, const AsyncOperationHandle& handle,
                               std::int64_t size);
    void OnTryUpdateAssetBundlesCompleted(Pipelines::IAssetBundleLoadingPipeline& pipeline);
    void HandleFailedOperation(Pipelines::IAssetBundleLoadingPipeline& pipeline);

    engine::Event<bool> loadCompleted_;
    engine::Event<IAssetDownloadRequest&> downloading_;
    engine::Event<LoadFailedCause> loadFailed_;
    bool isAssetBundlesLoaded_ = false;
    std::shared_ptr<IAssetDownloadRequest> downloadDependenciesRequest_;
    std::shared_ptr<Pipelines::IAssetBundleLoadingPipelineFactory> factory_;
    bool clearCache_ = false;
    bool checkCatalog_ = false;
    // The app's version changed and no update has completed since.
    bool storeVersions_ = false;
};

}  // namespace Halvorn::AssetManagement
