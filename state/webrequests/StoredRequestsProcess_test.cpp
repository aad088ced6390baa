// The stored pending requests across processes: a process queues requests and
// is killed without a clean shutdown; the next start reads them back in order
// and sends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data/testing/ChildProcess.h"
#include "foundation/json/Json.h"
#include "state/webrequests/testing/WebRequestFixture.h"

namespace {

class StoredRequestsProcessTest : public WebRequestTesting::WebRequestFixture {};

TEST_F(StoredRequestsProcessTest, RequestsQueuedBeforeAKillAreSentInOrderAtTheNextStart) {
    server.AcceptPosts("/api/ProcessRetryableRequest", 200, "{}");
    {
        DataTesting::ChildProcess helper(
            std::string(OSTREL_BINARY_DIR) + "/tools/web_requests_helper",
            {folder.Path().string(), server.BaseUrl() + "/api/", "First", "Second", "Third"});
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
