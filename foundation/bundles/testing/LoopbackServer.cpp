/*
 * Answers HTTP requests on a loopback socket from tables that the test fills in. The constructor
 * binds the port and starts Loop, which accepts connections and gives each one a worker thread
 * running Handle. Handle reads one request, looks up its answer and sends it. The tables, the
 * recorded requests and the stop flag are shared between the test's threads and the workers, so
 * they are read and changed under mutex_. Stop sets the flag, wakes delayed answers and joins the
 * threads before the listening socket is closed.
 */
#include "foundation/bundles/testing/LoopbackServer.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace Halvorn::AssetManagement::testing {

LoopbackServer::LoopbackServer(int port) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0)
        throw std::runtime_error("socket failed");
    // Lets the same port be bound again while old connections on it still linger after a close.
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0) {
        ::close(listener_);
        throw std::runtime_error("bind or listen failed");
    }
    // With port 0 the system picks the port at bind, so the real number has to be asked for before
    // BaseUrl can give it.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because Loop uses listener_ at once.
    thread_ = std::thread([this] { Loop(); });
}

// A std::thread still joinable when destroyed ends the process, so the threads are joined here;
// after an earlier Stop this does nothing.
LoopbackServer::~LoopbackServer() {
    Stop();
}

std::string LoopbackServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackServer::Serve(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    bodies_[path] = std::move(body);
}

// Takes away the body only: failures, delays, POST answers and hit counts of the path stay.
void LoopbackServer::Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    bodies_.erase(path);
}

// Replaces what is left of an earlier setting and does not add to it.
void LoopbackServer::Fail(const std::string& path, int times, int status) {
    std::lock_guard lock(mutex_);
    failures_[path] = {times, status};
}

void LoopbackServer::Delay(const std::string& path, double seconds) {
    std::lock_guard lock(mutex_);
    delays_[path] = seconds;
}

void LoopbackServer::AcceptPosts(const std::string& path, int status, std::string answer) {
    std::lock_guard lock(mutex_);
    postAnswers_[path] = {status, std::move(answer)};
}

std::vector<LoopbackServer::Request> LoopbackServer::Posts() const {
    std::lock_guard lock(mutex_);
    return posts_;
}

// Handle copies the observer when it records a POST, so a new one takes effect from the next POST
// recorded; an empty function turns it off.
void LoopbackServer::OnPost(std::function<void(const Request&)> observer) {
    std::lock_guard lock(mutex_);
    postObserver_ = std::move(observer);
}

std::string LoopbackServer::Request::Header(const std::string& name) const {
    const auto lower = [](std::string text) {
        // tolower is undefined for negative values, hence the cast to unsigned char first.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const auto& [key, value] : headers) {
        if (lower(key) == lower(name))
            return value;
    }
    return {};
}

int LoopbackServer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

void LoopbackServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stop_)
            return;
        // Set under the mutex, so a delayed worker cannot check the flag and then miss the
        // notification.
        stop_ = true;
    }
    stopped_.notify_all();
    if (thread_.joinable())
        thread_.join();
    // The accept thread is joined by now, so workers_ can no longer grow. The mutex is not held
    // here, since the workers need it to finish.
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    ::close(listener_);
}

void LoopbackServer::Loop() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_)
                return;
        }
        // Waits at most 50 ms at a time, because a plain accept would block and never see stop_.
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0)
            continue;
        // Each connection on its own thread, so a slow answer holds up no other.
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, connection] {
            Handle(connection);
            ::close(connection);
        });
    }
}

namespace {

// "Name: value" lines after the request line, up to the blank line.
std::vector<std::pair<std::string, std::string>> ParseHeaders(const std::string& head) {
    std::vector<std::pair<std::string, std::string>> headers;
    std::size_t at = head.find("\r\n");
    while (at != std::string::npos) {
        // For "GET / HTTP/1.1", CRLF, "Host: a", CRLF, CRLF: the first line break is at 14, so the
        // header line runs from 16 to 23. The next one would start at 25, where another break
        // stands, and that empty line ends the loop.
        at += 2;
        const std::size_t end = head.find("\r\n", at);
        if (end == std::string::npos || end == at)
            break;
        const std::string line = head.substr(at, end - at);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::size_t value = colon + 1;
            while (value < line.size() && line[value] == ' ') ++value;
            headers.emplace_back(line.substr(0, colon), line.substr(value));
        }
        at = end;
    }
    return headers;
}

}  // namespace

void LoopbackServer::Handle(int connection) {
    // A receive gives up after two seconds, so a silent client cannot keep its worker, and the
    // Stop that joins it, waiting forever.
    timeval limit{2, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string head;
    char buffer[2048];
    // The head may arrive in several pieces; the last of them may already carry the start of a
    // body.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    // "GET /path HTTP/1.1"
    const auto firstSpace = head.find(' ');
    const auto secondSpace = head.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos)
        return;
    const std::string method = head.substr(0, firstSpace);
    const std::string path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    Request request{method, path, ParseHeaders(head), {}};
    if (method == "POST") {
        const auto headEnd = head.find("\r\n\r\n") + 4;
        const std::string length = request.Header("Content-Length");
        const std::size_t expected = length.empty() ? 0 : std::stoul(length);
        request.body = head.substr(headEnd);
        while (request.body.size() < expected) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.body.append(buffer, static_cast<std::size_t>(got));
        }
        // Drops bytes past the declared length: with Content-Length 5 and 8 bytes received, 5
        // stay. Without the header the body is empty.
        request.body.resize(expected);
    }

    int status = 200;
    std::string body;
    double delay = 0;
    std::function<void(const Request&)> observer;
    {
        // One lock covers the whole decision, and the answer is copied out, so the observer, the
        // delay and the sending do not run on shared data.
        std::lock_guard lock(mutex_);
        // Counted before the answer is chosen, so failed, unknown and refused requests count as
        // well.
        ++hits_[path];
        if (const auto d = delays_.find(path); d != delays_.end())
            delay = d->second;
        auto failure = failures_.find(path);
        const auto found = bodies_.find(path);
        const auto accepted = postAnswers_.find(path);
        if (method == "POST") {
            // Recorded whatever the answer will be, even a 404 or a planned failure.
            posts_.push_back(request);
            observer = postObserver_;
        }
        if (method != "GET" && method != "POST") {
            status = 405;
        } else if (failure != failures_.end() && failure->second.first > 0) {
            // Planned failures go before the tables. After Fail(path, 2, 503) two requests get
            // 503; the third finds the count at 0 and is answered normally.
            --failure->second.first;
            status = failure->second.second;
        } else if (method == "POST") {
            if (accepted == postAnswers_.end()) {
                status = 404;
            } else {
                status = accepted->second.first;
                body = accepted->second.second;
            }
        } else if (found == bodies_.end()) {
            status = 404;
        } else {
            body = found->second;
        }
    }
    // Called without the mutex, so the observer may itself call Hits or Posts; locking the mutex
    // twice on one thread would deadlock.
    if (observer)
        observer(request);
    if (delay > 0) {
        // Waits on the condition and not in a sleep, so Stop ends the delay early; the client then
        // gets no answer. The mutex is released during the wait.
        std::unique_lock lock(mutex_);
        if (stopped_.wait_for(lock, std::chrono::duration<double>(delay), [this] { return stop_; }))
            return;
    }
    if (status == 0)
        return;  // cut off: the client gets no answer
    const char* reason = status == 200   ? "OK"
                         : status == 404 ? "Not Found"
                         : status < 400  ? "Moved"
                                         : "Error";
    std::string answer =
        "HTTP/1.1 " + std::to_string(status) + " " + reason +
        "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(body.size()) +
        (status >= 300 && status < 400 ? "\r\nLocation: /moved" : "") + "\r\nConnection: close\r\n\r\n" +
        body;
    std::size_t sent = 0;
    while (sent < answer.size()) {
        // send may take only part of the answer, hence the loop. MSG_NOSIGNAL turns a client that
        // has gone into an error result, where SIGPIPE would end the process.
        const ssize_t wrote = ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0)
            return;
        sent += static_cast<std::size_t>(wrote);
    }
}

}  // namespace Halvorn::AssetManagement::testing
