/*
 * Loads one asset bundle from a local file, the bundle cache or the network and reports the
 * outcome through one callback. The public BeginOperation keeps the request and the callback, then
 * passes the path to the subclass's own start step. That step ends in CompleteOperation or
 * FailOperation, which let go of both before calling back. Files, cached bytes and downloads all
 * pass through LoadVerified, so a hash in the options is checked before the bytes become a bundle.
 * CanBeginOperation has to be asked first, since the public BeginOperation does not test the path.
 */
#include "foundation/bundles/providers/ResourceHandlers.h"

#include <stdexcept>

#include "engine/io/FileWorker.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "foundation/assetpacks/CatalogAssetDelivery.h"
#include "foundation/assets/content/Sha256.h"
#include "foundation/bundles/providers/BundleDiskCache.h"
#include "foundation/data/IOExceptions.h"

namespace Halvorn::AssetDelivery::ResourceHandlers {
namespace {

constexpr const char* kLogTag = "AssetBundleProvider";

std::exception_ptr Error(const std::string& message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

// A path containing "://" is turned away before the disk is looked at, which leaves it to the
// download handlers. A folder is refused too, because it exists but has no bytes to read.
bool IsLocalFile(const std::string& path) {
    return !path.empty() && path.find("://") == std::string::npos && engine::Files::Exists(path) &&
           !engine::Files::IsFolder(path);
}

}  // namespace

bool AssetBundleResourceHandlerBase::CanBeginOperation(const ProvideHandle& handle) {
    return IsValidPath(handle.TransformInternalId());
}

void AssetBundleResourceHandlerBase::BeginOperation(std::shared_ptr<ProvideHandle> handle,
                                                    Callback callback) {
    provideHandle = std::move(handle);
    completedCallback = std::move(callback);
    // The request keeps this progress function and the handler keeps the request, so a strong
    // pointer here would form a cycle that holds both in memory. Once the handler is gone,
    // progress reads 0.
    std::weak_ptr<AssetBundleResourceHandlerBase> weak = shared_from_this();
    provideHandle->SetProgressCallback([weak] {
        const auto self = weak.lock();
        return self ? self->PercentComplete() : 0.0f;
    });
    // The path is a temporary string that lives until this call returns, so it stays valid even
    // when the load ends inside the call and provideHandle is reset.
    BeginOperation(provideHandle->TransformInternalId());
}

// The pointer leads into the location held by provideHandle, so use it only before
// CompleteOperation or FailOperation resets that handle. It is null without a handle, a location
// or options.
const BundleRequestOptions* AssetBundleResourceHandlerBase::requestOptions() const {
    return provideHandle && provideHandle->location && provideHandle->location->data
               ? &*provideHandle->location->data
               : nullptr;
}

std::shared_ptr<AssetBundle> AssetBundleResourceHandlerBase::LoadVerified(const std::string& bytes,
                                                                          const BundleRequestOptions* options,
                                                                          const std::string& fallbackName,
                                                                          std::string* error) {
    // Without options or with an empty hash the bytes are loaded unchecked, which is how a local
    // file without a hash gets through. The comparison is on exact text, so the catalog's hash
    // must be written the way Sha256Hex writes it.
    if (options && !options->hash.empty()) {
        const std::string actual = AssetManagement::Content::Sha256Hex(bytes);
        if (actual != options->hash) {
            if (error)
                *error = "the bundle's bytes (sha256 " + actual + ") do not match the catalog's hash " +
                         options->hash;
            return nullptr;
        }
    }
    // The catalog's bundle name wins; the fallback, which callers set to the path or URL, serves
    // only when that name is missing or empty.
    return AssetBundle::Load(options && !options->bundleName.empty() ? options->bundleName : fallbackName,
                             bytes, error);
}

void AssetBundleResourceHandlerBase::FailOperation(const std::string& message) {
    FailOperation(Error(message));
}

void AssetBundleResourceHandlerBase::FailOperation(std::exception_ptr exception) {
    // Called once: the callback (which holds the resource) and the request
    // (whose completion may hold the resource) are let go.
    Callback callback = std::move(completedCallback);
    // A moved-from std::function may still hold something, so it is cleared explicitly. A second
    // completion or failure then finds no callback and does nothing.
    completedCallback = nullptr;
    provideHandle.reset();
    if (callback)
        callback(*this, nullptr, std::move(exception));
}

void AssetBundleResourceHandlerBase::CompleteOperation(std::shared_ptr<AssetBundle> bundle) {
    // The callback gets this fixed message for a null bundle. The specific reason a file could not
    // be read or verified goes to the log instead.
    if (!bundle) {
        FailOperation("Assetbundle failed to load.");
        return;
    }
    Callback callback = std::move(completedCallback);
    completedCallback = nullptr;
    provideHandle.reset();
    if (callback)
        callback(*this, std::move(bundle), nullptr);
}

// --- local files ---

bool LocalAsyncAssetBundleResourceHandler::IsValidPath(const std::string& path) {
    return IsLocalFile(path);
}

void LocalAsyncAssetBundleResourceHandler::BeginOperation(const std::string& path) {
    // The flag is shared between the progress function and the read callback, so progress jumps
    // from 0 to 1 when the read ends, and the progress function needs no reference to the handler.
    auto loading = std::make_shared<bool>(true);
    requestProgress = [loading] { return *loading ? 0.0f : 1.0f; };
    // The read callback holds this strong reference, so the handler and its options stay alive
    // until the file worker answers.
    auto self = std::static_pointer_cast<LocalAsyncAssetBundleResourceHandler>(shared_from_this());
    engine::FileWorker::ReadAll(path, [self, path, loading](engine::FileReadResult read) {
        *loading = false;
        if (!read.Ok()) {
            engine::Log::Warning("Bundle file " + path + ": " + read.error.message, kLogTag);
            self->CompleteOperation(nullptr);
            return;
        }
        std::string error;
        auto bundle = LoadVerified(read.bytes, self->requestOptions(), path, &error);
        if (!bundle)
            engine::Log::Warning("Bundle file " + path + ": " + error, kLogTag);
        self->CompleteOperation(std::move(bundle));
    });
}

bool LocalSyncAssetBundleResourceHandler::IsValidPath(const std::string& path) {
    return IsLocalFile(path);
}

// The callback runs before this method returns, whether the load succeeds or fails.
void LocalSyncAssetBundleResourceHandler::BeginOperation(const std::string& path) {
    engine::FileReadResult read = engine::Files::ReadAll(path);
    if (!read.Ok()) {
        engine::Log::Warning("Bundle file " + path + ": " + read.error.message, kLogTag);
        CompleteOperation(nullptr);
        return;
    }
    std::string error;
    auto bundle = LoadVerified(read.bytes, requestOptions(), path, &error);
    if (!bundle)
        engine::Log::Warning("Bundle file " + path + ": " + error, kLogTag);
    CompleteOperation(std::move(bundle));
}

// --- asset packs (none on this platform) ---

bool AssetPackAssetBundleResourceHandlerBase::IsValidPath(const std::string& path) {
    // The length test comes first because the subtraction below is unsigned: for a path shorter
    // than the 7 characters of ".bundle" it would wrap to a huge offset and compare would throw.
    const std::string extension = ".bundle";
    if (path.size() < extension.size() ||
        path.compare(path.size() - extension.size(), extension.size(), extension) != 0)
        return false;
    return CatalogAssetDelivery::IsPack(CatalogAssetDelivery::FileStem(path));
}

void AssetPackAssetBundleResourceHandlerBase::BeginOperation(const std::string& path) {
    BeginOperationImpl(CatalogAssetDelivery::FileStem(path));
}

// Both pack handlers fail at once through the callback, so a caller that starts one still gets its
// answer.
void AssetPackAsyncAssetBundleResourceHandler::BeginOperationImpl(const std::string&) {
    FailOperation("Error downloading status: Unavailable");
}

void AssetPackSyncAssetBundleResourceHandler::BeginOperationImpl(const std::string& assetPackName) {
    FailOperation("Asset Pack was not retrieved Synchronously: '" + assetPackName + "'.");
}

// --- downloads ---

void WebRequestAssetBundleResourceHandlerBase::BeginOperation(const std::string& path) {
    // HandleResult comes back here for each retry, so the hash test, the cache lookup and the URL
    // check are repeated before every attempt.
    url_ = path;
    const BundleRequestOptions* options = requestOptions();
    auto finalFailure = [&](const std::string& why) {
        FailOperation("RemoteAssetBundleProvider unable to load from url " + path + ", result='" + why +
                      "'.");
    };
    // Downloaded content is used only once it matches the catalog's hash.
    if (!options || !BundleDiskCache::IsSha256(options->hash)) {
        finalFailure("the catalog gives no SHA-256 to check the bundle against");
        return;
    }
    // Cached bytes are hashed again before use. If they do not match or do not load, the method
    // falls through to the download and the error is dropped.
    if (auto cached = BundleDiskCache::Read(options->bundleName, options->hash)) {
        std::string error;
        if (auto bundle = LoadVerified(*cached, options, path, &error)) {
            CompleteOperation(std::move(bundle));
            return;
        }
    }
    // CheckUrl returns an empty string for an acceptable URL and the reason otherwise. A refusal
    // ends the operation without using up a retry, and a cached bundle is served without this
    // check.
    if (std::string refused = engine::HttpClient::CheckUrl(path); !refused.empty()) {
        finalFailure(refused);
        return;
    }
    engine::HttpRequest request;
    request.url = path;
    // Zero or less leaves the request's own default in place, and the redirect limit below is
    // handled the same way.
    if (options->timeout > 0)
        request.timeoutSeconds = options->timeout;
    if (options->redirectLimit > 0)
        request.redirectLimit = options->redirectLimit;
    BeginOperationImpl(request);
}

void WebRequestAssetBundleResourceHandlerBase::HandleResult(const engine::HttpRequest& webRequest,
                                                            const engine::HttpResponse& response) {
    const BundleRequestOptions* options = requestOptions();
    std::string error = response.error;
    std::shared_ptr<AssetBundle> bundle;
    // A response can arrive intact and still fail LoadVerified, which then replaces the error
    // text. Such a download is retried just like a network failure.
    if (response.Ok()) {
        bundle = LoadVerified(response.body, options, webRequest.url, &error);
        if (bundle) {
            // The bundle is delivered only after its bytes are in the cache. A failed store ends
            // the operation at once, without a retry, because the download itself worked.
            if (engine::FileError stored =
                    BundleDiskCache::Store(options->bundleName, options->hash, response.body)) {
                FailOperation(std::make_exception_ptr(
                    IO::IOException("The bundle " + options->bundleName +
                                    " could not be kept in the cache: " + stored.message)));
                return;
            }
            CompleteOperation(std::move(bundle));
            return;
        }
    }
    const int retryCount = options ? options->retryCount : 0;
    // The count before the increment decides. With retryCount 2, the failures see 0, 1 and 2: the
    // first two start again, logged as 1/2 and 2/2, and the third is final, making three attempts
    // in all.
    const int before = retries++;
    if (before < retryCount) {
        engine::Log::Warning("Web request " + webRequest.url + " failed with error '" + error +
                                 "', retrying (" + std::to_string(retries) + "/" +
                                 std::to_string(retryCount) + ")...",
                             kLogTag);
        BeginOperation(webRequest.url);
        return;
    }
    FailOperation("RemoteAssetBundleProvider unable to load from url " + webRequest.url + ", result='" +
                  error + "'.");
}

void WebRequestAsyncAssetBundleResourceHandler::BeginOperationImpl(const engine::HttpRequest& webRequest) {
    webRequestQueueOperation = WebRequestQueue::QueueRequest(webRequest);
    auto self = std::static_pointer_cast<WebRequestAsyncAssetBundleResourceHandler>(shared_from_this());
    auto onSent = [self, webRequest](const std::shared_ptr<engine::HttpOperation>& send) {
        // The progress function watches the transfer without keeping it alive, and reads 0 once it
        // is gone.
        std::weak_ptr<engine::HttpOperation> weakSend = send;
        self->requestProgress = [weakSend] {
            const auto op = weakSend.lock();
            return op ? op->progress() : 0.0f;
        };
        send->OnCompleted([self, webRequest](engine::HttpOperation& done) {
            // Progress is cleared before the result is handled, because a retry started by
            // HandleResult may install its own progress function, which clearing afterwards would
            // wipe out.
            self->requestProgress = nullptr;
            self->HandleResult(webRequest, done.response());
        });
    };
    // With a free slot, QueueRequest has already sent the request and completed the operation
    // before returning, so an OnComplete set now would not be called. Only a queued request needs
    // the callback.
    if (webRequestQueueOperation->IsDone())
        onSent(webRequestQueueOperation->Result);
    else
        webRequestQueueOperation->OnComplete = onSent;
}

engine::HttpRequest WebRequestSyncAssetBundleResourceHandler::BoundedRequest(
    const engine::HttpRequest& webRequest) {
    engine::HttpRequest bounded = webRequest;
    if (bounded.timeoutSeconds <= 0)
        bounded.timeoutSeconds = kDefaultBlockingTimeoutSeconds;
    return bounded;
}

void WebRequestSyncAssetBundleResourceHandler::BeginOperationImpl(const engine::HttpRequest& webRequest) {
    // The bound applies to each attempt. A retry runs nested inside HandleResult, so retryCount 2
    // can mean three bounded downloads before this returns.
    HandleResult(webRequest, engine::HttpClient::Get(BoundedRequest(webRequest)));
}

}  // namespace Halvorn::AssetDelivery::ResourceHandlers
