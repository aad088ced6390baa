#include "foundation/data/SaveDigest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <fstream>
#include <functional>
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
    DigestOfPieces digest;
    std::vector<char> piece(64 * 1024);
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        digest.Add(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad())
        return std::nullopt;
    return digest.Hex();
}

// The digest of the save on disk now, when there is one to list.
std::optional<std::string> DigestOnDisk(const std::filesystem::path& saveFile) {
    if (auto known = Known().Find(engine::Files::AbsoluteNormal(saveFile).string()))
        return known;
    return FileSha256Hex(saveFile);
}

}  // namespace

DigestOfPieces::DigestOfPieces() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    ok_ = context_ && EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) == 1;
}

// The crypto library's state of the thread is given back, as Sha256Hex does.
DigestOfPieces::~DigestOfPieces() {
    context_.reset();
    OPENSSL_thread_stop();
}

void DigestOfPieces::Add(std::string_view bytes) {
    ok_ = ok_ && EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) == 1;
}

std::optional<std::string> DigestOfPieces::Hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const bool done = ok_ && EVP_DigestFinal_ex(context_.get(), digest, &length) == 1;
    ok_ = false;
    if (!done)
        return std::nullopt;
    return engine::Hex::Encode(digest, length);
}

std::filesystem::path SaveDigest::DigestFileOf(const std::filesystem::path& saveFile) {
    std::filesystem::path digest = saveFile;
    digest += kSuffix;
    return digest;
}

namespace {

// Puts in place the digest file of a save whose new bytes have `digest`,
// listing `previous` too (the digest of the save they replace) when there is one.
engine::FileError WriteDigestFile(const std::filesystem::path& saveFile, const std::string& digest,
                                  const std::optional<std::string>& previous) {
    std::string list = std::string(kPrefix) + digest + "\n";
    if (previous && *previous != digest)
        list += std::string(kPrefix) + *previous + "\n";
    return engine::Files::ReplaceAtomically(SaveDigest::DigestFileOf(saveFile), list,
                                            engine::FilePermissions::OwnerOnly);
}

}  // namespace

engine::FileError SaveDigest::Write(const std::filesystem::path& saveFile, std::string_view bytes) {
    const std::string digest = Sha256Hex(bytes);
    if (engine::FileError error = WriteDigestFile(saveFile, digest, DigestOnDisk(saveFile)))
        return error;
    if (engine::FileError error =
            engine::Files::ReplaceAtomically(saveFile, bytes, engine::FilePermissions::OwnerOnly))
        return error;
    Known().Set(engine::Files::AbsoluteNormal(saveFile).string(), digest);
    return {};
}

engine::FileError SaveDigest::WritePieces(const std::filesystem::path& saveFile,
                                          const std::function<void(const Pieces&)>& produce) {
    // The digest of the save being replaced, listed as Write lists it.
    const std::optional<std::string> previous = DigestOnDisk(saveFile);
    engine::FileReplacement replacement(saveFile, engine::FilePermissions::OwnerOnly);
    if (replacement.Error())
        return replacement.Error();
    DigestOfPieces digest;
    produce([&](std::string_view piece) {
        digest.Add(piece);
        replacement.Append(piece);
    });
    if (replacement.Error())
        return replacement.Error();
    const std::optional<std::string> hex = digest.Hex();
    if (!hex)
        return engine::FileError::Io("Could not write", saveFile.string(), "its digest could not be taken");
    if (engine::FileError error = WriteDigestFile(saveFile, *hex, previous))
        return error;
    if (engine::FileError error = replacement.Commit())
        return error;
    Known().Set(engine::Files::AbsoluteNormal(saveFile).string(), *hex);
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
