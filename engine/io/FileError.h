#pragma once

#include <string>

namespace engine {

// What went wrong with a file operation. The game tells these apart: a
// missing save is a first start, a busy file is retried later, anything else
// falls back to the backup.
enum class FileErrorKind {
    None,
    NotFound,          // the file or a folder on its path does not exist
    SharingViolation,  // another reader or writer has the file open
    IoError,           // anything else; the message carries the system's text
};

// The outcome of a file operation: kind None means it succeeded.
struct FileError {
    FileErrorKind kind = FileErrorKind::None;
    std::string message;

    bool Ok() const { return kind == FileErrorKind::None; }
    explicit operator bool() const { return !Ok(); }

    static FileError NotFound(const std::string& path) {
        return {FileErrorKind::NotFound, "Could not find \"" + path + "\"."};
    }
    static FileError SharingViolation(const std::string& path) {
        return {FileErrorKind::SharingViolation, "Sharing violation on path \"" + path + "\"."};
    }
    static FileError Io(const std::string& what, const std::string& path, const std::string& systemMessage) {
        return {FileErrorKind::IoError, what + " \"" + path + "\": " + systemMessage};
    }
};

// Name of a kind for logs ("NotFound").
const char* FileErrorKindName(FileErrorKind kind);

// Bytes read from a file, or the error that stopped the read.
struct FileReadResult {
    std::string bytes;
    FileError error;

    bool Ok() const { return error.Ok(); }
};

}  // namespace engine
