/*
 * Serves the assets, template instances and scenes of a content bundle through operation handles.
 * A request looks up its key at once, while the work waits in a queue until Update completes it; a
 * request that cannot be served also gets a handle, whose operation fails when it runs. Loaded
 * files are shared through a cache that counts holders, and releasing an operation gives its count
 * back. Initialize has to read the catalog before assets, templates or scenes can be requested.
 */
#include "foundation/assets/content/ContentPackage.h"

#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundFile.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/assets/content/DataAssetReader.h"

namespace Halvorn::AssetManagement::Content {
namespace {

// Content shorter than four bytes simply compares unequal, so no size check is needed.
bool IsSound(const std::string& bytes) {
    return bytes.compare(0, 4, "RIFF") == 0 || bytes.compare(0, 4, "OggS") == 0;
}

// The 24 bytes cover the signature (8), the chunk length and type (8), and width and height (4
// each), which is what PngSize reads without checking again.
bool IsPng(const std::string& bytes) {
    return bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

// Width and height from the PNG header (IHDR, big-endian).
engine::Vector2 PngSize(const std::string& bytes) {
    auto read = [&](std::size_t at) {
        std::uint32_t v = 0;
        // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the
        // higher bits. The bytes 00 00 01 2C give 300.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<float>(v);
    };
    return {read(16), read(20)};
}

}  // namespace

// Installs the engine's own prefab and scene calls as the default hooks. The scene hook answers
// whether the load succeeded when synchronous, and then never calls done; otherwise it answers
// whether the load started, and done brings the outcome.
ContentPackage::ContentPackage()
    : instantiate_([](const std::string& name, engine::GameObject* parent, bool worldSpace) {
          return engine::PrefabRegistry::Instantiate(name, parent, worldSpace);
      }),
      loadScene_([](const std::string& name, int mode, bool synchronous, std::function<void(bool)> done) {
          const auto loadMode = static_cast<engine::LoadSceneMode>(mode);
          if (synchronous)
              return engine::SceneManager::LoadScene(name, loadMode);
          const std::shared_ptr<engine::AsyncOperation> load =
              engine::SceneManager::LoadSceneAsync(name, loadMode);
          if (!load)
              return false;
          // A load that has already finished reports straight away instead of relying on a later
          // completed event, so done can run before this hook returns.
          if (load->isDone()) {
              done(load->succeeded());
          } else {
              load->completed.Add([done](engine::AsyncOperation& finished) { done(finished.succeeded()); });
          }
          return true;
      }) {}

// The callback keeps a bare this, so the package must outlive the runtime's use of it.
void ContentPackage::AttachTo(engine::Runtime& runtime) {
    runtime.AddFrameCallback(engine::FramePhase::BeforeUpdate, [this] { Update(); });
}

ContentPackage& ContentPackage::Instance() {
    static ContentPackage package;
    return package;
}

// A failed load leaves catalog_ empty, even if an earlier one had succeeded, and later requests
// then fail until a catalog is read. Cached assets are not touched.
bool ContentPackage::Initialize(const std::filesystem::path& root) {
    root_ = root;
    catalog_ = ContentCatalog::Load(root, &problems_);
    return catalog_.has_value();
}

// The queue shares ownership of the operation, so the work still runs if the caller drops the
// handle at once.
AsyncOperationHandle ContentPackage::Start(std::string debugName, std::function<void(AsyncOperation&)> work) {
    auto op = std::make_shared<AsyncOperation>();
    op->debugName = std::move(debugName);
    op->execute = std::move(work);
    pending_.push_back(op);
    return AsyncOperationHandle(op);
}

// Throwing inside the work lets a refused request fail at the same moment and in the same way as
// one that fails while loading.
AsyncOperationHandle ContentPackage::Fail(std::string debugName, const std::string& message) {
    return Start(std::move(debugName), [message](AsyncOperation&) { throw std::runtime_error(message); });
}

void ContentPackage::Update() {
    // The count is fixed on entry, so operations queued by the ones being completed wait for the
    // next call. With three queued and the first adding two, three run and two remain. The empty
    // check covers a nested Update that has drained the queue.
    std::size_t count = pending_.size();
    while (count-- > 0 && !pending_.empty()) {
        // The operation leaves the queue before Complete, which may run code that changes the
        // queue.
        std::shared_ptr<AsyncOperation> op = std::move(pending_.front());
        pending_.pop_front();
        op->Complete();
    }
}

// Runs as the work of an operation and reports failure by throwing. Read and decoding failures are
// also kept in problems_; a type mismatch is only thrown.
void ContentPackage::LoadEntry(AsyncOperation& op, const std::string& cacheKey, const CatalogEntry& entry,
                               const AssetType& type) {
    // A hit skips reading and hash verification. It also keeps the form chosen by the first
    // request: a sound first loaded as text stays a TextAsset, and later requests are judged
    // against that.
    auto found = loaded_->find(cacheKey);
    if (found == loaded_->end()) {
        ContentProblem problem;
        const auto bytes = catalog_->ReadVerified(entry, &problem);
        if (!bytes) {
            problems_.push_back(problem);
            throw std::runtime_error(problem.address + ": " + problem.message);
        }
        std::shared_ptr<engine::Object> asset;
        const std::string name = DataAssetReader::AssetNameOf(entry.key);
        // The order of the tests matters: PNG content becomes a sprite even when text is asked
        // for, whereas sound content becomes text on such a request. What matches none of these is
        // read as a data asset.
        if (IsPng(*bytes)) {
            asset = std::make_shared<engine::Sprite>(name, catalog_->ResolveFile(entry)->string(),
                                                     PngSize(*bytes));
        } else if (IsSound(*bytes) && type.kind != AssetKind::Text) {
            std::string error;
            const auto sound = engine::ReadSoundFileInfo(*bytes, error);
            if (!sound) {
                problems_.push_back({entry.key, error});
                throw std::runtime_error(entry.key + ": " + error);
            }
            asset = std::make_shared<engine::AudioClip>(name, catalog_->ResolveFile(entry)->string(),
                                                        static_cast<float>(sound->seconds));
        } else if (type.kind == AssetKind::Text) {
            auto text = std::make_shared<TextAsset>();
            text->name = name;
            text->text = *bytes;
            asset = std::move(text);
        } else {
            DataAssetReader::Result read = DataAssetReader::Read(*bytes, name, type);
            if (!read.asset) {
                problems_.push_back({entry.key, read.error});
                throw std::runtime_error(entry.key + ": " + read.error);
            }
            asset = std::shared_ptr<engine::Object>(std::move(read.asset));
        }
        // The entry starts with no holders; the count rises below, once the type has been
        // accepted.
        found = loaded_->emplace(cacheKey, Loaded{std::move(asset), 0}).first;
    }
    // Checked for fresh and cached assets alike, before counting, so a refused request holds
    // nothing and sets no release step.
    if (!type.Accepts(found->second.asset.get())) {
        throw std::runtime_error(entry.key + ": the asset is not of the requested type");
    }
    ++found->second.holders;
    op.result = found->second.asset;
    // The weak reference to the cache, in place of this, lets a handle be released after the
    // package is gone. Two loads of one key make two holders; the first release leaves one, the
    // second erases the entry.
    op.onRelease = [weak = std::weak_ptr(loaded_), cacheKey](AsyncOperation&) {
        const auto loaded = weak.lock();
        if (!loaded)
            return;
        const auto it = loaded->find(cacheKey);
        if (it != loaded->end() && --it->second.holders <= 0)
            loaded->erase(it);
    };
}

AsyncOperationHandle ContentPackage::LoadAssetAsync(const std::string& key, const AssetType& type) {
    if (!catalog_)
        return Fail(key, "the content catalog is not initialized");
    const CatalogEntry* entry = catalog_->FindAsset(key);
    if (!entry || entry->kind != CatalogEntry::Kind::File)
        return Fail(key, "no asset at the key '" + key + "'");
    // The entry pointer leads into catalog_, which Initialize may replace before the queued work
    // runs, so the work takes a copy.
    const CatalogEntry copy = *entry;
    return Start(key, [this, copy, type](AsyncOperation& op) { LoadEntry(op, copy.key, copy, type); });
}

AsyncOperationHandle ContentPackage::LoadResourceAsync(const std::string& name, const AssetType& type) {
    if (!catalog_)
        return Fail(name, "the content catalog is not initialized");
    const CatalogEntry* entry = catalog_->FindResource(name);
    if (!entry || entry->kind != CatalogEntry::Kind::File)
        return Fail(name, "no resource named '" + name + "'");
    const CatalogEntry copy = *entry;
    // The prefix keeps resources and assets with equal keys apart in the cache, each with its own
    // holder count.
    return Start(
        name, [this, copy, type](AsyncOperation& op) { LoadEntry(op, "resource:" + copy.key, copy, type); });
}

AsyncOperationHandle ContentPackage::InstantiateAsync(const std::string& key, engine::GameObject* parent,
                                                      bool instantiateInWorldSpace, bool /*trackHandle*/) {
    if (!catalog_)
        return Fail(key, "the content catalog is not initialized");
    const CatalogEntry* entry = catalog_->FindAsset(key);
    // A key of another kind, such as a file, is refused just like an unknown one; loading and
    // instantiating do not stand in for each other.
    if (!entry || entry->kind != CatalogEntry::Kind::Template)
        return Fail(key, "no template at the key '" + key + "'");
    return StartInstantiate(key, entry->target, parent, instantiateInWorldSpace);
}

AsyncOperationHandle ContentPackage::InstantiateResourceAsync(const std::string& name,
                                                              engine::GameObject* parent,
                                                              bool instantiateInWorldSpace) {
    if (!catalog_)
        return Fail(name, "the content catalog is not initialized");
    const CatalogEntry* entry = catalog_->FindResource(name);
    if (!entry || entry->kind != CatalogEntry::Kind::Template)
        return Fail(name, "no template named '" + name + "'");
    return StartInstantiate(name, entry->target, parent, instantiateInWorldSpace);
}

AsyncOperationHandle ContentPackage::StartInstantiate(std::string debugName, std::string templateName,
                                                      engine::GameObject* parent,
                                                      bool instantiateInWorldSpace) {
    // The parent is captured as a bare pointer and used when the work runs, so it must still be
    // alive then.
    return Start(std::move(debugName), [this, templateName = std::move(templateName), parent,
                                        instantiateInWorldSpace](AsyncOperation& op) {
        if (!instantiate_)
            throw std::runtime_error("no template instantiator is installed");
        engine::GameObject* instance = instantiate_(templateName, parent, instantiateInWorldSpace);
        if (!instance)
            throw std::runtime_error("the template '" + templateName + "' could not be instantiated");
        op.SetBorrowedResult(instance);
    });
}

AsyncOperationHandle ContentPackage::LoadSceneAsync(const std::string& key, int loadSceneMode,
                                                    bool /*activate*/, int /*priority*/) {
    if (!catalog_)
        return Fail(key, "the content catalog is not initialized");
    const CatalogEntry* entry = catalog_->FindAsset(key);
    if (!entry || entry->kind != CatalogEntry::Kind::Scene)
        return Fail(key, "no scene at the key '" + key + "'");
    const std::string sceneName = entry->target;
    return Start(key, [this, sceneName, loadSceneMode](AsyncOperation& op) {
        if (!loadScene_)
            throw std::runtime_error("no scene loader is installed");
        // This flag is read when the work runs, not when the scene is requested. The loader gets
        // an empty callback here and must not call it.
        if (op.synchronous) {
            if (!loadScene_(sceneName, loadSceneMode, true, {})) {
                throw std::runtime_error("the scene '" + sceneName + "' did not load");
            }
            return;
        }
        // Must be set before the loader is called, because the callback may come before that call
        // returns.
        op.finishesLater = true;
        // A weak reference keeps the running load from prolonging the operation's life; if it is
        // gone, the outcome is dropped.
        std::weak_ptr<AsyncOperation> weak = op.weak_from_this();
        const bool started = loadScene_(sceneName, loadSceneMode, false, [weak](bool succeeded) {
            if (const auto pending = weak.lock()) {
                // The status is set before Finish, so whoever is told of the end sees the right
                // outcome.
                pending->status = succeeded ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
                pending->Finish();
            }
        });
        if (!started)
            throw std::runtime_error("the scene '" + sceneName + "' did not load");
    });
}

// Reads the catalog again from the root given to an earlier Initialize, and gives that path back
// as text.
AsyncOperationHandle ContentPackage::InitializeAsync() {
    return Start("InitializeAsync", [this](AsyncOperation& op) {
        if (!Initialize(root_))
            throw std::runtime_error("the content catalog cannot be read");
        op.result = std::string(root_.string());
    });
}

AsyncOperationHandle ContentPackage::GetDownloadSizeAsync(const std::string& key) {
    // The built-in bundle is on disk already: nothing to download.
    return Start("GetDownloadSizeAsync " + key, [](AsyncOperation& op) { op.result = std::int64_t{0}; });
}

// The key serves only as a debug name and is not looked up, so an unknown key succeeds too.
AsyncOperationHandle ContentPackage::DownloadDependenciesAsync(const std::string& key) {
    return Start("DownloadDependenciesAsync " + key, [](AsyncOperation&) {});
}

AsyncOperationHandle ContentPackage::CheckForCatalogUpdates() {
    return Start("CheckForCatalogUpdates",
                 [](AsyncOperation& op) { op.result = std::vector<std::string>{}; });
}

// Hands the given ids back as the result without reading any catalog again.
AsyncOperationHandle ContentPackage::UpdateCatalogs(const std::vector<std::string>& catalogIds) {
    return Start("UpdateCatalogs", [catalogIds](AsyncOperation& op) { op.result = catalogIds; });
}

}  // namespace Halvorn::AssetManagement::Content
