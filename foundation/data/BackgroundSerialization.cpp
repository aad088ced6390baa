/*
 * Moves the cost of serializing a record off the calling thread: the file worker makes the text,
 * and a closure posted to the main-thread queue completes the task. The worker closure shares
 * ownership of serializer and record, so the caller may drop its own pointers.
 */
#include "foundation/data/BackgroundSerialization.h"

#include <exception>

#include "engine/io/FileWorker.h"
#include "engine/runtime/MainThreadQueue.h"

namespace Halvorn::Serialization {

engine::Task<std::string> SerializeInBackground(std::shared_ptr<INodeSerializer<std::string>> serializer,
                                                std::shared_ptr<const INode> record) {
    engine::TaskCompletionSource<std::string> done;
    engine::FileWorker::Run([serializer = std::move(serializer), record = std::move(record), done]() mutable {
        std::string text;
        std::exception_ptr failure;
        try {
            text = serializer->Serialize(record.get());
        } catch (...) {
            // Kept as a pointer, so that the failure reaches whoever awaits the task and does not
            // escape on the worker.
            failure = std::current_exception();
        }
        record.reset();  // the copy goes here, not on the main thread
        engine::MainThreadQueue::Post([done, text = std::move(text), failure]() mutable {
            if (failure) {
                done.TrySetException(failure);
            } else {
                done.TrySetResult(std::move(text));
            }
        });
    });
    return done.task();
}

}  // namespace Halvorn::Serialization
