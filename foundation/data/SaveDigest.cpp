#include "foundation/data/SaveDigest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Hex.h"
#include "engine/io/Files.h"
#include "foundation/assets/content/Sha256.h"

namespace Halvorn::IO {
namespace {

// The digest of a save's bytes. It runs on the file worker, whose thread
// outlives the crypto library's clean-up at exit, so the thread's state in
// that library is given back at once rather than left behind.
std::string Sha256Hex(std::string_view bytes) {
    std::string digest = AssetManagement::Content::Sha256Hex(bytes);
    OPENSSL_thread_stop();
    return digest;
}

constexpr std::string_view kPrefix = "sha256 ";

// The digest of each save file's bytes as this process last wrote or
// verified them; what a write lists as the bytes it replaces.
class KnownDigests {
  public:
    std::optional<std::string> Find(const std::string& file) {
        std::lock_guard lock(mutex_);
        const auto it = digests_.find(file);
        return it == digests_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void Set(const std::string& file, std::string digest) {
        std::lock_guard lock(mutex_);
        digests_[file] = std::move(digest);
    }

  private:
    std::mutex mutex_;
    std::map<std::string, std::string> digests_;
};

KnownDigests& Known() {
    static KnownDigests known;
    return known;
}

// Built before main, so before the file worker whose writes set it: statics die in reverse
// order of construction, and the worker finishes its last writes when it dies.
[[maybe_unused]] const bool knownBuiltBeforeTheFileWorker = (Known(), true);

// The listed digests; none when the text is not a digest file.
std::optional<std::vector<std::string>> ParseDigests(const std::string& text) {
    std::vector<std::string> digests;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        if (line.compare(0, kPrefix.size(), kPrefix) != 0)
            return std::nullopt;
        digests.push_back(line.substr(kPrefix.size()));
    }
    if (digests.empty())
        return std::nullopt;
    return digests;
}

// The digest of a file's bytes, read a piece at a time: the save being
// replaced is not held whole beside the one replacing it. None when the file
// cannot be read.
std::optional<std::string> FileSha256Hex(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    bool ok = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    std::vector<char> piece(64 * 1024);
    while (ok && in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        ok = EVP_DigestUpdate(context.get(), piece.data(), static_cast<std::size_t>(in.gcount())) == 1;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    ok = ok && !in.bad() && EVP_DigestFinal_ex(context.get(), digest, &length) == 1;
    OPENSSL_thread_stop();
    if (!ok)
        return std::nullopt;
    return engine::Hex::Encode(digest, length);
}

// The digest of the save on disk now, when there is one to list.
std::optional<std::string> DigestOnDisk(const std::filesystem::path& saveFile) {
    if (auto known = Known().Find(engine::Files::AbsoluteNormal(saveFile).string()))
        return known;
    return FileSha256Hex(saveFile);
}

}  // namespace

std::filesystem::path SaveDigest::DigestFileOf(const std::filesystem::path& saveFile) {
    std::filesystem::path digest = saveFile;
    digest += kSuffix;
    return digest;
}

engine::FileError SaveDigest::Write(const std::filesystem::path& saveFile, std::string_view bytes) {
    const std::string digest = Sha256Hex(bytes);
    std::string list = std::string(kPrefix) + digest + "\n";
    if (const auto previous = DigestOnDisk(saveFile); previous && *previous != digest)
        list += std::string(kPrefix) + *previous + "\n";
    if (engine::FileError error = engine::Files::ReplaceAtomically(DigestFileOf(saveFile), list,
                                                                   engine::FilePermissions::OwnerOnly))
        return error;
    if (engine::FileError error =
            engine::Files::ReplaceAtomically(saveFile, bytes, engine::FilePermissions::OwnerOnly))
        return error;
    Known().Set(engine::Files::AbsoluteNormal(saveFile).string(), digest);
    return {};
}

std::string SaveDigest::DigestOf(std::string_view bytes) {
    return Sha256Hex(bytes);
}

engine::FileReadResult SaveDigest::Read(const std::filesystem::path& saveFile, std::string* digestOut) {
    engine::FileReadResult read = engine::Files::ReadAll(saveFile);
    if (!read.Ok())
        return read;
    const engine::FileReadResult listed = engine::Files::ReadAll(DigestFileOf(saveFile));
    if (listed.error.kind == engine::FileErrorKind::NotFound) {
        if (digestOut)
            *digestOut = Sha256Hex(read.bytes);
        return read;  // a save from before digests: read as it is
    }
    const std::string digest = Sha256Hex(read.bytes);
    if (digestOut)
        *digestOut = digest;
    const auto digests = listed.Ok() ? ParseDigests(listed.bytes) : std::nullopt;
    bool matches = false;
    if (digests)
        for (const std::string& d : *digests) matches = matches || d == digest;
    if (!matches) {
        read.bytes.clear();
        read.error = engine::FileError::Io("Could not read", saveFile.string(),
                                           "the file does not match its integrity digest");
        return read;
    }
    Known().Set(engine::Files::AbsoluteNormal(saveFile).string(), digest);
    return read;
}

}  // namespace Halvorn::IO
