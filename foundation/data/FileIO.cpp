#include "foundation/data/FileIO.h"

#include "engine/io/FileWorker.h"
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

engine::Task<std::shared_ptr<const std::string>> FileIO::ReadAllTextAsync(const std::string& path,
                                                                          CancellationToken) {
    engine::TaskCompletionSource<std::shared_ptr<const std::string>> done;
    engine::FileWorker::Run([path, done]() mutable {
        engine::FileReadResult result = SaveDigest::Read(path);
        if (result.Ok())
            result.bytes = engine::DecodeText(result.bytes);
        engine::MainThreadQueue::Post([result = std::move(result), done]() mutable {
            if (result.Ok()) {
                done.TrySetResult(std::make_shared<const std::string>(std::move(result.bytes)));
            } else {
                done.TrySetException(ToException(result.error));
            }
        });
    });
    return done.task();
}

}  // namespace Halvorn::IO
