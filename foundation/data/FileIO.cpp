/*
 * Reads and writes text files on the file worker and completes the tasks on the main thread. Both
 * ways of writing go through RunWrite and put a byte-order mark before the text; reading takes the
 * mark off again and keeps the digest beside the text. ReadTextAgain is the exception: it runs on
 * the caller's thread, streams the file in pieces and uses that digest to prove that the bytes are
 * still the same.
 */
#include "foundation/data/FileIO.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/io/FileWorker.h"
#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"
#include "foundation/data/IOExceptions.h"
#include "foundation/data/SaveDigest.h"
#include "foundation/data/TextDecoder.h"

namespace Halvorn::IO {

// No error gives a null pointer, so callers test the error before they throw the result. A missing
// file and a sharing violation keep their own exception types; other errors become a plain
// IOException.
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
    // The closure holds its own copy of the text, so the caller's string need not outlive the
    // call.
    return WriteTextAsync(
        path, [text] { return text; }, token);
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Runs a write on the file worker; the task completes on the main thread with
// its outcome. What the write holds is let go of on the worker too.
engine::Task<void> RunWrite(std::function<engine::FileError()> write) {
    engine::TaskCompletionSource<void> done;
    engine::FileWorker::Run([write = std::move(write), done]() mutable {
        // A write can fail in two ways, by throwing while the text is made or by returning a
        // FileError; both end as an exception in the task.
        std::exception_ptr failure;
        engine::FileError error;
        try {
            error = write();
        } catch (...) {
            failure = std::current_exception();
        }
        write = nullptr;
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

}  // namespace

engine::Task<void> FileIO::WriteTextAsync(const std::string& path, std::function<std::string()> makeText,
                                          CancellationToken) {
    return RunWrite([path, makeText = std::move(makeText)]() mutable {
        std::string bytes = makeText();
        // What the text was made from goes now, before the write.
        makeText = nullptr;
        bytes.insert(0, kByteOrderMark);
        return SaveDigest::Write(path, bytes);
    });
}

engine::Task<void> FileIO::WriteTextPiecesAsync(const std::string& path, TextSource source,
                                                CancellationToken) {
    return RunWrite([path, source = std::move(source)] {
        return SaveDigest::WritePieces(path, [&](const SaveDigest::Pieces& bytes) {
            // The mark goes first as a piece of its own, so the file starts as one written by
            // WriteTextAsync does, without the whole text in memory.
            bytes(kByteOrderMark);
            source(bytes);
        });
    });
}

namespace {

// Joins the bytes with OR, eight at a time, and tests the top bit of each at the end. For 11 bytes
// that is one word and three single bytes. A byte such as 0xC3 leaves its 0x80 bit set, so the
// answer is false; empty input counts as ASCII.
bool IsAscii(std::string_view bytes) {
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        // Copied with memcpy because the data need not be aligned for a 64-bit read.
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
    const std::size_t start = std::string_view(bytes).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    // Only the part after the mark is tested, since the mark itself is not ASCII. EF BB BF 7B 7D
    // passes and becomes "{}"; other text goes to the decoder whole, mark included.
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
        // Decoded here on the worker, so the main thread only hands over the finished text.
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

// The sink may receive text before the digest is checked, so the caller must not rely on it until
// this returns normally. A read error or a different digest throws.
void FileIO::ReadTextAgain(const std::string& path, const std::string& digest, const TextSink& text) {
    DigestOfPieces read;
    TextDecoder decoder(text);
    const engine::FileError error = engine::Files::ReadPieces(path, [&](std::string_view piece) {
        read.Add(piece);
        decoder.Add(piece);
    });
    if (error)
        std::rethrow_exception(ToException(error));
    // The digest covers the raw bytes of the file, not the decoded text, and can be compared only
    // after the last piece.
    if (read.Hex() != digest)
        throw IOException("The file changed since it was read: " + path);
    // Reached only when the digest matches, so a changed file never gets its decoding finished.
    decoder.Finish();
}

}  // namespace Halvorn::IO
