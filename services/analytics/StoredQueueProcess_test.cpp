// The stored analytics queue across processes: a process queues events while
// the endpoint refuses, pauses (or quits) and is killed; the next process
// posts them with their first eventUUID.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "foundation/bundles/testing/LoopbackServer.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/json/Json.h"
#include "services/analytics/testing/PlatformFixture.h"

extern char** environ;

namespace {

using AnalyticsTesting::kApiKey;
using AnalyticsTesting::kEndpointPath;
using Halvorn::AssetManagement::testing::LoopbackServer;
using Halvorn::MiniJSON::Json;
using Halvorn::MiniJSON::JsonValue;

// The helper, with the endpoint and key given as start-up reads them, and its
// output (standard output and error) read by the test.
class Helper {
  public:
    Helper(const std::string& dataDir, const std::string& endpoint, const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        const std::string path = std::string(OSTREL_BINARY_DIR) + "/tools/analytics_queue_helper";
        std::vector<std::string> all{path, dataDir};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{"OSTREL_ANALYTICS_ENDPOINT=" + endpoint,
                                     std::string("OSTREL_ANALYTICS_API_KEY=") + kApiKey};
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("OSTREL_ANALYTICS_", 0) != 0)
                env.push_back(entry);
        }
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Helper() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0)
            ::close(out_);
    }
    // Reads output until the text appears or the process ends; false when it did not appear.
    bool WaitFor(const std::string& text) {
        char buffer[4096];
        while (output_.find(text) == std::string::npos) {
            const ssize_t got = ::read(out_, buffer, sizeof buffer);
            if (got <= 0)
                return false;
            output_.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    int Wait() {
        WaitFor("\x01");  // the rest of the output, up to the end
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& output() const { return output_; }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

// The eventUUIDs of the queue stored in the data folder's preference file.
std::vector<std::string> StoredUuids(const DataTesting::TemporaryFolder& folder) {
    engine::PreferenceStore prefs(folder.Path() / engine::PlayerPrefs::FileName);
    const JsonValue stored = Json::Deserialize(prefs.GetString("GooglePubSubAnalyticsEventQueue"));
    std::vector<std::string> uuids;
    if (!stored.IsArray())
        return uuids;
    for (const JsonValue& element : stored.AsArray()) {
        if (const JsonValue* uuid = element.IsObject() ? element.AsObject().Find("eventUUID") : nullptr)
            uuids.push_back(uuid->IsString() ? uuid->AsString() : "?");
    }
    return uuids;
}

std::set<std::string> PostedUuids(const LoopbackServer& server) {
    std::set<std::string> uuids;
    for (const auto& post : server.Posts()) {
        const JsonValue body = Json::Deserialize(post.body);
        if (const JsonValue* uuid = body.IsObject() ? body.AsObject().Find("eventUUID") : nullptr)
            uuids.insert(uuid->IsString() ? uuid->AsString() : "?");
    }
    return uuids;
}

TEST(StoredAnalyticsQueueTest, EventsQueuedBeforeAKillOrAQuitArriveWithTheirFirstEventUuid) {
    for (const std::string ending : {"pause", "quit"}) {
        SCOPED_TRACE(ending);
        DataTesting::TemporaryFolder folder;
        // A port that refuses: a server that has stopped.
        auto refusing = std::make_unique<LoopbackServer>();
        const int port = refusing->port();
        const std::string endpoint = refusing->BaseUrl() + kEndpointPath;
        refusing->Stop();
        refusing.reset();

        std::string firstOutput;
        {
            Helper queueing(folder.Path().string(), endpoint, {ending, "5"});
            if (ending == "pause") {
                ASSERT_TRUE(queueing.WaitFor("paused\n")) << queueing.output();
                queueing.Kill();
            } else {
                ASSERT_EQ(queueing.Wait(), 0) << queueing.output();
            }
            firstOutput = queueing.output();
        }
        const std::vector<std::string> stored = StoredUuids(folder);
        ASSERT_EQ(stored.size(), 6u) << "clientDevice and five transactions";

        LoopbackServer server(port);
        server.AcceptPosts(kEndpointPath);
        Helper delivering(folder.Path().string(), endpoint, {"deliver"});
        EXPECT_EQ(delivering.Wait(), 0) << delivering.output();
        const std::set<std::string> posted = PostedUuids(server);
        for (const std::string& uuid : stored) EXPECT_EQ(posted.count(uuid), 1u) << uuid;
        EXPECT_EQ(posted.size(), stored.size() + 1) << "and the new start's clientDevice";

        for (const std::string& output : {firstOutput, delivering.output()})
            EXPECT_EQ(output.find(kApiKey), std::string::npos) << "no run's log holds the key";
    }
}

TEST(StoredAnalyticsQueueTest, WithoutAnEndpointOrKeyNoPlatformIsMadeAndNothingIsSent) {
    DataTesting::TemporaryFolder folder;
    LoopbackServer server;
    server.AcceptPosts(kEndpointPath);
    Helper noEndpoint(folder.Path().string(), "", {"deliver"});
    EXPECT_EQ(noEndpoint.Wait(), 3);
    EXPECT_NE(noEndpoint.output().find("no platform"), std::string::npos);
    EXPECT_TRUE(server.Posts().empty());
}

}  // namespace
