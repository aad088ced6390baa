/*
 * Reads, replaces, deletes and lists files through POSIX and std::filesystem calls, reporting
 * failures as FileError. Reads go through ReadableFile, which takes a read share, checks the
 * opened file and passes its bytes on in pieces; ReadAllText then decodes them to UTF-8. Writes go
 * through FileReplacement, which takes a write share, fills a temporary file beside the target and
 * renames it over the target in Commit, so a failure before the rename leaves the old content
 * alone. Shares sit in one in-process table keyed by normalized path, and a conflict fails at once
 * instead of waiting.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/core/Hex.h"
#include "engine/core/Utf8.h"
#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/random/Entropy.h"

namespace engine {
namespace {

// Sorts errno values into the kinds callers act on. ENOTDIR counts as not found because a file
// stands where the path needs a folder. Callers must pass errno before another call can overwrite
// it.
FileError FromErrno(int error, const char* what, const std::filesystem::path& path) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return FileError::NotFound(path.string());
        case EBUSY:
        case ETXTBSY:
        case EWOULDBLOCK:
            return FileError::SharingViolation(path.string());
        default:
            return FileError::Io(what, path.string(), std::strerror(error));
    }
}

// In-process share modes: one writer or any number of readers per file.
class PathLocks {
  public:
    bool TryRead(const std::string& key) {
        std::lock_guard lock(mutex_);
        // A missing key starts at 0, which means free. A refusal can only happen on an entry that
        // already existed, so it leaves no empty entry behind.
        int& state = states_[key];
        if (state < 0)
            return false;
        ++state;
        return true;
    }
    bool TryWrite(const std::string& key) {
        std::lock_guard lock(mutex_);
        int& state = states_[key];
        if (state != 0)
            return false;
        state = -1;
        return true;
    }
    void Release(const std::string& key) {
        std::lock_guard lock(mutex_);
        auto it = states_.find(key);
        if (it == states_.end())
            return;
        // With two readers the state goes 2, 1, 0; a writer goes straight from -1 to 0. Erasing at
        // 0 keeps the map to files in use.
        if (it->second > 0)
            --it->second;
        else
            it->second = 0;
        if (it->second == 0)
            states_.erase(it);
    }

  private:
    std::mutex mutex_;
    std::map<std::string, int> states_;
};

PathLocks& Locks() {
    static PathLocks locks;
    return locks;
}

// Owns one descriptor and closes it on destruction; -1 means none. Copying is disabled because two
// owners would close the same number twice.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_;
};

// A write may take fewer bytes than offered, so the loop goes on from where it stopped: if 6 of 10
// bytes are taken, the next call offers the last 4. On false, errno still holds the cause for the
// caller.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Six random bytes give 12 hex digits, as in ".save.tmp-0123456789ab". RemoveStaleTemporaries
// matches this exact shape, so the two must change together.
std::string TemporaryName(const std::filesystem::path& path) {
    unsigned char noise[6];
    Entropy::Fill(noise, sizeof noise);
    return "." + path.filename().string() + ".tmp-" + Hex::Encode(noise, sizeof noise);
}

// A process killed in the middle of a replace leaves its temporary file behind;
// the next good replace of the same file removes such leftovers (regular files
// with exactly our temporary-name shape, never links or folders).
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::filesystem::path& path) {
    const std::string prefix = "." + path.filename().string() + ".tmp-";
    std::error_code ec;
    // Errors end the loop quietly, since a leftover that stays does no harm to the finished
    // replace.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 12 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (name.find_first_not_of("0123456789abcdef", prefix.size()) != std::string::npos)
            continue;
        struct stat info;
        // lstat looks at the entry itself, so a link is seen as a link and left in place.
        if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(it->path().c_str());
    }
}

// Flushes the folder's entry list so that a rename survives a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("could not open folder to flush it: " + folder.string() + ": " + std::strerror(errno),
                     "Files");
        return;
    }
    FileDescriptor guard(fd);
    // Some file systems cannot flush a folder; the rename itself has happened.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        Log::Warning("could not flush folder " + folder.string() + ": " + std::strerror(errno), "Files");
}

// Copies valid UTF-8 and puts U+FFFD in place of each malformed sequence, so decoded text is
// always valid UTF-8. `extra` is the number of continuation bytes the lead byte asks for, and
// `min` is the smallest code point that needs that length.
std::string CleanUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        int extra;
        uint32_t cp;
        uint32_t min;
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        } else {
            Utf8::Append(out, 0xFFFD);
            ++i;
            continue;
        }
        int got = 0;
        while (got < extra && i + 1 + got < in.size() &&
               (static_cast<unsigned char>(in[i + 1 + got]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(in[i + 1 + got]) & 0x3F);
            ++got;
        }
        // Catches truncated and overlong forms. E2 82 41 has one of its two continuation bytes, so
        // it gives one U+FFFD, skips two bytes and keeps the 41 as "A". C0 80 decodes to 0, below
        // 0x80, and also gives U+FFFD.
        if (got < extra || cp < min) {
            Utf8::Append(out, 0xFFFD);
            i += 1 + got;
            continue;
        }
        Utf8::Append(out, cp);  // surrogates and values past U+10FFFF become U+FFFD there
        i += 1 + extra;
    }
    return out;
}

std::string FromUtf16(std::string_view in, bool bigEndian) {
    std::string out;
    const auto unit = [&](std::size_t i) -> uint32_t {
        const auto a = static_cast<unsigned char>(in[i]);
        const auto b = static_cast<unsigned char>(in[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t i = 0;
    for (; i + 1 < in.size(); i += 2) {
        uint32_t u = unit(i);
        // A high surrogate is joined with the next unit only if that unit is complete and a low
        // surrogate. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An unpaired one
        // falls through to Append, which turns it into U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < in.size()) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                Utf8::Append(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                // Skips the low surrogate; the loop's own step skips the high one.
                i += 2;
                continue;
            }
        }
        Utf8::Append(out, u);
    }
    if (i < in.size())
        Utf8::Append(out, 0xFFFD);  // a dangling odd byte
    return out;
}

std::string FromUtf32(std::string_view in, bool bigEndian) {
    std::string out;
    std::size_t i = 0;
    for (; i + 3 < in.size(); i += 4) {
        uint32_t cp = 0;
        for (int k = 0; k < 4; ++k) {
            // Bytes are taken from the most significant down, so little-endian input is read from
            // i + 3 back to i: 41 00 00 00 gives 0x41.
            const auto byte = static_cast<unsigned char>(in[i + (bigEndian ? k : 3 - k)]);
            cp = cp << 8 | byte;
        }
        Utf8::Append(out, cp);
    }
    // One to three leftover bytes become a single U+FFFD.
    if (i < in.size())
        Utf8::Append(out, 0xFFFD);
    return out;
}

bool StartsWith(std::string_view bytes, std::initializer_list<unsigned char> prefix) {
    if (bytes.size() < prefix.size())
        return false;
    std::size_t i = 0;
    for (unsigned char b : prefix) {
        // Without the cast a signed char holding 0xEF would compare as a negative number and not
        // match.
        if (static_cast<unsigned char>(bytes[i++]) != b)
            return false;
    }
    return true;
}

}  // namespace

// The key is the normalized path, so different spellings such as "a/../b" and "b" share one lock.
// Links are not resolved, so a link and its target have separate locks. Callers must check Held,
// because a refused share is still constructed.
FileShare::FileShare(const std::filesystem::path& path, Mode mode)
    : key_(Files::AbsoluteNormal(path).string()) {
    held_ = mode == Mode::Write ? Locks().TryWrite(key_) : Locks().TryRead(key_);
}

FileShare::~FileShare() {
    if (held_)
        Locks().Release(key_);
}

const char* FileErrorKindName(FileErrorKind kind) {
    switch (kind) {
        case FileErrorKind::None:
            return "None";
        case FileErrorKind::NotFound:
            return "NotFound";
        case FileErrorKind::SharingViolation:
            return "SharingViolation";
        case FileErrorKind::IoError:
            return "IoError";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// Picks the decoder from the byte order mark and drops the mark; input without one is taken as
// UTF-8.
std::string DecodeText(std::string_view bytes) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return CleanUtf8(bytes.substr(3));
    // This must come before the UTF-16 test, because FF FE 00 00 also starts with the shorter mark
    // FF FE.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00}))
        return FromUtf32(bytes.substr(4), false);
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF}))
        return FromUtf32(bytes.substr(4), true);
    if (StartsWith(bytes, {0xFF, 0xFE}))
        return FromUtf16(bytes.substr(2), false);
    if (StartsWith(bytes, {0xFE, 0xFF}))
        return FromUtf16(bytes.substr(2), true);
    return CleanUtf8(bytes);
}

// Works on the path's text alone, so the file need not exist and links stay unresolved. From /w,
// "a/./b/../c/" becomes /w/a/c.
std::filesystem::path Files::AbsoluteNormal(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path normal = std::filesystem::absolute(path, ec);
    if (ec)
        normal = path;
    normal = normal.lexically_normal();
    // A trailing slash leaves an empty last component, which would give one folder two lock keys
    // and upset component comparisons. The root path is kept as it is.
    if (!normal.has_filename() && normal != normal.root_path())
        normal = normal.parent_path();
    return normal;
}

// stat follows links, so a link whose target is gone counts as missing.
bool Files::Exists(const std::filesystem::path& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool Files::IsFolder(const std::filesystem::path& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Files::IsRegularFile(const std::filesystem::path& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

// A file opened for a read under the checks of Files::ReadAll, held as one of its readers.
class ReadableFile {
  public:
    explicit ReadableFile(const std::filesystem::path& path)
        : path_(path), share_(path, FileShare::Mode::Read), file_(-1) {
        if (!share_.Held()) {
            error_ = FileError::SharingViolation(path.string());
            return;
        }
        // Non-blocking, so that opening a FIFO in the file's place returns at once
        // instead of waiting for a writer; the type check below then refuses it.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            error_ = FromErrno(errno, "Could not open", path);
            return;
        }
        file_.Reset(fd);
        struct stat info;
        // Checking the open descriptor, and not the path, ties the answers to the very file that
        // will be read even if the name is replaced meanwhile.
        if (::fstat(fd, &info) != 0) {
            error_ = FromErrno(errno, "Could not read", path);
        } else if (!S_ISREG(info.st_mode)) {
            error_ = FileError::Io("Could not read", path.string(), "it is not a regular file");
        } else if (static_cast<std::uintmax_t>(info.st_size) > Files::kMaxReadBytes) {
            error_ = TooLarge();
        } else {
            size_ = static_cast<std::size_t>(info.st_size);
        }
    }

    const FileError& Error() const { return error_; }
    std::size_t Size() const { return size_; }

    // Hands the bytes to `piece` as they are read; a file that grows while it
    // is read is held to the same bound.
    FileError Read(const std::function<void(std::string_view)>& piece) {
        char buffer[Files::kReadPieceBytes];
        std::uintmax_t total = 0;
        while (true) {
            const ssize_t n = ::read(file_.Get(), buffer, sizeof buffer);
            if (n == 0)
                return {};
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return FromErrno(errno, "Could not read", path_);
            }
            total += static_cast<std::uintmax_t>(n);
            // Tested before the piece is handed on, so the receiver gets at most kMaxReadBytes in
            // total.
            if (total > Files::kMaxReadBytes)
                return TooLarge();
            piece(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
    }

  private:
    FileError TooLarge() const {
        return FileError::Io("Could not read", path_.string(), "it is larger than the read limit");
    }

    std::filesystem::path path_;
    // Declared before file_ so that destruction, which runs in reverse, closes the descriptor
    // before giving up the share.
    FileShare share_;
    FileDescriptor file_;
    std::size_t size_ = 0;
    FileError error_;
};

}  // namespace

FileReadResult Files::ReadAll(const std::filesystem::path& path) {
    FileReadResult result;
    ReadableFile file(path);
    if ((result.error = file.Error()))
        return result;
    // The size is only a hint to save reallocations; Read goes on until the end of the file
    // whatever it says.
    result.bytes.reserve(file.Size());
    result.error = file.Read([&](std::string_view piece) { result.bytes.append(piece); });
    if (!result.Ok())
        result.bytes.clear();
    return result;
}

// Each view points into a buffer that the next read overwrites, so `piece` must copy what it
// keeps. Pieces handed over before an error are not taken back. The read share is held during the
// callback, so replacing the same file from inside it fails with SharingViolation.
FileError Files::ReadPieces(const std::filesystem::path& path,
                            const std::function<void(std::string_view)>& piece) {
    ReadableFile file(path);
    if (file.Error())
        return file.Error();
    return file.Read(piece);
}

FileReadResult Files::ReadAllText(const std::filesystem::path& path) {
    FileReadResult result = ReadAll(path);
    if (result.Ok())
        result.bytes = DecodeText(result.bytes);
    return result;
}

FileError Files::ReplaceAtomically(const std::filesystem::path& path, std::string_view bytes,
                                   FilePermissions permissions) {
    FileReplacement replacement(path, permissions);
    // The result can be ignored here because the error sticks and Commit returns it.
    replacement.Append(bytes);
    return replacement.Commit();
}

// Leaves either an open temporary file or an error that makes later Append and Commit calls do
// nothing.
FileReplacement::FileReplacement(const std::filesystem::path& path, FilePermissions permissions)
    : path_(path) {
    if (!path.has_filename()) {
        error_ = FileError::Io("Could not write", path.string(), "the path names no file");
        return;
    }
    share_.emplace(path, FileShare::Mode::Write);
    if (!share_->Held()) {
        error_ = FileError::SharingViolation(path.string());
        return;
    }
    // The temporary file goes beside the target because rename cannot cross file systems.
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    mode_t mode = 0666;
    if (permissions == FilePermissions::OwnerOnly) {
        mode = 0600;
    } else if (struct stat old; ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 0777;  // a replaced file keeps who may read it
    }
    const std::filesystem::path temporary = folder / TemporaryName(path);
    // O_EXCL refuses a name that already exists, including a link, so the bytes go only to a newly
    // made file.
    fd_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ < 0) {
        error_ = FromErrno(errno, "Could not write", path);
        return;
    }
    // Set only after the open succeeded, so cleanup unlinks nothing this object did not create.
    temporary_ = temporary;
    if (permissions == FilePermissions::OwnerOnly && ::fchmod(fd_, 0600) != 0)
        Fail("Could not restrict");
}

// Dropping the object without a Commit discards the new content and leaves the target untouched.
// After a commit the temporary name has been renamed away, so it is not unlinked.
FileReplacement::~FileReplacement() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temporary_.empty())
        ::unlink(temporary_.c_str());
}

const FileError& FileReplacement::Fail(const char* what) {
    // Saved first, because close and unlink below may overwrite errno.
    const int error = errno;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
    temporary_.clear();
    // Lets go of the file at once, so another attempt need not wait for this object to be
    // destroyed.
    share_.reset();
    error_ = FromErrno(error, what, path_);
    return error_;
}

const FileError& FileReplacement::Append(std::string_view bytes) {
    // After a failure this returns the first error; after a commit it returns success without
    // writing.
    if (error_ || committed_)
        return error_;
    if (!WriteAll(fd_, bytes))
        return Fail("Could not write");
    return error_;
}

const FileError& FileReplacement::Commit() {
    if (error_ || committed_)
        return error_;
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    if (::fsync(fd_) != 0)
        return Fail("Could not flush");
    const int closed = ::close(fd_);  // a delayed write error shows here
    // Cleared before the check, so that Fail does not close the same descriptor number a second
    // time.
    fd_ = -1;
    if (closed != 0)
        return Fail("Could not close");
    if (::rename(temporary_.c_str(), path_.c_str()) != 0)
        return Fail("Could not replace");
    // The new content is in place from here on, so trouble in the flush and cleanup below does not
    // turn the result into an error.
    committed_ = true;
    const std::filesystem::path folder =
        path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
    SyncFolder(folder);
    RemoveStaleTemporaries(folder, path_);
    // Held until the leftovers are gone; otherwise another thread could start replacing this file
    // and lose its fresh temporary to the cleanup.
    share_.reset();
    return error_;
}

// The write share makes this fail with SharingViolation while a reader or writer in this process
// holds the file. A missing file gives NotFound.
FileError Files::Delete(const std::filesystem::path& path) {
    FileShare share(path, FileShare::Mode::Write);
    if (!share.Held())
        return FileError::SharingViolation(path.string());
    if (::unlink(path.c_str()) != 0)
        return FromErrno(errno, "Could not delete", path);
    return {};
}

FileError Files::DeleteFolder(const std::filesystem::path& folder) {
    // The data folder itself is refused too, since Contains is true only strictly below it.
    if (!DataFolder::Contains(folder))
        return FileError::Io("Refused to delete", folder.string(), "it is not inside the data folder");
    // No step from the data folder down to the target may be a link, or the
    // delete could reach outside.
    const std::filesystem::path root = AbsoluteNormal(DataFolder::Path());
    const std::filesystem::path target = AbsoluteNormal(folder);
    std::filesystem::path step = root;
    // Points at the first component below the root. For root /d and target /d/a/b the loop checks
    // /d/a and then /d/a/b; the root itself may be a link.
    auto it = std::mismatch(root.begin(), root.end(), target.begin(), target.end()).second;
    for (; it != target.end(); ++it) {
        step /= *it;
        struct stat info;
        if (::lstat(step.c_str(), &info) != 0)
            return FromErrno(errno, "Could not delete", folder);
        if (S_ISLNK(info.st_mode))
            return FileError::Io("Refused to delete", folder.string(),
                                 "the path goes through a symbolic link");
    }
    if (!IsFolder(target))
        return FileError::Io("Could not delete", folder.string(), "it is not a folder");
    std::error_code ec;
    // Links inside the tree are removed as links and not followed.
    std::filesystem::remove_all(target, ec);
    if (ec)
        return FromErrno(ec.value(), "Could not delete", folder);
    return {};
}

FileError Files::CreateFolders(const std::filesystem::path& folder, FilePermissions permissions) {
    const mode_t mode = permissions == FilePermissions::OwnerOnly ? 0700 : 0777;
    std::filesystem::path step;
    // Goes from the root down, so /a/b tries "/", "/a" and "/a/b". Folders that already exist keep
    // their permissions; `mode` applies only to those made here.
    for (const auto& part : AbsoluteNormal(folder)) {
        step /= part;
        if (::mkdir(step.c_str(), mode) == 0)
            continue;
        if (errno != EEXIST)
            return FromErrno(errno, "Could not create folder", step);
        // EEXIST does not say what exists. IsFolder follows links, so a link to a folder is
        // accepted as a step.
        if (!IsFolder(step))
            return FileError::Io("Could not create folder", step.string(), "a file is in the way");
    }
    return {};
}

FileError Files::List(const std::filesystem::path& folder, std::vector<std::string>& names) {
    names.clear();
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec)
        return FromErrno(ec.value(), "Could not list", folder);
    for (const auto& entry : entries) names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting gives callers a repeatable result.
    std::sort(names.begin(), names.end());
    return {};
}

}  // namespace engine
