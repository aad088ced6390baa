#include "engine/io/FileWorker.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"
#include "engine/log/LogExceptions.h"
#include "engine/runtime/MainThreadQueue.h"

namespace engine {
namespace {

class Worker {
  public:
    Worker() {
        // The queue must outlive the worker, whose last jobs still post to it,
        // so it is built first (statics die in reverse order of construction).
        MainThreadQueue::Pending();
        thread_ = std::thread([this] { Loop(); });
    }
    // Finishes the jobs already asked for (a save in flight is not dropped).
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void Push(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

  private:
    void Loop() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                if (stopping_)
                    return;
                continue;
            }
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            RunLoggingExceptions(job, "FileWorker");
            lock.lock();
            busy_ = false;
            if (jobs_.empty())
                idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

// Does `work` on the worker thread, then hands its result to `done` on the
// main thread (at the next drain of the main-thread queue).
template <class Work, class Done>
void OnWorkerThenMain(Work work, Done done) {
    TheWorker().Push([work = std::move(work), done = std::move(done)]() mutable {
        auto result = work();
        MainThreadQueue::Post([done = std::move(done), result = std::move(result)]() mutable {
            if (done)
                done(std::move(result));
        });
    });
}

}  // namespace

void FileWorker::ReadAll(std::filesystem::path path, ReadDone done) {
    OnWorkerThenMain([path = std::move(path)] { return Files::ReadAll(path); }, std::move(done));
}

void FileWorker::ReadAllText(std::filesystem::path path, ReadDone done) {
    OnWorkerThenMain([path = std::move(path)] { return Files::ReadAllText(path); }, std::move(done));
}

void FileWorker::ReplaceAtomically(std::filesystem::path path, std::string bytes, FilePermissions permissions,
                                   WriteDone done) {
    OnWorkerThenMain([path = std::move(path), bytes = std::move(bytes),
                      permissions] { return Files::ReplaceAtomically(path, bytes, permissions); },
                     std::move(done));
}

void FileWorker::Run(std::function<void()> work) {
    TheWorker().Push(std::move(work));
}

void FileWorker::WaitIdle() {
    TheWorker().WaitIdle();
}

}  // namespace engine
