#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/http/HttpClient.h"
#include "foundation/bundles/providers/AssetBundle.h"
#include "foundation/bundles/providers/ProvideHandle.h"
#include "foundation/bundles/providers/WebRequestQueue.h"

namespace Halvorn::AssetDelivery::ResourceHandlers {

// One way of loading a bundle (a local file, a download); a provider tries a
// chain of them and takes the first that accepts the bundle's path.
class IAssetBundleResourceHandler {
  public:
    using Callback = std::function<void(IAssetBundleResourceHandler& handler, std::shared_ptr<AssetBundle>,
                                        std::exception_ptr)>;
    virtual ~IAssetBundleResourceHandler() = default;
    virtual bool CanBeginOperation(const ProvideHandle& provideHandle) = 0;
    virtual void BeginOperation(std::shared_ptr<ProvideHandle> provideHandle, Callback completedCallback) = 0;
    virtual void Unload() = 0;
};

class AssetBundleResourceHandlerBase : public IAssetBundleResourceHandler,
                                       public std::enable_shared_from_this<AssetBundleResourceHandlerBase> {
  public:
    bool CanBeginOperation(const ProvideHandle& provideHandle) override;
    void BeginOperation(std::shared_ptr<ProvideHandle> provideHandle, Callback completedCallback) override;
    void Unload() override { requestProgress = nullptr; }
    virtual bool IsValidPath(const std::string& path) = 0;
    virtual float PercentComplete() { return requestProgress ? requestProgress() : 0.0f; }

    // The bundle in some bytes when they match the options' hash (when the
    // options give one); null with the reason otherwise.
    static std::shared_ptr<AssetBundle> LoadVerified(const std::string& bytes,
                                                     const BundleRequestOptions* options,
                                                     const std::string& fallbackName, std::string* error);

  protected:
    virtual void BeginOperation(const std::string& path) = 0;
    const BundleRequestOptions* requestOptions() const;
    void FailOperation(const std::string& message);
    void FailOperation(std::exception_ptr exception);
    // A null bundle fails with "Assetbundle failed to load.".
    void CompleteOperation(std::shared_ptr<AssetBundle> bundle);

    Callback completedCallback;
    std::shared_ptr<ProvideHandle> provideHandle;
    // The progress of the load in flight, if any.
    std::function<float()> requestProgress;
};

// A bundle file on disk, read on the file worker.
class LocalAsyncAssetBundleResourceHandler : public AssetBundleResourceHandlerBase {
  public:
    bool IsValidPath(const std::string& path) override;

  protected:
    void BeginOperation(const std::string& path) override;
};

// A file inside the app's own archive: there is none on this platform, so it
// accepts no path.
class JarAsyncAssetBundleResourceHandler : public LocalAsyncAssetBundleResourceHandler {
  public:
    bool IsValidPath(const std::string&) override { return false; }
};

// A bundle file on disk, read at once.
class LocalSyncAssetBundleResourceHandler : public AssetBundleResourceHandlerBase {
  public:
    bool IsValidPath(const std::string& path) override;
    float PercentComplete() override { return 1.0f; }

  protected:
    void BeginOperation(const std::string& path) override;
};

// A bundle delivered as an asset pack. No bundle is a pack on this platform,
// so these accept no path.
class AssetPackAssetBundleResourceHandlerBase : public AssetBundleResourceHandlerBase {
  public:
    bool IsValidPath(const std::string& path) override;

  protected:
    void BeginOperation(const std::string& path) override;
    virtual void BeginOperationImpl(const std::string& assetPackName) = 0;
};

class AssetPackAsyncAssetBundleResourceHandler : public AssetPackAssetBundleResourceHandlerBase {
  protected:
    void BeginOperationImpl(const std::string& assetPackName) override;
};

class AssetPackSyncAssetBundleResourceHandler : public AssetPackAssetBundleResourceHandlerBase {
  protected:
    void BeginOperationImpl(const std::string& assetPackName) override;
};

// A bundle downloaded over HTTP(S), checked against the catalog's hash and
// kept in the bundle cache on disk; a bundle already there with that hash is
// loaded without the network. A failed download is tried again up to the
// options' retry count.
class WebRequestAssetBundleResourceHandlerBase : public AssetBundleResourceHandlerBase {
  public:
    bool IsValidPath(const std::string& path) override { return path.find("://") != std::string::npos; }

    int retries = 0;

  protected:
    void BeginOperation(const std::string& path) override;
    virtual void BeginOperationImpl(const engine::HttpRequest& webRequest) = 0;
    // Success, a retry or the final failure for one answer.
    void HandleResult(const engine::HttpRequest& webRequest, const engine::HttpResponse& response);

    std::string url_;
};

class WebRequestAsyncAssetBundleResourceHandler : public WebRequestAssetBundleResourceHandlerBase {
  public:
    std::shared_ptr<WebRequestQueueOperation> webRequestQueueOperation;

  protected:
    void BeginOperationImpl(const engine::HttpRequest& webRequest) override;
};

// Blocks the caller until the download ends: at most the options' time-out,
// or 30 seconds when they give none.
class WebRequestSyncAssetBundleResourceHandler : public WebRequestAssetBundleResourceHandlerBase {
  public:
    static constexpr int kDefaultBlockingTimeoutSeconds = 30;

    // The request as it is sent: a time-out of 0 or less becomes the default bound.
    static engine::HttpRequest BoundedRequest(const engine::HttpRequest& webRequest);

  protected:
    void BeginOperationImpl(const engine::HttpRequest& webRequest) override;
};

}  // namespace Halvorn::AssetDelivery::ResourceHandlers
