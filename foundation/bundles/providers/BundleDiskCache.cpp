/*
 * Keeps downloaded bundles on disk under a path made from their name and SHA-256. Has, Read and
 * Store check both parts before a path is built from them, so neither can lead out of the cache
 * folder. Read hashes the bytes again before handing them back.
 */
#include "foundation/bundles/providers/BundleDiskCache.h"

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "foundation/assets/content/Sha256.h"

namespace Halvorn::AssetDelivery {

std::filesystem::path BundleDiskCache::Folder() {
    return engine::DataFolder::Path() / kFolderName;
}

bool BundleDiskCache::Clear() {
    const std::filesystem::path folder = Folder();
    std::error_code ec;
    // Unlike status, symlink_status reports a link itself rather than its target, so a linked
    // folder fails the directory test below.
    const auto status = std::filesystem::symlink_status(folder, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found)
        return true;
    if (!std::filesystem::is_directory(status))
        return false;  // a link or a file in its place is left alone
    return engine::Files::DeleteFolder(folder).Ok();
}

bool BundleDiskCache::IsValidName(const std::string& name) {
    // The two dot names pass the character test below but would mean the bundles folder itself or
    // its parent.
    if (name.empty() || name.size() > 128 || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

// Takes lower-case digits only, so each digest has a single file name and compares equal to
// Sha256Hex as text.
bool BundleDiskCache::IsSha256(const std::string& hash) {
    if (hash.size() != 64)
        return false;
    for (const char c : hash) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::filesystem::path BundleDiskCache::BundlePath(const std::string& name, const std::string& hash) {
    // Versions of one bundle lie side by side, as in bundles/web/<hash>.bundle, so storing a new
    // one leaves the old.
    return Folder() / "bundles" / name / (hash + ".bundle");
}

bool BundleDiskCache::Has(const std::string& name, const std::string& hash) {
    return IsValidName(name) && IsSha256(hash) && engine::Files::Exists(BundlePath(name, hash));
}

std::optional<std::string> BundleDiskCache::Read(const std::string& name, const std::string& hash) {
    if (!Has(name, hash))
        return std::nullopt;
    const std::filesystem::path path = BundlePath(name, hash);
    engine::FileReadResult read = engine::Files::ReadAll(path);
    if (!read.Ok())
        return std::nullopt;
    if (AssetManagement::Content::Sha256Hex(read.bytes) != hash) {
        // Once the damaged copy is gone, Has reports a miss and the bundle can be stored afresh.
        engine::Files::Delete(path);
        return std::nullopt;
    }
    return std::move(read.bytes);
}

engine::FileError BundleDiskCache::Store(const std::string& name, const std::string& hash,
                                         const std::string& bytes) {
    if (!IsValidName(name) || !IsSha256(hash))
        return {engine::FileErrorKind::IoError, "the bundle name or hash cannot name a cache file"};
    const std::filesystem::path path = BundlePath(name, hash);
    // Each bundle name has its own folder, which must exist before the file is written.
    if (engine::FileError error =
            engine::Files::CreateFolders(path.parent_path(), engine::FilePermissions::OwnerOnly))
        return error;
    return engine::Files::ReplaceAtomically(path, bytes);
}

std::filesystem::path BundleDiskCache::ContentFolder(const std::string& catalogHash) {
    // Catalogs whose hashes share the first 16 characters share a folder; a shorter hash is used
    // whole.
    return Folder() / "content" / catalogHash.substr(0, 16);
}

}  // namespace Halvorn::AssetDelivery
