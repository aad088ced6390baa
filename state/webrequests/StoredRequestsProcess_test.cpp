// The stored pending requests across processes: a process queues requests and
// is killed without a clean shutdown; the next start reads them back in order
// and sends them.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "foundation/json/Json.h"
#include "state/webrequests/testing/WebRequestFixture.h"

extern char** environ;

namespace {

// The helper run with its arguments; stopped with SIGKILL when the test is done with it.
class KilledHelper {
  public:
    explicit KilledHelper(std::vector<std::string> args) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        args.insert(args.begin(), std::string(OSTREL_BINARY_DIR) + "/tools/web_requests_helper");
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~KilledHelper() {
        Kill();
        if (out_ >= 0)
            ::close(out_);
    }
    // Reads its output until the text appears; false when it ended first.
    bool WaitFor(const std::string& text) {
        char buffer[512];
        while (output_.find(text) == std::string::npos) {
            const ssize_t got = ::read(out_, buffer, sizeof buffer);
            if (got <= 0)
                return false;
            output_.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }
    void Kill() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

class StoredRequestsProcessTest : public WebRequestTesting::WebRequestFixture {};

TEST_F(StoredRequestsProcessTest, RequestsQueuedBeforeAKillAreSentInOrderAtTheNextStart) {
    server.AcceptPosts("/api/ProcessRetryableRequest", 200, "{}");
    {
        KilledHelper helper({folder.Path().string(), server.BaseUrl() + "/api/", "First", "Second", "Third"});
        ASSERT_TRUE(helper.WaitFor("queued"));
        helper.Kill();
    }
    EXPECT_TRUE(server.Posts().empty());

    engine::PlayerPrefs::Reload();
    MakeManager();
    manager->TryRestorePendingRequests();
    ASSERT_EQ(manager->requests().size(), 3u);
    ASSERT_TRUE(StepUntilIdle());
    std::vector<std::string> methods;
    for (const auto& post : server.Posts()) {
        const auto body = Halvorn::MiniJSON::Json::Deserialize(post.body);
        methods.push_back(body.AsObject().Find("method")->AsString());
        EXPECT_EQ(body.AsObject().Find("isPendingRequest")->AsBoolean(), true);
    }
    EXPECT_EQ(methods, (std::vector<std::string>{"First", "Second", "Third"}));
    // Sent, they are no longer kept.
    engine::PreferenceStore file(folder.Path() / engine::PlayerPrefs::FileName);
    const auto stored = serializer->Deserialize<PendingRequestsNode>(file.GetString("PendingRequests"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->pendingRequests.empty());
    EXPECT_EQ(stored->startRequestId, 3u);
}

}  // namespace
