#include "foundation/data/FileIO.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/io/FileWorker.h"
#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"
#include "foundation/data/IOExceptions.h"
#include "foundation/data/SaveDigest.h"

namespace Halvorn::IO {

std::exception_ptr ToException(const engine::FileError& error) {
    switch (error.kind) {
        case engine::FileErrorKind::None:
            return nullptr;
        case engine::FileErrorKind::NotFound:
            return std::make_exception_ptr(FileNotFoundException(error.message));
        case engine::FileErrorKind::SharingViolation:
            return std::make_exception_ptr(SharingViolationException(error.message));
        case engine::FileErrorKind::IoError:
            break;
    }
    return std::make_exception_ptr(IOException(error.message));
}

engine::Task<void> FileIO::WriteAllTextAsync(const std::string& path, const std::string& text,
                                             CancellationToken token) {
    return WriteTextAsync(
        path, [text] { return text; }, token);
}

engine::Task<void> FileIO::WriteTextAsync(const std::string& path, std::function<std::string()> makeText,
                                          CancellationToken) {
    engine::TaskCompletionSource<void> done;
    engine::FileWorker::Run([path, makeText = std::move(makeText), done]() mutable {
        std::exception_ptr failure;
        engine::FileError error;
        try {
            static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
            std::string bytes = makeText();
            // What the text was made from goes here, not on the main thread.
            makeText = nullptr;
            bytes.insert(0, kByteOrderMark, 3);
            error = SaveDigest::Write(path, bytes);
        } catch (...) {
            failure = std::current_exception();
        }
        makeText = nullptr;
        engine::MainThreadQueue::Post([failure, error = std::move(error), done]() mutable {
            if (failure) {
                done.TrySetException(failure);
            } else if (error) {
                done.TrySetException(ToException(error));
            } else {
                done.TrySetResult();
            }
        });
    });
    return done.task();
}

namespace {

bool IsAscii(std::string_view bytes) {
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        high |= word;
    }
    for (; i < bytes.size(); ++i) high |= static_cast<unsigned char>(bytes[i]);
    return (high & 0x8080808080808080ull) == 0;
}

// The text of a file's bytes, as engine::DecodeText gives it. A save is
// plain ASCII after its byte-order mark: it only loses the mark, in place.
std::string Decode(std::string bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const std::size_t start = std::string_view(bytes).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    if (!IsAscii(std::string_view(bytes).substr(start)))
        return engine::DecodeText(bytes);
    bytes.erase(0, start);
    return bytes;
}

}  // namespace

engine::Task<std::shared_ptr<ReadText>> FileIO::ReadAllTextAsync(const std::string& path, CancellationToken) {
    engine::TaskCompletionSource<std::shared_ptr<ReadText>> done;
    engine::FileWorker::Run([path, done]() mutable {
        auto read = std::make_shared<ReadText>();
        engine::FileReadResult result = SaveDigest::Read(path, &read->digest);
        if (result.Ok())
            read->text = Decode(std::move(result.bytes));
        engine::MainThreadQueue::Post([result = std::move(result), read = std::move(read), done]() mutable {
            if (result.Ok()) {
                done.TrySetResult(std::move(read));
            } else {
                done.TrySetException(ToException(result.error));
            }
        });
    });
    return done.task();
}

std::string FileIO::ReadTextAgain(const std::string& path, const std::string& digest) {
    engine::FileReadResult read = engine::Files::ReadAll(path);
    if (!read.Ok())
        std::rethrow_exception(ToException(read.error));
    if (SaveDigest::DigestOf(read.bytes) != digest)
        throw IOException("The file changed since it was read: " + path);
    return Decode(std::move(read.bytes));
}

}  // namespace Halvorn::IO
