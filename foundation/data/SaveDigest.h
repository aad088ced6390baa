#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/FileError.h"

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
    // Reads the save's bytes and checks them against its digest file; the
    // digest of the bytes read goes to `digest` when one is given.
    static engine::FileReadResult Read(const std::filesystem::path& saveFile, std::string* digest = nullptr);
    // The digest of a save's bytes as the digest file lists it.
    static std::string DigestOf(std::string_view bytes);
};

}  // namespace Halvorn::IO
