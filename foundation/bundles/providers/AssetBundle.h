#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Halvorn::AssetDelivery {

// One asset bundle of our content: an archive of files, read whole. The form
// on disk and on the wire is
//   "OSTRELBUNDLE 1\n" then, per file, "<path>\t<byte count>\n<bytes>"
// Paths are canonical keys ("BalanceData/Items/Coins.json"); a damaged or
// oversized archive does not load. A bundle is data only: nothing in it runs.
class AssetBundle : public engine::Object {
  public:
    static constexpr const char* kMagic = "OSTRELBUNDLE 1\n";
    static constexpr std::size_t kMaxFiles = 100000;

    // The bundle in the bytes, or null with the reason.
    static std::shared_ptr<AssetBundle> Load(std::string name, const std::string& bytes, std::string* error);
    // The archive form of some files (content tools and tests).
    static std::string Pack(const std::map<std::string, std::string>& files);

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    // The files while loaded.
    const std::map<std::string, std::string>& files() const { return files_; }
    const std::string* Find(const std::string& path) const;
    // Drops the files (and with them every object read from them).
    void Unload();

  private:
    std::string name_;
    std::map<std::string, std::string> files_;
    bool loaded_ = true;
};

// A loaded bundle as the process-wide cache keeps it.
struct LoadedAssetBundle {
    std::string bundleName;
    std::string hash;
    std::uint32_t crc = 0;
    std::shared_ptr<AssetBundle> assetBundle;

    bool Matches(const std::string& otherHash) const { return hash == otherHash; }
    void Unload() const {
        if (assetBundle && assetBundle->isLoaded())
            assetBundle->Unload();
    }
};

// The bundles loaded in this process, by name; kept for the process.
class AssetBundleCache {
  public:
    // The cached bundle of that name when its hash is the same, else null.
    static std::shared_ptr<AssetBundle> GetCachedBundle(const std::string& name, const std::string& hash);
    // Unloads and forgets the bundle of that name.
    static bool TryUnloadBundle(const std::string& name);
    static void AddBundle(std::shared_ptr<AssetBundle> bundle, const std::string& name,
                          const std::string& hash, std::uint32_t crc);
    static std::map<std::string, LoadedAssetBundle>& assetBundles();
};

}  // namespace Halvorn::AssetDelivery
