/*
 * Turns a request for a bundle, or for a file inside one, into a completed ProvideHandle. Start
 * first asks the process-wide cache, then gives the request to the first handler that accepts it;
 * OnCompleted stores the result and CompleteRequest reports it. The providers differ in the chain
 * of handlers they build, and both release through ReleaseBundle. Files are then copied out of a
 * bundle that an earlier request has loaded.
 */
#include "foundation/bundles/providers/AssetBundleProviders.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::AssetDelivery {

using namespace ResourceHandlers;

void ModularAssetBundleResource::Start(std::shared_ptr<ProvideHandle> handle) {
    provideHandle = std::move(handle);
    activeHandler = nullptr;
    requestOptions = provideHandle->location ? provideHandle->location->data : std::nullopt;
    const std::string name = requestOptions ? requestOptions->bundleName : std::string();
    const std::string hash = requestOptions ? requestOptions->hash : std::string();
    if (requestOptions) {
        if (auto cached = AssetBundleCache::GetCachedBundle(name, hash)) {
            assetBundle = std::move(cached);
            CompleteRequest(true, nullptr);
            return;
        }
    }
    // The order of the chain decides: once a handler accepts, later ones are not asked, even if
    // the accepted load then fails.
    Handler chosen;
    for (const Handler& handler : modules) {
        if (handler->CanBeginOperation(*provideHandle)) {
            chosen = handler;
            break;
        }
    }
    if (!chosen) {
        const std::string location =
            provideHandle->location ? provideHandle->location->internalId : std::string();
        CompleteRequest(false, std::make_exception_ptr(std::runtime_error(
                                   "Invalid path in AssetBundleProvider: '" + location + "'.")));
        return;
    }
    // This waits until a handler is chosen, so a request with an unusable path leaves the loaded
    // bundle of that name alone.
    if (requestOptions)
        AssetBundleCache::TryUnloadBundle(name);
    // The callback holds a strong reference because StartResource drops its own pointer on return,
    // which may be before an asynchronous load ends.
    auto self = shared_from_this();
    chosen->BeginOperation(provideHandle,
                           [self](IAssetBundleResourceHandler& handler, std::shared_ptr<AssetBundle> bundle,
                                  std::exception_ptr exception) {
                               self->OnCompleted(handler, std::move(bundle), std::move(exception));
                           });
}

void ModularAssetBundleResource::OnCompleted(IAssetBundleResourceHandler& handler,
                                             std::shared_ptr<AssetBundle> bundle,
                                             std::exception_ptr exception) {
    // A plain pointer is enough here, since the const modules vector owns the handlers for as long
    // as this resource lives.
    activeHandler = &handler;
    assetBundle = bundle;
    // The bundle is cached before the request completes, so a completion that asks for the same
    // name and hash again already finds it. Without request options there is no name to file it
    // under.
    if (bundle && requestOptions)
        AssetBundleCache::AddBundle(bundle, requestOptions->bundleName, requestOptions->hash,
                                    requestOptions->crc);
    CompleteRequest(bundle != nullptr, std::move(exception));
}

// Needs the handle that Start stored and gives it up, so it can run once for each Start.
void ModularAssetBundleResource::CompleteRequest(bool success, std::exception_ptr exception) {
    // The request is done with: its completion may hold this resource.
    std::shared_ptr<ProvideHandle> handle = std::move(provideHandle);
    provideHandle.reset();
    handle->Complete(shared_from_this(), success, std::move(exception));
}

void ModularAssetBundleResource::Unload() {
    if (assetBundle && assetBundle->isLoaded())
        assetBundle->Unload();
    assetBundle = nullptr;
    if (activeHandler)
        activeHandler->Unload();
    activeHandler = nullptr;
}

namespace ResourceProviders {
namespace {

// Checks the location before the asset, as the warning needs its internalId. An asset of another
// type is ignored.
void ReleaseBundle(const ResourceLocation* location, engine::Object* asset) {
    if (!location)
        throw ArgumentNullException("location");
    if (!asset) {
        engine::Log::Warning("Releasing null asset bundle from location " + location->internalId +
                                 ".  This is an indication that the bundle failed to load.",
                             "AssetBundleProvider");
        return;
    }
    if (auto* resource = dynamic_cast<ModularAssetBundleResource*>(asset))
        resource->Unload();
}

void StartResource(std::vector<ModularAssetBundleResource::Handler> chain,
                   std::shared_ptr<ProvideHandle> handle) {
    auto resource = std::make_shared<ModularAssetBundleResource>(std::move(chain));
    resource->Start(std::move(handle));
}

}  // namespace

std::vector<ModularAssetBundleResource::Handler> AssetPackBundleAsyncProvider::CreateChain() {
    return {std::make_shared<LocalAsyncAssetBundleResourceHandler>(),
            std::make_shared<AssetPackAsyncAssetBundleResourceHandler>(),
            std::make_shared<JarAsyncAssetBundleResourceHandler>(),
            std::make_shared<WebRequestAsyncAssetBundleResourceHandler>()};
}

void AssetPackBundleAsyncProvider::Provide(std::shared_ptr<ProvideHandle> provideHandle) {
    StartResource(CreateChain(), std::move(provideHandle));
}

void AssetPackBundleAsyncProvider::Release(const ResourceLocation* location, engine::Object* asset) {
    ReleaseBundle(location, asset);
}

// The flag is read for each request, so changing it affects later requests and not those already
// started. The blocking chain has no jar handler, so a path that only that handler takes fails as
// invalid here.
std::vector<ModularAssetBundleResource::Handler> AssetPackBundleSyncProvider::CreateChain() {
    if (!handleSynchronously)
        return AssetPackBundleAsyncProvider::CreateChain();
    return {std::make_shared<LocalSyncAssetBundleResourceHandler>(),
            std::make_shared<AssetPackSyncAssetBundleResourceHandler>(),
            std::make_shared<WebRequestSyncAssetBundleResourceHandler>()};
}

void AssetPackBundleSyncProvider::Provide(std::shared_ptr<ProvideHandle> provideHandle) {
    StartResource(CreateChain(), std::move(provideHandle));
}

void AssetPackBundleSyncProvider::Release(const ResourceLocation* location, engine::Object* asset) {
    ReleaseBundle(location, asset);
}

void SyncBundledAssetProvider::Provide(ProvideHandle& provideHandle) {
    std::shared_ptr<AssetBundle> bundle;
    for (const auto& dependency : provideHandle.dependencies) {
        if (auto* resource = dynamic_cast<IAssetBundleResource*>(dependency.get())) {
            bundle = resource->GetAssetBundle();
            // The search ends at the first bundle resource even if its bundle is null; the request
            // then fails rather than trying later dependencies.
            break;
        }
    }
    const std::string location = provideHandle.location ? provideHandle.location->internalId : std::string();
    if (!bundle) {
        provideHandle.Complete(nullptr, false,
                               std::make_exception_ptr(std::runtime_error(
                                   "Unable to load dependent bundle from location " + location)));
        return;
    }
    const std::string* bytes = bundle->Find(location);
    std::shared_ptr<BundledFile> file;
    if (bytes) {
        file = std::make_shared<BundledFile>();
        file->path = location;
        // The bytes are copied, so the file stays usable after the bundle is unloaded.
        file->bytes = *bytes;
    }
    // A file the bundle lacks completes as a failure with no exception, unlike a missing bundle,
    // which carries one.
    provideHandle.Complete(file, file != nullptr, nullptr);
}

}  // namespace ResourceProviders
}  // namespace Halvorn::AssetDelivery
