/*
 * Runs the app's request manager against a local test server and the stored preferences. The three
 * cases are no server configured, an accepted address, and an address the HTTP client refuses.
 * What counts is what reaches the server, what stays stored and what is logged, with the runtime
 * stepped by hand so that sending gets its chance.
 */
#include "shell/webrequests/AppWebRequests.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "foundation/prefs/Prefs.h"
#include "shell/build/BuildSettings.h"
#include "state/webrequests/testing/WebRequestFixture.h"

namespace {

using WebRequestTesting::kApiKey;

class AppWebRequestsTest : public WebRequestTesting::WebRequestFixture {
  protected:
    // Asset manager and settings description stay null, so the default time limit applies.
    AppWebRequests::Services Services() {
        AppWebRequests::Services services;
        services.gameDateTime = &clock;
        services.routineManager = routines;
        services.nodeSerializer = serializer;
        return services;
    }
    BuildSettings Configured(const std::string& url) {
        BuildSettings settings;
        settings.webServiceUrl = url;
        settings.webServiceApiKey = kApiKey;
        return settings;
    }
};

TEST_F(AppWebRequestsTest, TheOfflineGameSendsNothingAndStoresNothing) {
    // The server would accept the request, so an empty list of posts means that nothing was sent,
    // not that it was turned away.
    server.AcceptPosts("/api/ProcessRetryableRequest", 200, "{}");
    AppWebRequests requests(BuildSettings(), Services());
    EXPECT_EQ(requests.requestManager(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<WebServiceRequestManager>(true), nullptr);
    // Reaches Resume on the null manager, which stays disabled all the same.
    requests.OnSceneLoaded("MainMenu");
    EXPECT_FALSE(requests.manager().enabled());
    requests.manager().AddRequest(Retryable("Harvest"));
    // Five steps of 0.02 give 0.1 seconds of game time in which a request could go out.
    for (int i = 0; i < 5; ++i) runtime->Step(0.02);
    requests.manager().Pause();
    EXPECT_TRUE(server.Posts().empty());
    EXPECT_FALSE(Prefs::HasKey(PrefName::PendingRequests));
}

TEST_F(AppWebRequestsTest, AConfiguredServerGetsTheStoredRequestsOnceTheMainMenuHasLoaded) {
    // Builds by hand what an earlier run would have left in the preferences. It must be stored
    // before AppWebRequests is created, because the constructor reads it back.
    ProcessRetryableRequest stored("game", "Harvest", clock.now, nullptr);
    PendingRequestsNode record;
    auto entry = std::make_shared<PendingRequestNode>();
    entry->type = "ProcessRetryableRequest";
    entry->data = stored.ToString();
    record.pendingRequests.push_back(entry);
    Prefs::SetString(PrefName::PendingRequests, serializer->Serialize(&record));
    server.AcceptPosts("/api/ProcessRetryableRequest", 200, "{}");

    AppWebRequests requests(Configured(server.BaseUrl() + "/api/"), Services());
    ASSERT_NE(requests.requestManager(), nullptr);
    EXPECT_EQ(&requests.manager(), requests.requestManager());
    EXPECT_EQ(requests.requestManager()->requests().size(), 1u);
    // Any scene name other than "MainMenu" leaves the manager paused, so the restored request
    // waits through the steps below.
    requests.OnSceneLoaded("ApplicationLoading");
    for (int i = 0; i < 5; ++i) runtime->Step(0.02);
    EXPECT_TRUE(server.Posts().empty());

    requests.OnSceneLoaded("MainMenu");
    EXPECT_TRUE(requests.manager().enabled());
    // Waits for both ends: the server has the post, and the manager has dropped the answered
    // request from its queue.
    ASSERT_TRUE(StepUntil(
        [&] { return server.Posts().size() == 1 && requests.requestManager()->requests().empty(); }));
    EXPECT_EQ(server.Posts()[0].Header("X-API-Key"), kApiKey);
}

TEST_F(AppWebRequestsTest, AnAddressTheClientRefusesLeavesTheNullManagerAndIsNotLogged) {
    // Opened before the construction, since the refusal is logged in the constructor.
    engine::LogCapture log;
    AppWebRequests requests(Configured("http://play.example.org/api/"), Services());
    EXPECT_EQ(requests.requestManager(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "plain http is accepted only for loopback addresses"));
    // Goes through every captured line, not only the error, for the host name and the key.
    for (const auto& line : log.Entries()) {
        EXPECT_EQ(line.message.find("play.example.org"), std::string::npos);
        EXPECT_EQ(line.message.find(kApiKey), std::string::npos);
    }
}

}  // namespace
