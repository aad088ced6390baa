#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One HTTP request: a GET, a HEAD (the answer's status only), or a POST of a
// body with its content type. Plain
// http is accepted only for loopback hosts; everything else must be https
// with certificate and host verification on. Redirects are followed only to
// https addresses, and only when the request allows it.
struct HttpRequest {
    enum class Method { Get, Post, Head };

    std::string url;
    Method method = Method::Get;
    // What a POST sends, and its "Content-Type".
    std::string body;
    std::string contentType;
    // Further header lines, sent as given. Their values are never logged.
    std::vector<std::pair<std::string, std::string>> headers;
    // Whole-transfer limit in seconds; 0 leaves only the stall guard (no
    // byte for 60 seconds ends the transfer).
    int timeoutSeconds = 0;
    // Limit for making the connection, in seconds.
    int connectTimeoutSeconds = 10;
    // Off: a redirect answer is not followed and ends the request with an
    // error status (a header such as an API key would reach the other host).
    bool followRedirects = true;
    // Redirects followed at most; 0 takes the default of 8.
    int redirectLimit = 0;
    // A body larger than this ends the transfer with a processing error.
    std::size_t maxBytes = std::size_t{256} << 20;
};

struct HttpResponse {
    long status = 0;
    std::string body;
    // Empty on success; the network's or the server's reason otherwise.
    std::string error;
    // The request did not reach the server or got no complete answer
    // (refused, timed out, cut off).
    bool networkError = false;
    // The server answered with an error status (or a redirect that was not followed).
    bool httpError = false;
    // The answer arrived but could not be taken (larger than maxBytes).
    bool processingError = false;

    bool Ok() const { return error.empty() && !networkError && !httpError && !processingError; }
};

// The thin client over libcurl that the game's downloads use; game code does
// not include curl.
class HttpClient {
  public:
    // Why the address may not be fetched, or "" when it may.
    static std::string CheckUrl(const std::string& url);
    // localhost, 127.0.0.0/8 or [::1].
    static bool IsLoopbackHost(const std::string& host);
    // The host of an http(s) address ("" when there is none).
    static std::string HostOf(const std::string& url);

    // Blocks the caller until the transfer ends. progress (0..1) may be
    // updated from inside the transfer.
    static HttpResponse Perform(const HttpRequest& request, std::atomic<float>* progress = nullptr);
    // Perform with the request's method set to GET.
    static HttpResponse Get(const HttpRequest& request, std::atomic<float>* progress = nullptr);
};

// An HTTP request running on a worker thread. Its completion runs on the main
// thread, in the main-thread queue's next drain.
class HttpOperation : public std::enable_shared_from_this<HttpOperation> {
  public:
    using Done = std::function<void(HttpOperation&)>;

    // Starts the transfer now.
    static std::shared_ptr<HttpOperation> Send(HttpRequest request);
    // An operation that nothing sends: whoever holds it calls Finish (tests
    // of the callers).
    static std::shared_ptr<HttpOperation> CreateUnsent(HttpRequest request);

    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_.load(); }
    const HttpRequest& request() const { return request_; }
    const HttpResponse& response() const { return response_; }
    HttpResponse& response() { return response_; }

    // Runs on the main thread once the transfer has ended (at once when it
    // already has); handlers run in the order added.
    void OnCompleted(Done done);
    // Ends the operation with its answer and runs the handlers (main thread).
    void Finish(HttpResponse response);

  private:
    explicit HttpOperation(HttpRequest request) : request_(std::move(request)) {}

    HttpRequest request_;
    HttpResponse response_;
    std::atomic<float> progress_{0};
    bool done_ = false;
    std::vector<Done> completed_;
};

}  // namespace engine
