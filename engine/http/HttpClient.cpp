#include "engine/http/HttpClient.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "engine/runtime/MainThreadQueue.h"

namespace engine {
namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::atomic<bool> shuttingDown{false};

struct Transfer {
    std::string* body;
    std::size_t maxBytes;
    bool tooLarge = false;
    std::atomic<float>* progress;
};

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body->size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer
    }
    transfer->body->append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->progress && total > 0)
        transfer->progress->store(static_cast<float>(static_cast<double>(now) / static_cast<double>(total)));
    return shuttingDown ? 1 : 0;
}

// A few threads that run transfers in the order they were asked for; joined
// when the process ends (transfers in flight are aborted).
class WorkerPool {
  public:
    static WorkerPool& Instance() {
        static WorkerPool pool;
        return pool;
    }
    void Run(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        if (threads_.empty()) {
            for (int i = 0; i < kThreads; ++i) threads_.emplace_back([this] { Loop(); });
        }
        jobs_.push_back(std::move(job));
        wake_.notify_one();
    }
    WorkerPool() {
        // The queue the workers post to must outlive the pool at exit.
        MainThreadQueue::Pending();
        // And so must the TLS library that libcurl starts: started here, its
        // clean-up at exit runs after the workers (and their thread state)
        // are gone, not before.
        GlobalInit();
    }
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            shuttingDown = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) thread.join();
    }

  private:
    static constexpr int kThreads = 8;
    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_)
                    return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

}  // namespace

std::string HttpClient::HostOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos)
        return {};
    std::string rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        return close == std::string::npos ? std::string() : Lower(rest.substr(0, close + 1));
    }
    return Lower(rest.substr(0, rest.find(':')));
}

bool HttpClient::IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]")
        return true;
    // 127.a.b.c with four decimal parts.
    if (!StartsWith(host, "127."))
        return false;
    int parts = 0;
    std::size_t at = 0;
    while (at <= host.size()) {
        const auto dot = host.find('.', at);
        const std::string part = host.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        if (dot == std::string::npos)
            break;
        at = dot + 1;
    }
    return parts == 4;
}

std::string HttpClient::CheckUrl(const std::string& url) {
    const std::string lower = Lower(url);
    const bool https = StartsWith(lower, "https://");
    const bool http = StartsWith(lower, "http://");
    if (!https && !http)
        return "only http and https addresses are fetched";
    if (url.find_first_of(" \t\r\n") != std::string::npos || url.find('\0') != std::string::npos)
        return "the address holds blanks or control characters";
    const auto scheme = url.find("://");
    const std::string authority = url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - (scheme + 3));
    if (authority.find('@') != std::string::npos)
        return "addresses with user information are not fetched";
    const std::string host = HostOf(url);
    if (host.empty())
        return "the address has no host";
    if (http && !IsLoopbackHost(host))
        return "plain http is accepted only for loopback addresses";
    return {};
}

HttpResponse HttpClient::Get(const HttpRequest& request, std::atomic<float>* progress) {
    if (request.method == HttpRequest::Method::Get)
        return Perform(request, progress);
    HttpRequest get = request;
    get.method = HttpRequest::Method::Get;
    return Perform(get, progress);
}

HttpResponse HttpClient::Perform(const HttpRequest& request, std::atomic<float>* progress) {
    HttpResponse response;
    if (std::string refused = CheckUrl(request.url); !refused.empty()) {
        response.networkError = true;
        response.error = refused;
        return response;
    }
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.networkError = true;
        response.error = "the HTTP client could not start";
        return response;
    }
    Transfer transfer{&response.body, request.maxBytes, false, progress};
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS,
                     static_cast<long>(request.redirectLimit > 0 ? request.redirectLimit : 8));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(
        curl, CURLOPT_CONNECTTIMEOUT,
        static_cast<long>(request.connectTimeoutSeconds > 0 ? request.connectTimeoutSeconds : 10));
    curl_slist* headers = nullptr;
    if (request.method == HttpRequest::Method::Head)
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // No "Expect: 100-continue" round trip before the body.
        headers = curl_slist_append(headers, "Expect:");
        if (!request.contentType.empty())
            headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    }
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.timeoutSeconds > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "ostrel");
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    if (code != CURLE_OK) {
        response.body.clear();
        if (transfer.tooLarge) {
            response.processingError = true;
            response.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
        } else {
            response.networkError = true;
            response.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
        }
    } else if (response.status >= 400 || (!request.followRedirects && response.status >= 300)) {
        response.httpError = true;
        response.error = "HTTP/1.1 " + std::to_string(response.status);
    }
    return response;
}

std::shared_ptr<HttpOperation> HttpOperation::Send(HttpRequest request) {
    std::shared_ptr<HttpOperation> op(new HttpOperation(std::move(request)));
    WorkerPool::Instance().Run([op] {
        HttpResponse response = HttpClient::Perform(op->request_, &op->progress_);
        MainThreadQueue::Post(
            [op, response = std::move(response)]() mutable { op->Finish(std::move(response)); });
    });
    return op;
}

std::shared_ptr<HttpOperation> HttpOperation::CreateUnsent(HttpRequest request) {
    return std::shared_ptr<HttpOperation>(new HttpOperation(std::move(request)));
}

void HttpOperation::Finish(HttpResponse response) {
    if (done_)
        return;
    response_ = std::move(response);
    done_ = true;
    std::vector<Done> handlers = std::move(completed_);
    completed_.clear();
    auto keepAlive = shared_from_this();
    for (Done& done : handlers) done(*this);
}

void HttpOperation::OnCompleted(Done done) {
    if (done_) {
        done(*this);
        return;
    }
    completed_.push_back(std::move(done));
}

}  // namespace engine
