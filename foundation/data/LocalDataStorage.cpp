/*
 * Binds one path to a shared IFileIO, so callers read and write that file without naming it; the
 * work and its cancellation are left to the IFileIO, whose tasks are returned as they are.
 */
#include "foundation/data/LocalDataStorage.h"

#include "foundation/util/Exceptions.h"

namespace Halvorn::IO {

LocalDataStorage::LocalDataStorage(std::string path)
    : LocalDataStorage(std::move(path), std::make_shared<SHA1ChecksumPolicy>(), std::make_shared<FileIO>()) {}

LocalDataStorage::LocalDataStorage(std::string path, std::shared_ptr<IChecksumPolicy> checksumPolicy,
                                   std::shared_ptr<IFileIO> fileIO)
    : checksumPolicy_(std::move(checksumPolicy)), fileIO_(std::move(fileIO)), path_(std::move(path)) {
    // The checks read the members because the parameters are already moved from: the fileIO
    // parameter is null here even when a good one was passed.
    if (path_.empty())
        throw Halvorn::ArgumentNullException("path");  // no path is C++'s null path
    if (!fileIO_)
        throw Halvorn::ArgumentNullException("fileIO");
}

engine::Task<void> LocalDataStorage::WriteAllTextAsync(const std::string& text, CancellationToken token) {
    return fileIO_->WriteAllTextAsync(path_, text, token);
}

engine::Task<void> LocalDataStorage::WriteTextAsync(std::function<std::string()> makeText,
                                                    CancellationToken token) {
    return fileIO_->WriteTextAsync(path_, std::move(makeText), token);
}

engine::Task<std::shared_ptr<ReadText>> LocalDataStorage::ReadAllTextAsync(CancellationToken token) {
    return fileIO_->ReadAllTextAsync(path_, token);
}

engine::Task<void> LocalDataStorage::WriteTextPiecesAsync(TextSource source, CancellationToken token) {
    return fileIO_->WriteTextPiecesAsync(path_, std::move(source), token);
}

// Reads nothing until the source is called. The source captures the path, the digest and a share
// of the IFileIO, not this object, so it can still run after the storage is destroyed.
TextSource LocalDataStorage::TextAgain(std::string digest) const {
    return [fileIO = fileIO_, path = path_, digest = std::move(digest)](const TextSink& text) {
        fileIO->ReadTextAgain(path, digest, text);
    };
}

}  // namespace Halvorn::IO
