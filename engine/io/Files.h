#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileError.h"

namespace engine {

// Who may read a file or folder the engine creates.
enum class FilePermissions {
    Default,    // as the user's umask allows
    OwnerOnly,  // 0600 for files, 0700 for folders
};

// Synchronous file operations. None throws: each reports a FileError.
//
// Within this process a file being written cannot be read or written by
// another operation at the same time; that attempt fails at once with a
// sharing violation, as on the platform the game was made for.
class Files {
  public:
    // Absolute, without "." or ".." steps or a trailing separator.
    static std::filesystem::path AbsoluteNormal(const std::filesystem::path& path);

    static bool Exists(const std::filesystem::path& path);
    static bool IsFolder(const std::filesystem::path& path);
    // A regular file, or a link to one.
    static bool IsRegularFile(const std::filesystem::path& path);

    // The most a read takes in. Saves, preferences and content files are far
    // smaller; a file above it is damage, not something to hold in memory.
    static constexpr std::uintmax_t kMaxReadBytes = 64u * 1024u * 1024u;

    // The whole file as bytes. Only a regular file (or a link to one) of at
    // most kMaxReadBytes is read; a folder, a device, a FIFO or a socket in
    // its place, or a larger file, is an IoError, and the read never blocks
    // waiting for a writer.
    static FileReadResult ReadAll(const std::filesystem::path& path);
    // The same file, under the same checks, handed to `piece` a piece of at
    // most kReadPieceBytes at a time, so that it is never held whole.
    static constexpr std::size_t kReadPieceBytes = 64u * 1024u;
    static FileError ReadPieces(const std::filesystem::path& path,
                                const std::function<void(std::string_view)>& piece);
    // The whole file as UTF-8 text. A byte-order mark is recognised and
    // removed (UTF-8, UTF-16 and UTF-32 in either byte order; the others are
    // converted to UTF-8); without one the bytes are taken as UTF-8.
    static FileReadResult ReadAllText(const std::filesystem::path& path);

    // Replaces the file with exactly `bytes`, atomically: the bytes go to a
    // temporary file in the same folder, which is flushed to disk and renamed
    // over the old file, and then the folder is flushed too. On any failure
    // the old file is left as it was and the error says why.
    static FileError ReplaceAtomically(const std::filesystem::path& path, std::string_view bytes,
                                       FilePermissions permissions = FilePermissions::Default);

    // Deletes a file. A missing file is reported as NotFound.
    static FileError Delete(const std::filesystem::path& path);
    // Deletes a folder and everything in it, only when the folder lies
    // strictly inside the data folder; symbolic links inside are removed, not
    // followed. Anything else is refused with an IoError and nothing is touched.
    static FileError DeleteFolder(const std::filesystem::path& folder);

    // Creates the folder and any missing parents; an existing folder is fine.
    static FileError CreateFolders(const std::filesystem::path& folder,
                                   FilePermissions permissions = FilePermissions::Default);
    // The names of the entries in a folder, sorted.
    static FileError List(const std::filesystem::path& folder, std::vector<std::string>& names);
};

// Holds a file the way an open stream does on the platform the game was made
// for: as its one writer, or as one of its readers. While held, conflicting
// Files operations on the same path fail with a sharing violation.
class FileShare {
  public:
    enum class Mode { Read, Write };
    FileShare(const std::filesystem::path& path, Mode mode);
    ~FileShare();
    FileShare(const FileShare&) = delete;
    FileShare& operator=(const FileShare&) = delete;
    // False when another holder already had the file in a conflicting mode.
    bool Held() const { return held_; }

  private:
    std::string key_;
    bool held_ = false;
};

// A replacement of a file written a piece at a time, for bytes that are never
// all in memory: the protocol of Files::ReplaceAtomically (which is built on
// it). The pieces go to a temporary file in the same folder; Commit flushes it,
// renames it over the file and flushes the folder. Until then the file is
// untouched, and a replacement dropped without a commit, or failed, removes
// its temporary file. Until it is committed or fails, it holds the file for
// writing.
class FileReplacement {
  public:
    explicit FileReplacement(const std::filesystem::path& path,
                             FilePermissions permissions = FilePermissions::Default);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The first failure so far; after one, Append and Commit do nothing and answer it.
    const FileError& Error() const { return error_; }
    const FileError& Append(std::string_view bytes);
    const FileError& Commit();

  private:
    const FileError& Fail(const char* what);

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::optional<FileShare> share_;
    int fd_ = -1;
    bool committed_ = false;
    FileError error_;
};

// Converts text that may start with a byte-order mark to UTF-8 without one
// (see ReadAllText). Invalid units become U+FFFD.
std::string DecodeText(std::string_view bytes);

}  // namespace engine
