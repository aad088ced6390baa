/*
 * Runs content updates against a base address: it fetches a catalog's hash, then the catalog, then
 * the bundles, and moves the package onto the new content. The calls build on each other:
 * Initialize sets location_, CheckForCatalogUpdates fills remoteHash_, UpdateCatalogs needs that
 * hash and swaps catalog_, and DownloadDependenciesAsync lays the bundles out and installs the
 * catalog. Until then pendingCatalog_ keeps the previous catalog for a rollback. Without a content
 * address the work goes to the CatalogProxy base. On disk, the cached catalog and the content
 * folder are tied together by the catalog's SHA-256.
 */
#include "foundation/bundles/ContentUpdateCatalogProxy.h"

#include <stdexcept>

#include "engine/http/HttpClient.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "foundation/assets/content/ContentCheck.h"
#include "foundation/assets/content/Sha256.h"
#include "foundation/bundles/CatalogAssetBundleService.h"
#include "foundation/bundles/ContentSettings.h"
#include "foundation/bundles/operations/CatalogOperations.h"
#include "foundation/bundles/providers/AssetBundleProviders.h"
#include "foundation/bundles/providers/BundleDiskCache.h"
#include "foundation/data/IOExceptions.h"
#include "foundation/json/Json.h"

namespace Halvorn::AssetManagement {
namespace {

using Content::AsyncOperation;

constexpr const char* kLogTag = "ContentUpdate";
constexpr const char* kCompleteMarker = ".complete";

AsyncOperationHandle Immediate(const std::string& name, std::function<void(AsyncOperation&)> work) {
    auto op = std::make_shared<AsyncOperation>();
    op->debugName = name;
    op->execute = std::move(work);
    op->Complete();
    return AsyncOperationHandle(op);
}

AsyncOperationHandle AutoRelease(AsyncOperationHandle handle, bool autoReleaseHandle) {
    if (autoReleaseHandle)
        handle.OnCompleted([](const AsyncOperationHandle& done) { done.Release(); });
    return handle;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

[[noreturn]] void ThrowIo(const engine::FileError& error) {
    std::rethrow_exception(IO::ToException(error));
}

// Creates missing parent folders for the owner only, then replaces the file in one step, so a
// reader finds the old bytes or the new ones, not a mix. Throws when either step fails.
void Write(const std::filesystem::path& path, const std::string& bytes) {
    if (engine::FileError error =
            engine::Files::CreateFolders(path.parent_path(), engine::FilePermissions::OwnerOnly))
        ThrowIo(error);
    if (engine::FileError error = engine::Files::ReplaceAtomically(path, bytes))
        ThrowIo(error);
}

}  // namespace

std::filesystem::path ContentUpdateCatalogProxy::CacheFolder() {
    return engine::DataFolder::Path() / kCacheFolderName;
}

ContentUpdateCatalogProxy::ContentUpdateCatalogProxy(Content::ContentPackage& package)
    : ContentUpdateCatalogProxy(package, ContentSettings::ContentUrl(), {}) {}

ContentUpdateCatalogProxy::ContentUpdateCatalogProxy(Content::ContentPackage& package,
                                                     std::optional<std::string> contentUrl,
                                                     std::filesystem::path builtInRoot)
    : CatalogProxy(package), contentUrl_(std::move(contentUrl)), builtInRoot_(std::move(builtInRoot)) {
    // The root has to be taken while the package still shows the built-in content:
    // UseContentFolder may later point the package at a downloaded folder, and LayOut still needs
    // the original for its resources. A root passed in wins over this.
    if (builtInRoot_.empty() && package.catalog())
        builtInRoot_ = package.catalog()->root();
}

AsyncOperationHandle ContentUpdateCatalogProxy::InitializeAsync() {
    if (!contentUrl_)
        return CatalogProxy::InitializeAsync();
    ApplicationVersion version{CatalogAssetBundleService::applicationVersion(),
                               CatalogAssetBundleService::applicationPatchVersion(),
                               CatalogAssetBundleService::loadedBalanceVersion(), std::nullopt};
    return Initialize(Operations::InitializeCatalogOperation::RemotePaths(version).first);
}

AsyncOperationHandle ContentUpdateCatalogProxy::InitializeAsync(const std::string& current,
                                                                const std::string& pending) {
    if (!contentUrl_)
        return CatalogProxy::InitializeAsync(current, pending);
    // The check and the update look at the pending version's catalog.
    return Initialize(pending);
}

AsyncOperationHandle ContentUpdateCatalogProxy::Initialize(const std::string& path) {
    // Fetch and the bundle locations append file names directly, so the path must begin and end
    // with a slash: "/srv/content" with "/a/b/" and "catalog.json" gives
    // "/srv/content/a/b/catalog.json".
    location_ = *contentUrl_ + path;
    return Immediate("InitializeAsync " + location_, [this](AsyncOperation& op) {
        // Catches up when the package had no catalog at construction. A root that is already known
        // stays, so a second Initialize does not take a downloaded folder for the built-in one.
        if (builtInRoot_.empty() && package().catalog())
            builtInRoot_ = package().catalog()->root();
        LoadCachedCatalog();
        UseContentFolder();
        op.result = location_;
    });
}

// Starts from nothing, so each early return leaves no catalog and an empty hash, and
// UseContentFolder then takes the built-in root. The hash is stored last, once the text has
// matched it and parsed.
void ContentUpdateCatalogProxy::LoadCachedCatalog() {
    catalog_.reset();
    catalogHash_.clear();
    pendingCatalog_.reset();
    const engine::FileReadResult text = engine::Files::ReadAll(CacheFolder() / kCatalogFile);
    const engine::FileReadResult hash = engine::Files::ReadAll(CacheFolder() / kHashFile);
    if (!text.Ok() || !hash.Ok())
        return;
    const std::string expected = Trimmed(hash.bytes);
    if (Content::Sha256Hex(text.bytes) != expected) {
        engine::Log::Warning("The cached content catalog does not match its hash; it is not used.", kLogTag);
        return;
    }
    std::string error;
    catalog_ = RemoteCatalog::Parse(text.bytes, &error);
    if (!catalog_) {
        engine::Log::Warning("The cached content catalog cannot be read: " + error, kLogTag);
        return;
    }
    catalogHash_ = expected;
}

void ContentUpdateCatalogProxy::UseContentFolder() {
    std::filesystem::path root = builtInRoot_;
    if (catalog_) {
        // A cached catalog whose folder lacks a matching marker leaves the game on the built-in
        // content, but catalog_ stays set so that DownloadDependenciesAsync can lay it out again.
        const std::filesystem::path folder = AssetDelivery::BundleDiskCache::ContentFolder(catalogHash_);
        if (IsLaidOut(folder))
            root = folder;
    }
    if (root.empty() || !package().Initialize(root))
        throw std::runtime_error("the content catalog cannot be read from '" + root.string() + "'");
}

// Reads one file below location_, over HTTP or through the file worker, and hands its bytes to
// onBody. Both ways end in finish, which turns a failed read or an exception from onBody into a
// Failed operation. The callbacks passed in capture a plain "this", so the proxy must outlive a
// running fetch.
AsyncOperationHandle ContentUpdateCatalogProxy::Fetch(
    const std::string& debugName, const std::string& file,
    std::function<void(AsyncOperation&, const std::string&)> onBody) {
    auto op = std::make_shared<AsyncOperation>();
    op->debugName = debugName;
    op->finishesLater = true;
    const std::string where = location_ + file;
    // Holding op by shared_ptr keeps the operation alive until the reply arrives. A null body
    // means failure; an empty body is still a valid pointer and reaches onBody.
    auto finish = [op, onBody, where](const std::string* body, const std::string& error) {
        try {
            if (!body)
                throw std::runtime_error("Could not fetch " + where + ": " + error);
            onBody(*op, *body);
        } catch (...) {
            op->exception = std::current_exception();
            op->status = AsyncOperationStatus::Failed;
        }
        op->Finish();
    };
    if (ContentSettings::IsHttp(where)) {
        engine::HttpRequest request;
        request.url = where;
        request.timeoutSeconds = kCatalogTimeoutSeconds;
        request.maxBytes = std::size_t{32} << 20;
        engine::HttpOperation::Send(request)->OnCompleted([finish](engine::HttpOperation& done) {
            if (done.response().Ok())
                finish(&done.response().body, {});
            else
                finish(nullptr, done.response().error);
        });
    } else {
        engine::FileWorker::ReadAll(where, [finish](engine::FileReadResult read) {
            if (read.Ok())
                finish(&read.bytes, {});
            else
                finish(nullptr, read.error.message);
        });
    }
    return AsyncOperationHandle(op);
}

// Compares the published hash with the one on disk, not with catalogHash_, which UpdateCatalogs
// may already have moved to a catalog that is not installed. The result holds kRemoteCatalogId
// when they differ and is empty when nothing is new.
AsyncOperationHandle ContentUpdateCatalogProxy::CheckForCatalogUpdates(bool autoReleaseHandle) {
    if (!contentUrl_)
        return CatalogProxy::CheckForCatalogUpdates(autoReleaseHandle);
    auto handle =
        Fetch("CheckForCatalogUpdates", kHashFile, [this](AsyncOperation& op, const std::string& body) {
            const std::string remote = Trimmed(body);
            // Refused before it is stored: UpdateCatalogs holds the catalog against remoteHash_,
            // so an error page served in place of the hash must not get there.
            if (!AssetDelivery::BundleDiskCache::IsSha256(remote))
                throw std::runtime_error("The catalog hash at " + location_ + " is not a SHA-256.");
            remoteHash_ = remote;
            const engine::FileReadResult cached = engine::Files::ReadAll(CacheFolder() / kHashFile);
            std::vector<std::string> changed;
            if (cachedCatalogStale_ || !cached.Ok() || Trimmed(cached.bytes) != remote)
                changed.push_back(kRemoteCatalogId);
            op.result = changed;
        });
    return AutoRelease(handle, autoReleaseHandle);
}

// Needs a successful CheckForCatalogUpdates before it, because an empty remoteHash_ fails the
// operation. The body is hashed before it is parsed, and the new catalog replaces the old one in
// memory only.
AsyncOperationHandle ContentUpdateCatalogProxy::UpdateCatalogs(const std::vector<std::string>& catalogIds,
                                                               bool autoReleaseHandle) {
    if (!contentUrl_ || catalogIds.empty())
        return CatalogProxy::UpdateCatalogs(catalogIds, autoReleaseHandle);
    auto handle = Fetch(
        "UpdateCatalogs", kCatalogFile, [this, catalogIds](AsyncOperation& op, const std::string& body) {
            const std::string actual = Content::Sha256Hex(body);
            if (remoteHash_.empty() || actual != remoteHash_)
                throw std::runtime_error("The catalog at " + location_ +
                                         " does not match its published hash.");
            std::string error;
            std::optional<RemoteCatalog> parsed = RemoteCatalog::Parse(body, &error);
            if (!parsed)
                throw std::runtime_error("The catalog at " + location_ + " cannot be used: " + error);
            // Cached only once its content is laid out and passed the content check
            // (InstallCatalog): until then a restart goes on with the catalog it had.
            if (!pendingCatalog_)
                pendingCatalog_ = PendingCatalog{catalog_, catalogHash_, {}};
            // A second update before the install replaces just the body. If A is installed and B
            // then C are fetched, pendingCatalog_ still holds A as the catalog to return to, and
            // DropPendingCatalog goes back to A, not to B.
            pendingCatalog_->body = body;
            catalog_ = std::move(parsed);
            catalogHash_ = actual;
            op.result = catalogIds;
        });
    return AutoRelease(handle, autoReleaseHandle);
}

// Adds up the bundles under the label that neither the disk cache nor the bundle cache holds with
// the same hash. With sizes 10, 20 and 30 and the second one cached, the result is 40. Bundles in
// a content folder need no download, so the sum is 0 there.
AsyncOperationHandle ContentUpdateCatalogProxy::GetDownloadSizeAsync(const std::string& key) {
    if (!contentUrl_ || !catalog_)
        return CatalogProxy::GetDownloadSizeAsync(key);
    return Immediate("GetDownloadSizeAsync " + key, [this, key](AsyncOperation& op) {
        std::int64_t bytes = 0;
        for (const RemoteBundle* bundle : catalog_->BundlesWithLabel(key)) {
            const bool remote = ContentSettings::IsHttp(location_);
            if (remote && !AssetDelivery::BundleDiskCache::Has(bundle->name, bundle->sha256) &&
                !AssetDelivery::AssetBundleCache::GetCachedBundle(bundle->name, bundle->sha256))
                bytes += bundle->size;
        }
        op.result = bytes;
    });
}

// Starts one provide per bundle under the label and waits until the last has reported, even if an
// earlier one failed. Only then does finish lay the files out, so a partly loaded set does not
// become the content.
AsyncOperationHandle ContentUpdateCatalogProxy::DownloadDependenciesAsync(const std::string& key,
                                                                          bool autoReleaseHandle) {
    if (!contentUrl_ || !catalog_)
        return CatalogProxy::DownloadDependenciesAsync(key, autoReleaseHandle);
    auto op = std::make_shared<AsyncOperation>();
    op->debugName = "DownloadDependenciesAsync " + key;
    op->finishesLater = true;
    // Last read in the loop that builds the locations, before a provider starts, because finish
    // may replace catalog_ through DropPendingCatalog.
    const std::vector<const RemoteBundle*> bundles = catalog_->BundlesWithLabel(key);

    struct Progress {
        std::vector<std::shared_ptr<AssetDelivery::ProvideHandle>> handles;
        std::vector<std::shared_ptr<engine::Object>> results;
        std::size_t done = 0;
    };
    auto progress = std::make_shared<Progress>();
    // The operation owns the progress; the providers' callbacks hold neither.
    op->onRelease = [progress](AsyncOperation&) {};
    // Strong captures would close a ring: operation, onRelease, progress, handle, callback,
    // operation. If the operation is gone when a provider reports, lock gives null and the report
    // is dropped.
    std::weak_ptr<AsyncOperation> weakOp = op;
    std::weak_ptr<Progress> weakProgress = progress;
    auto finish = [this](AsyncOperation& done, Progress& state) {
        std::vector<std::shared_ptr<AssetDelivery::AssetBundle>> loaded;
        try {
            for (std::size_t i = 0; i < state.handles.size(); ++i) {
                const auto& handle = state.handles[i];
                if (!handle->succeeded()) {
                    if (handle->exception())
                        std::rethrow_exception(handle->exception());
                    throw std::runtime_error("The bundle " + handle->location->primaryKey + " did not load.");
                }
                auto* resource = dynamic_cast<AssetDelivery::IAssetBundleResource*>(state.results[i].get());
                loaded.push_back(resource ? resource->GetAssetBundle() : nullptr);
            }
            // The catalog is installed only after its folder is complete and the package has
            // accepted it. A failure up to that point leaves the cached files as they were, and
            // DropPendingCatalog restores the catalog held before.
            const std::filesystem::path folder = LayOut(loaded);
            if (!package().Initialize(folder))
                throw std::runtime_error("the downloaded content catalog cannot be read");
            InstallCatalog();
            done.result = state.results;
        } catch (...) {
            DropPendingCatalog();
            done.exception = std::current_exception();
            done.status = AsyncOperationStatus::Failed;
        }
        done.Finish();
    };

    for (const RemoteBundle* bundle : bundles) {
        auto location = std::make_shared<AssetDelivery::ResourceLocation>();
        location->internalId = location_ + bundle->file;
        location->primaryKey = bundle->name;
        location->data = AssetDelivery::BundleRequestOptions{
            bundle->name, bundle->sha256, 0, bundle->timeout, bundle->redirectLimit, bundle->retryCount};
        const std::size_t index = progress->handles.size();
        progress->results.emplace_back();
        progress->handles.push_back(std::make_shared<AssetDelivery::ProvideHandle>(
            location, [weakOp, weakProgress, index, finish](std::shared_ptr<engine::Object> result, bool,
                                                            std::exception_ptr) {
                const auto pending = weakOp.lock();
                const auto state = weakProgress.lock();
                if (!pending || !state)
                    return;
                state->results[index] = std::move(result);
                ++state->done;
                // All handles exist before the first Provide, so the size is final here. Were
                // bundles provided inside the building loop, one that completes at once would see
                // 1 of 1 and finish too early. With three bundles the value goes 1/3, 2/3, 1.
                pending->percentComplete =
                    static_cast<float>(state->done) / static_cast<float>(state->handles.size());
                if (state->done == state->handles.size())
                    finish(*pending, *state);
            }));
    }
    // With no bundle under the label no callback would run, so the operation is finished here; the
    // catalog is still laid out and installed.
    if (progress->handles.empty())
        finish(*op, *progress);
    AssetDelivery::ResourceProviders::AssetPackBundleSyncProvider provider;
    // Copied: a provide that completes at once may finish the operation.
    const auto handles = progress->handles;
    for (const auto& handle : handles) provider.Provide(handle);
    return AutoRelease(AsyncOperationHandle(op), autoReleaseHandle);
}

// Gives the catalog text for the content folder, and needs catalog_ to be set. A catalog without
// resources gets the "resources" value of the built-in one, or stays as it is when that cannot be
// had. InstallCatalog caches the server's body instead of this merged text, because the cached
// bytes must match catalogHash_.
std::string ContentUpdateCatalogProxy::CatalogWithResources() const {
    if (catalog_->hasResources || builtInRoot_.empty())
        return catalog_->text;
    // The build's own resources ("BalanceVersion") stay with the content.
    MiniJSON::JsonValue remote = MiniJSON::Json::Deserialize(catalog_->text);
    const engine::FileReadResult builtIn =
        engine::Files::ReadAll(builtInRoot_ / Content::ContentCatalog::kCatalogFileName);
    if (!builtIn.Ok() || !remote.IsObject())
        return catalog_->text;
    const MiniJSON::JsonValue local = MiniJSON::Json::Deserialize(builtIn.bytes);
    const MiniJSON::JsonValue* resources = local.IsObject() ? local.AsObject().Find("resources") : nullptr;
    if (!resources)
        return catalog_->text;
    remote.AsObject().Set("resources", *resources);
    return MiniJSON::Json::Serialize(remote);
}

// The marker's content counts, not just its presence: a folder marked for another catalog is not
// accepted, and LayOut replaces it.
bool ContentUpdateCatalogProxy::IsLaidOut(const std::filesystem::path& folder) const {
    const engine::FileReadResult marker = engine::Files::ReadAll(folder / kCompleteMarker);
    return marker.Ok() && Trimmed(marker.bytes) == catalogHash_;
}

std::filesystem::path ContentUpdateCatalogProxy::LayOut(
    const std::vector<std::shared_ptr<AssetDelivery::AssetBundle>>& bundles) {
    const std::filesystem::path folder = AssetDelivery::BundleDiskCache::ContentFolder(catalogHash_);
    if (IsLaidOut(folder))
        return folder;
    // Built aside and renamed into place whole, so a kill at any moment leaves
    // either no folder or a complete one; the leftovers of a killed layout are
    // removed first.
    const std::filesystem::path aside = folder.parent_path() / (folder.filename().string() + ".partial");
    for (const auto& stale : {aside, folder}) {
        if (engine::Files::Exists(stale))
            if (engine::FileError error = engine::Files::DeleteFolder(stale))
                ThrowIo(error);
    }
    for (const auto& bundle : bundles) {
        if (!bundle)
            continue;
        for (const auto& [path, bytes] : bundle->files()) Write(aside / path, bytes);
    }
    // The same test as in CatalogWithResources: that method copies the resource entries into the
    // catalog, this block the files they point to, so the two conditions must change together.
    if (!catalog_->hasResources && !builtInRoot_.empty()) {
        if (auto builtIn = Content::ContentCatalog::Load(builtInRoot_, nullptr)) {
            for (const auto& [name, entry] : builtIn->resources()) {
                if (entry.kind != Content::CatalogEntry::Kind::File)
                    continue;
                if (auto bytes = builtIn->ReadVerified(entry, nullptr))
                    Write(aside / entry.target, *bytes);
            }
        }
    }
    Write(aside / Content::ContentCatalog::kCatalogFileName, CatalogWithResources());
    // Has to stand before the marker and the rename, so that refused content does not get the name
    // UseContentFolder looks for.
    RefuseFailingContent(aside);
    Write(aside / kCompleteMarker, catalogHash_ + "\n");
    std::error_code ec;
    std::filesystem::rename(aside, folder, ec);
    if (ec)
        ThrowIo(engine::FileError::Io("Could not move into place", folder.string(), ec.message()));
    return folder;
}

// Logs each problem, removes the folder and throws, which sends the download down its failure
// path. A leftover from a failed deletion is cleared by the next LayOut of the same catalog.
void ContentUpdateCatalogProxy::RefuseFailingContent(const std::filesystem::path& folder) const {
    const std::vector<Content::ContentProblem> problems = Content::ContentCheck::Run(folder);
    if (problems.empty())
        return;
    for (const auto& problem : problems)
        engine::Log::Error(
            "The downloaded content fails the content check: " + problem.address + ": " + problem.message,
            kLogTag);
    engine::Files::DeleteFolder(folder);
    throw std::runtime_error("The downloaded content from " + location_ + " fails the content check (" +
                             std::to_string(problems.size()) +
                             " problems); the game goes on with the content it has.");
}

void ContentUpdateCatalogProxy::InstallCatalog() {
    if (!pendingCatalog_)
        return;
    // The catalog goes before the hash. A stop between the two writes leaves a new catalog beside
    // the old hash; LoadCachedCatalog sees the mismatch and the game starts on its built-in
    // content.
    Write(CacheFolder() / kCatalogFile, pendingCatalog_->body);
    Write(CacheFolder() / kHashFile, catalogHash_ + "\n");
    pendingCatalog_.reset();
    cachedCatalogStale_ = false;
}

// Undoes UpdateCatalogs in memory after a failed download. With no update pending it changes
// nothing, so a failed download for the cached catalog keeps that catalog.
void ContentUpdateCatalogProxy::DropPendingCatalog() {
    if (!pendingCatalog_)
        return;
    catalog_ = std::move(pendingCatalog_->catalog);
    catalogHash_ = std::move(pendingCatalog_->hash);
    pendingCatalog_.reset();
}

void ContentUpdateCatalogProxy::ClearCatalogs() {
    if (contentUrl_) {
        // The cached catalog stays until a new one is installed over it, so
        // an update that fails leaves the next start on the content it had;
        // the check fetches the server's catalog whatever the cached hash.
        cachedCatalogStale_ = true;
        return;
    }
    // An IOException passes through unchanged and other standard exceptions are rethrown as one
    // with the same text. The IOException handler has to come first, or the general one would
    // catch it and wrap it again.
    try {
        CatalogProxy::ClearCatalogs();
    } catch (const IO::IOException&) {
        throw;
    } catch (const std::exception& failed) {
        throw IO::IOException(failed.what());
    }
}

}  // namespace Halvorn::AssetManagement
