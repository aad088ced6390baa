/*
 * Parses and writes the archive form of a bundle, and keeps loaded bundles in one process-wide map
 * with one entry per name. Load accepts an archive whole or not at all, and Pack writes the form
 * that Load reads. The cache shares each bundle by pointer, so unloading it through the cache
 * empties it for every holder.
 */
#include "foundation/bundles/providers/AssetBundle.h"

#include <charconv>

#include "foundation/assets/utils/AssetBundleUtils.h"

namespace Halvorn::AssetDelivery {

std::shared_ptr<AssetBundle> AssetBundle::Load(std::string name, const std::string& bytes,
                                               std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AssetBundle> {
        if (error)
            *error = why;
        return nullptr;
    };
    const std::string magic = kMagic;
    if (bytes.compare(0, magic.size(), magic) != 0)
        return fail("the bytes are not a content bundle");
    auto bundle = std::make_shared<AssetBundle>();
    bundle->name_ = std::move(name);
    std::size_t at = magic.size();
    // Each turn reads one header and its bytes. With "a.txt\t5\nhello" after the 15-byte magic, at
    // is 15, tab 20, newline 22 and start 23, so the next header begins at 28. Magic alone gives a
    // loaded bundle with no files.
    while (at < bytes.size()) {
        if (bundle->files_.size() >= kMaxFiles)
            return fail("the bundle holds too many files");
        const auto tab = bytes.find('\t', at);
        const auto newline = tab == std::string::npos ? std::string::npos : bytes.find('\n', tab);
        if (newline == std::string::npos || tab - at > 1024)
            return fail("a file header of the bundle is damaged");
        const std::string path = bytes.substr(at, tab - at);
        std::size_t size = 0;
        const char* first = bytes.data() + tab + 1;
        const char* last = bytes.data() + newline;
        const auto [end, ec] = std::from_chars(first, last, size);
        // Digits must fill the whole field, so "5x" is refused although from_chars reads the 5.
        if (ec != std::errc() || end != last)
            return fail("a file size of the bundle is damaged");
        if (!AssetManagement::Utils::AssetBundleUtils::IsCanonicalKey(path))
            return fail("the bundle names a file outside its folder: '" + path + "'");
        const std::size_t start = newline + 1;
        // Newline lies inside the bytes, so start is at most bytes.size() and the subtraction
        // cannot wrap, whereas start + size could for a huge size.
        if (size > bytes.size() - start)
            return fail("the bundle is cut off");
        if (!bundle->files_.emplace(path, bytes.substr(start, size)).second)
            return fail("the bundle lists '" + path + "' twice");
        at = start + size;
    }
    return bundle;
}

std::string AssetBundle::Pack(const std::map<std::string, std::string>& files) {
    std::string out = kMagic;
    for (const auto& [path, bytes] : files) {
        out += path;
        out += '\t';
        out += std::to_string(bytes.size());
        out += '\n';
        out += bytes;
    }
    return out;
}

// The pointer leads into the bundle's own map and dangles after Unload.
const std::string* AssetBundle::Find(const std::string& path) const {
    const auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

void AssetBundle::Unload() {
    files_.clear();
    loaded_ = false;
}

std::map<std::string, LoadedAssetBundle>& AssetBundleCache::assetBundles() {
    static std::map<std::string, LoadedAssetBundle> bundles;
    return bundles;
}

std::shared_ptr<AssetBundle> AssetBundleCache::GetCachedBundle(const std::string& name,
                                                               const std::string& hash) {
    const auto it = assetBundles().find(name);
    // An entry with another hash counts as a miss but stays in the map until TryUnloadBundle or
    // AddBundle.
    if (it == assetBundles().end() || !it->second.Matches(hash))
        return nullptr;
    return it->second.assetBundle;
}

bool AssetBundleCache::TryUnloadBundle(const std::string& name) {
    const auto it = assetBundles().find(name);
    if (it == assetBundles().end())
        return false;
    it->second.Unload();
    assetBundles().erase(it);
    return true;
}

void AssetBundleCache::AddBundle(std::shared_ptr<AssetBundle> bundle, const std::string& name,
                                 const std::string& hash, std::uint32_t crc) {
    assetBundles()[name] = LoadedAssetBundle{name, hash, crc, std::move(bundle)};
}

}  // namespace Halvorn::AssetDelivery
