/*
 * Decides which bundles are asset packs and builds the size query for content keys. A query turns
 * keys into bundle paths through the installed resolver, paths into file stems, and passes the
 * stems that name packs to the operation. Configuration, flag and resolver are shared by the whole
 * process. As the configuration is set to null, the list of packs stays empty.
 */
#include "foundation/assetpacks/CatalogAssetDelivery.h"

#include <algorithm>

#include "foundation/bundles/providers/AssetBundleProviders.h"

namespace Halvorn::AssetDelivery {
namespace {

struct State {
    std::unique_ptr<AssetPackBundleConfig> config;
    bool isInitialized = false;
    CatalogAssetDelivery::DependencyResolver resolver;
};

// Built on first use, so calls from other static initialisers find it ready. A resolver stays
// installed until it is replaced.
State& state() {
    static State s;
    return s;
}

}  // namespace

bool AssetPackBundleConfig::IsPack(const std::string& assetPackName) const {
    return packs && std::find(packs->begin(), packs->end(), assetPackName) != packs->end();
}

void CatalogAssetDelivery::handleSynchronously(bool value) {
    ResourceProviders::AssetPackBundleSyncProvider::handleSynchronously = value;
}

void CatalogAssetDelivery::TryInitialize() {
    if (state().isInitialized)
        return;
    // The build carries no asset-pack configuration on this platform; the
    // look-up is still done only once.
    state().config = nullptr;
    state().isInitialized = true;
}

bool CatalogAssetDelivery::IsPack(const std::string& name) {
    TryInitialize();
    return state().config && state().config->IsPack(name);
}

std::shared_ptr<Operations::DownloadSizeAsyncOperation> CatalogAssetDelivery::GetDownloadSizeAsync(
    const std::string& key) {
    return GetDownloadSizeAsync(std::vector<std::string>{key});
}

std::shared_ptr<Operations::DownloadSizeAsyncOperation> CatalogAssetDelivery::GetDownloadSizeAsync(
    const std::vector<std::string>& keys) {
    std::vector<std::string> paths;
    // Calling an empty std::function throws, so without a resolver the keys simply yield no paths.
    if (state().resolver) {
        for (const std::string& key : keys) {
            for (std::string& path : state().resolver(key)) paths.push_back(std::move(path));
        }
    }
    std::vector<std::string> packs;
    for (const std::string& path : paths) {
        const std::string name = FileStem(path);
        // Keeps the order of first appearance and drops repeats, so a bundle shared by several
        // keys is passed on once.
        if (IsPack(name) && std::find(packs.begin(), packs.end(), name) == packs.end())
            packs.push_back(name);
    }
    return std::make_shared<Operations::DownloadSizeAsyncOperation>(packs);
}

void CatalogAssetDelivery::SetDependencyResolver(DependencyResolver resolver) {
    state().resolver = std::move(resolver);
}

// Cuts the folder before looking for the dot, so dots in folder names do not count: "1.4/texts"
// gives "texts". Only the last extension goes: "archive.tar.bundle" gives "archive.tar".
std::string CatalogAssetDelivery::FileStem(const std::string& path) {
    std::string name =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

const AssetPackBundleConfig* CatalogAssetDelivery::config() {
    return state().config.get();
}

bool CatalogAssetDelivery::isInitialized() {
    return state().isInitialized;
}

}  // namespace Halvorn::AssetDelivery
