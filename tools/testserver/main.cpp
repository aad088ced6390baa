// Serves content on 127.0.0.1 for trying the content update by hand: either a
// folder as it is (every file under it, by its path), or a content bundle
// folder published under a version path as the game's server lays it out
// (catalog.json, catalog.hash and one bundle per top folder). With
// --accept-posts PATH it also takes POST requests on that path (the analytics
// collection endpoint, say) and prints each one: its path, content type and
// body. Header values are not printed, since they may hold keys. Stops on
// Ctrl-C.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "foundation/bundles/testing/LoopbackServer.h"
#include "foundation/bundles/testing/PublishedContent.h"

namespace {

std::atomic<bool> stop{false};

void OnSignal(int) {
    stop = true;
}

int Usage() {
    std::fputs(
        "Usage: ostrel-testserver [--port N] [--accept-posts PATH] DIR\n"
        "       ostrel-testserver [--port N] [--accept-posts PATH] --publish BUNDLE_DIR VERSION_PATH"
        " (like /0.1/1/0/)\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using Halvorn::AssetManagement::testing::LoopbackServer;
    using Halvorn::AssetManagement::testing::PublishedContent;
    int port = 0;
    std::string folder, publish, versionPath, postPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--accept-posts" && i + 1 < argc) {
            postPath = argv[++i];
        } else if (arg == "--publish" && i + 2 < argc) {
            publish = argv[++i];
            versionPath = argv[++i];
        } else if (folder.empty() && arg.rfind("--", 0) != 0) {
            folder = arg;
        } else {
            return Usage();
        }
    }
    if (folder.empty() == publish.empty() || port < 0 || port > 65535)
        return Usage();
    if (!publish.empty() && (versionPath.empty() || versionPath.front() != '/' || versionPath.back() != '/'))
        return Usage();

    if (!postPath.empty() && postPath.front() != '/')
        return Usage();

    LoopbackServer server(port);
    if (!postPath.empty()) {
        server.AcceptPosts(postPath);
        server.OnPost([](const LoopbackServer::Request& request) {
            std::printf("POST %s (%s, %zu header lines) %s\n", request.path.c_str(),
                        request.Header("Content-Type").c_str(), request.headers.size(), request.body.c_str());
            std::fflush(stdout);
        });
    }
    std::size_t served = 0;
    if (!publish.empty()) {
        for (auto& [path, bytes] : PublishedContent::FromFolder(publish).Files(versionPath)) {
            server.Serve(path, bytes);
            ++served;
        }
    } else {
        const std::filesystem::path root = std::filesystem::canonical(folder);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            server.Serve("/" + entry.path().lexically_relative(root).generic_string(), bytes.str());
            ++served;
        }
    }
    std::printf("%s (%zu files)\n", server.BaseUrl().c_str(), served);
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
