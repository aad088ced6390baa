#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/FileWorker.h"
#include "engine/routines/Task.h"
#include "engine/runtime/MainThreadQueue.h"

// Helpers for tests of asynchronous file work: run the file worker and the
// main-thread queue until a task is done, and a temporary folder per test.
namespace DataTesting {

// Lets queued file work and main-thread continuations run to the end.
inline void Settle() {
    for (int i = 0; i < 8; ++i) {
        engine::FileWorker::WaitIdle();
        engine::MainThreadQueue::Drain();
    }
}

// The task's result once it is done (its exception rethrown).
template <class T>
decltype(auto) Await(const engine::Task<T>& task) {
    for (int i = 0; i < 10000 && !task.IsCompleted(); ++i) {
        engine::FileWorker::WaitIdle();
        engine::MainThreadQueue::Drain();
    }
    return task.Result();
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-data-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace DataTesting
