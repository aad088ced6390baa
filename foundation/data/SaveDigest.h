#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/FileError.h"

struct evp_md_ctx_st;  // the crypto library's digest state

namespace Halvorn::IO {

// An integrity digest beside each save file, so that a save damaged on disk
// (a flipped digit, a cut-off or half-replaced file) is told from a good one
// even when it still decodes. The save file's own bytes are untouched; the
// digest lives in "<file>.digest":
//
//   sha256 <digest of the newest bytes>
//   sha256 <digest of the bytes they replace>
//
// A write puts the digest file in place first (atomically), then the save
// (atomically). Killed at any moment, the folder holds a save that matches one
// of the listed digests: the old save under the new digest file, or the new
// save. A read accepts the save when its digest is listed; otherwise the save
// is damaged (an IoError, so the backup is tried). A save without a digest
// file (written before digests existed, or by hand) reads as before; a digest
// file that cannot be read counts as a mismatch.
//
// Both calls block; the save store runs them on the file worker, one after
// the other, so the digest of what is on disk is known without a lock.
struct SaveDigest {
    static constexpr const char* kSuffix = ".digest";

    static std::filesystem::path DigestFileOf(const std::filesystem::path& saveFile);

    // Writes the digest file and then `bytes` as the save, both owner-only.
    static engine::FileError Write(const std::filesystem::path& saveFile, std::string_view bytes);
    // Receives a save's bytes a piece at a time.
    using Pieces = std::function<void(std::string_view)>;
    // Writes, as Write does, a save whose bytes are never held whole: `produce`
    // hands them to the function it is given, a piece at a time, and they go to
    // the save's temporary file as they come. Once all are there, the
    // digest file is put in place, then the temporary file is renamed over
    // the save. When produce throws, the save and its digest file stay as they
    // were, the temporary file is removed, and the exception passes on.
    static engine::FileError WritePieces(const std::filesystem::path& saveFile,
                                         const std::function<void(const Pieces&)>& produce);
    // Reads the save's bytes and checks them against its digest file; the
    // digest of the bytes read goes to `digest` when one is given.
    static engine::FileReadResult Read(const std::filesystem::path& saveFile, std::string* digest = nullptr);
    // The digest of a save's bytes as the digest file lists it.
    static std::string DigestOf(std::string_view bytes);
};

// The digest of bytes that come a piece at a time, as the digest file lists
// it (the same as SaveDigest::DigestOf of all of them at once).
class DigestOfPieces {
  public:
    DigestOfPieces();
    ~DigestOfPieces();
    DigestOfPieces(const DigestOfPieces&) = delete;
    DigestOfPieces& operator=(const DigestOfPieces&) = delete;

    void Add(std::string_view bytes);
    // Once, after the last piece; none when the crypto library failed.
    std::optional<std::string> Hex();

  private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context_;
    bool ok_ = false;
};

}  // namespace Halvorn::IO
