#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Halvorn::AssetManagement::testing {

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for the content and
// analytics tests: it answers GET requests from a table of paths, takes POST
// requests on the paths that accept them and records each one (path, headers,
// body), and can fail a path a given number of times or answer it slowly.
// Each connection is answered on its own thread; it stops with the object.
class LoopbackServer {
  public:
    // One request as it arrived. Header names are kept as sent.
    struct Request {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;

        // The first header of that name, compared without case; "" when absent.
        std::string Header(const std::string& name) const;
    };

    // Listens on the port (0: any free one).
    explicit LoopbackServer(int port = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:PORT"
    std::string BaseUrl() const;
    int port() const { return port_; }

    void Serve(const std::string& path, std::string body);
    void Remove(const std::string& path);
    // The next `times` requests of the path answer `status`; a status of 0
    // closes the connection without an answer (a failed connection).
    void Fail(const std::string& path, int times, int status = 500);
    // Requests of the path wait this long before the answer.
    void Delay(const std::string& path, double seconds);
    // POST requests to the path are answered with this status and body
    // (other paths answer 404 to a POST). Failures and delays apply as to GET.
    void AcceptPosts(const std::string& path, int status = 200, std::string answer = {});
    // Requests seen for the path.
    int Hits(const std::string& path) const;
    // Every POST received so far, in arrival order (read once the client is done).
    std::vector<Request> Posts() const;
    // Called for each POST as it is recorded (on the connection's thread).
    void OnPost(std::function<void(const Request&)> observer);

    // Closes the port; later requests are refused.
    void Stop();

  private:
    void Loop();
    void Handle(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::vector<std::thread> workers_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, std::pair<int, int>> failures_;  // path -> (times, status)
    std::map<std::string, double> delays_;
    std::map<std::string, int> hits_;
    std::map<std::string, std::pair<int, std::string>> postAnswers_;  // path -> (status, body)
    std::vector<Request> posts_;
    std::function<void(const Request&)> postObserver_;
};

}  // namespace Halvorn::AssetManagement::testing
