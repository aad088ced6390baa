/*
 * Drives the manager against the fixture's test server: a test sets the server's answers, calls
 * MakeManager, queues requests and steps the runtime until a condition holds, then checks the
 * posts received, the callbacks recorded in answered and the stored record. Requests are sent as
 * the runtime steps, so they can be queued or canceled before the first post. Tests of restoring
 * put their record into Prefs before TryRestorePendingRequests, as that call reads it and then
 * replaces it. The last test covers NullWebServiceRequestManager, which must send, store and raise
 * nothing.
 */
#include "state/webrequests/WebServiceRequestManager.h"

#include <gtest/gtest.h>

#include "engine/device/Application.h"
#include "foundation/json/Json.h"
#include "foundation/prefs/Prefs.h"
#include "foundation/util/Exceptions.h"
#include "state/webrequests/NullWebServiceRequestManager.h"
#include "state/webrequests/testing/WebRequestFixture.h"

namespace {

using Halvorn::MiniJSON::Json;
using Halvorn::MiniJSON::JsonValue;
using WebRequestTesting::kApiKey;

// Requests made by Retryable post to the first path and are storable: they carry a requestId and
// are kept in the preferences. ProcessNonretryableRequest posts to the second and has neither.
constexpr const char* kRetryable = "/api/ProcessRetryableRequest";
constexpr const char* kNonretryable = "/api/ProcessNonretryableRequest";

class WebServiceRequestManagerTest : public WebRequestTesting::WebRequestFixture {
  protected:
    // The methods of the posts received, in order.
    std::vector<std::string> PostedMethods() const {
        std::vector<std::string> methods;
        for (const auto& post : server.Posts()) {
            const JsonValue body = Json::Deserialize(post.body);
            const JsonValue* method = body.IsObject() ? body.AsObject().Find("method") : nullptr;
            methods.push_back(method && method->IsString() ? method->AsString() : "?");
        }
        return methods;
    }
    // An absent parameter comes back as a default JsonValue, so comparing with JsonValue() checks
    // that it was not sent. An index beyond the posts received throws from at.
    JsonValue PostedParameter(std::size_t post, const char* name) const {
        const JsonValue body = Json::Deserialize(server.Posts().at(post).body);
        const JsonValue* value = body.IsObject() ? body.AsObject().Find(name) : nullptr;
        return value ? *value : JsonValue();
    }
    // The key goes out as a header, and failures are logged, so tests that provoke errors check
    // that no message contains it.
    static void ExpectNoKeyIn(const engine::LogCapture& log) {
        for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find(kApiKey), std::string::npos);
    }
    // The stored record's text as the preference file on disk holds it.
    std::string StoredOnDisk() const {
        // A second store opened on the same file shows what was saved, not what PlayerPrefs merely
        // holds in memory.
        engine::PreferenceStore file(folder.Path() / engine::PlayerPrefs::FileName);
        return file.GetString("PendingRequests");
    }
};

// The body is compared as text, so the order of the parameters counts: requestId is set by
// ProcessQueue before Send and stands ahead of sendTime. The first id is 0, and success moves the
// count to 1.
TEST_F(WebServiceRequestManagerTest, ARequestPostsItsParametersWithTheStandardOnes) {
    server.AcceptPosts(kRetryable, 200, "{}");
    MakeManager();
    manager->AddRequest(Retryable("Harvest"));
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(server.Posts().size(), 1u);
    const auto posts = server.Posts();
    const auto& post = posts[0];
    EXPECT_EQ(post.body,
              "{\"now\":1798280130125,\"method\":\"Harvest\",\"requestId\":0,\"clientVersion\":\"" +
                  engine::Application::version() + "\",\"sendTime\":1798280130125,\"platform\":\"Linux\"}");
    EXPECT_EQ(post.Header("Content-Type"), "application/json");
    EXPECT_EQ(post.Header("X-API-Key"), kApiKey);
    EXPECT_EQ(answered, std::vector<std::string>{"Harvest"});
    EXPECT_EQ(manager->requestId(), 1u);
}

// A is sent as 0 and moves the count to 1; B is not storable, so it has no id and leaves the
// count; C is canceled; D is sent as 1, leaving 2. The three completions are A, B and D.
TEST_F(WebServiceRequestManagerTest, RequestsGoOneAtATimeInOrderAndCountTheStorableOnes) {
    server.AcceptPosts(kRetryable, 200, "{}");
    server.AcceptPosts(kNonretryable, 200, "{}");
    MakeManager();
    int completed = 0;
    manager->RequestCompletedEvent.Add([&] { ++completed; });
    manager->AddRequest(Retryable("A"));
    manager->AddRequest(std::make_shared<ProcessNonretryableRequest>("game", "B", clock.now, nullptr));
    auto canceled = Retryable("C");
    manager->AddRequest(canceled);
    manager->AddRequest(Retryable("D"));
    // C is canceled while still behind A and B, so it stays queued until ProcessQueue finds it at
    // the head and drops it unsent.
    EXPECT_TRUE(canceled->Cancel());
    ASSERT_TRUE(StepUntil([&] { return manager->requests().empty() && !manager->isRequestInProgress(); }));
    EXPECT_EQ(PostedMethods(), (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(PostedParameter(0, "requestId"), JsonValue(0));
    EXPECT_EQ(PostedParameter(1, "requestId"), JsonValue());
    EXPECT_EQ(PostedParameter(2, "requestId"), JsonValue(1));
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(manager->requestId(), 2u);

    // A user answer starts the count again.
    server.AcceptPosts(kRetryable, 200, "{\"_t\":\"UserResultNode, GameLogic\",\"sessionToken\":\"s\"}");
    // E goes out as 2; counting on would give 3, but the UserResultNode answer sets 1.
    manager->AddRequest(Retryable("E"));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(manager->requestId(), 1u);
}

TEST_F(WebServiceRequestManagerTest, AConnectionFailureIsRetriedOnceThenTheManagerPauses) {
    engine::LogCapture log;
    server.AcceptPosts(kRetryable, 200, "{}");
    server.Fail(kRetryable, 1, 0);
    MakeManager();
    manager->AddRequest(Retryable("Harvest"));
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(server.Posts().size(), 2u);
    EXPECT_EQ(PostedParameter(0, "retry"), JsonValue());
    EXPECT_EQ(PostedParameter(1, "retry"), JsonValue(true));
    EXPECT_EQ(PostedParameter(1, "reason"), JsonValue("connectivity"));
    EXPECT_EQ(answered, std::vector<std::string>{"Harvest"});
    // Finish cleared the flag, so Plant below gets a retry of its own.
    EXPECT_FALSE(manager->isRequestAutoRetried());

    // Two failures in a row: paused, the request still queued, the event raised with it.
    server.Fail(kRetryable, 2, 0);
    int paused = 0;
    std::vector<std::string> failed;
    manager->PauseEvent.Add([&] { ++paused; });
    manager->ConnectivityErrorEvent.Add(
        [&](WebServiceRequest& r) { failed.push_back(r.method().value_or("?")); });
    manager->AddRequest(Retryable("Plant"));
    ASSERT_TRUE(StepUntil([&] { return !manager->enabled(); }));
    // Two posts from Harvest, then Plant's first try and its retry.
    EXPECT_EQ(server.Posts().size(), 4u);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(failed, std::vector<std::string>{"Plant"});
    ASSERT_EQ(manager->requests().size(), 1u);
    EXPECT_FALSE(manager->isRequestInProgress());

    // Resumed (the reload menu's try again), it is sent again and goes through.
    manager->Resume();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(server.Posts().size(), 5u);
    EXPECT_EQ((answered), (std::vector<std::string>{"Harvest", "Plant"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "failed"));
    ExpectNoKeyIn(log);
}

TEST_F(WebServiceRequestManagerTest, AConnectionFailureOfARequestThatIgnoresItEndsItAtOnce) {
    server.AcceptPosts(kRetryable, 200, "{}");
    server.Fail(kRetryable, 1, 0);
    MakeManager();
    auto request = Retryable("Harvest");
    request->ignoreConnectionError = true;
    manager->AddRequest(request);
    ASSERT_TRUE(StepUntilIdle());
    // One post means no automatic retry; the callback still runs and finds the connection error in
    // the result.
    EXPECT_EQ(server.Posts().size(), 1u);
    EXPECT_EQ(answered, std::vector<std::string>{"Harvest"});
    EXPECT_EQ(request->result->error, std::string(WebService::CONNECTION_ERROR));
    EXPECT_TRUE(manager->enabled());
}

// Each row runs a fresh manager. The callback is reached when HandleServerError treats the code as
// success; ignoreError does that for RequestTimeAhead and an unknown code, but not for
// SessionNotActive, which stops the manager regardless.
TEST_F(WebServiceRequestManagerTest, TheServersErrorCodesReachTheCallbackOrStopTheManager) {
    struct {
        const char* error;
        bool ignoreError;
        bool called;   // the callback got the answer
        bool stopped;  // the manager stopped (and took no more requests)
        // Whether the preference still exists at the end; a stop that leaves a record without
        // requests counts as kept.
        bool storedKept;
    } cases[] = {
        {"RequestIdBehind", false, true, false, true},   {"MaintenanceActive", false, false, true, true},
        {"SessionNotActive", true, false, true, true},   {"LoadingUidInvalid", false, false, true, true},
        {"RequestTimeAhead", false, false, true, false}, {"RequestTimeAhead", true, true, false, true},
        {"Something new", false, false, true, false},    {"Something new", true, true, false, true},
    };
    engine::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.error) + (c.ignoreError ? " ignored" : ""));
        server.AcceptPosts(kRetryable, 200, std::string("{\"error\":\"") + c.error + "\"}");
        MakeManager();
        answered.clear();
        // Starts as a marker text, so a callback that saw a cleared error can be told from one
        // that did not run.
        std::optional<std::string> seenError = "unset";
        auto request = std::make_shared<ProcessRetryableRequest>("game", "Harvest", clock.now,
                                                                 [&](WebServiceRequest& r) {
                                                                     answered.push_back("Harvest");
                                                                     seenError = r.result->error;
                                                                     return true;
                                                                 });
        request->ignoreError = c.ignoreError;
        manager->AddRequest(request);
        // A second entry gives Stop something to clear; the check for an empty queue would
        // otherwise say little.
        manager->AddRequest(Retryable("Later"));
        ASSERT_TRUE(StepUntil([&] { return request->isCompleted() && !manager->isRequestInProgress(); }));
        EXPECT_EQ(!answered.empty(), c.called);
        if (c.called) {
            const bool cleared = std::string(c.error) == "RequestIdBehind";
            EXPECT_EQ(seenError, cleared ? std::nullopt : std::optional<std::string>(c.error));
        }
        EXPECT_EQ(!manager->enabled(), c.stopped);
        if (c.stopped) {
            EXPECT_TRUE(manager->requests().empty());
            manager->AddRequest(Retryable("Refused"));
            EXPECT_TRUE(manager->requests().empty());
        }
        EXPECT_EQ(Prefs::HasKey(PrefName::PendingRequests), c.storedKept);
        // Removes this row's manager before the next one is made, so that the two do not both run
        // in the runtime's steps.
        engine::DestroyImmediate(manager->gameObject());
    }
    ExpectNoKeyIn(log);
}

TEST_F(WebServiceRequestManagerTest, ACallbackAnsweringFalseStopsTheManager) {
    server.AcceptPosts(kRetryable, 200, "{}");
    MakeManager();
    // The second argument is what the request's callback returns. The false reaches HandleSuccess,
    // which stops the manager and deletes the record.
    manager->AddRequest(Retryable("Harvest", false));
    manager->AddRequest(Retryable("Plant"));
    ASSERT_TRUE(StepUntil([&] { return !manager->enabled(); }));
    // Further steps give Plant the chance to be sent; Stop cleared it, so Harvest remains the only
    // post.
    for (int i = 0; i < 5; ++i) runtime->Step(0.02);
    EXPECT_EQ(PostedMethods(), std::vector<std::string>{"Harvest"});
    EXPECT_EQ(answered, std::vector<std::string>{"Harvest"});
    EXPECT_TRUE(manager->requests().empty());
    EXPECT_FALSE(manager->canAddRequests());
    EXPECT_FALSE(Prefs::HasKey(PrefName::PendingRequests));
}

// No service called elsewhere is registered, so ProcessQueue fills in an error itself. That text
// matches no known code and is handled as Unknown, which stops the manager without a post.
TEST_F(WebServiceRequestManagerTest, ARequestForAnUnregisteredServiceFailsAndStopsTheManager) {
    MakeManager();
    engine::LogCapture log;
    manager->AddRequest(
        std::make_shared<ProcessRetryableRequest>("elsewhere", "Harvest", clock.now, nullptr));
    ASSERT_TRUE(StepUntil([&] { return !manager->enabled(); }));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "No web service is registered under the name \"elsewhere\""));
    EXPECT_TRUE(server.Posts().empty());
    // The fixture has already registered a service under this name, so a second one is refused.
    EXPECT_THROW(manager->RegisterWebService(MakeService(server.BaseUrl())), Halvorn::ArgumentException);
}

TEST_F(WebServiceRequestManagerTest, ARequestCanceledInFlightIsRemovedWhenItsWaitRuns) {
    server.AcceptPosts(kRetryable, 200, "{}");
    server.Delay(kRetryable, 0.3);
    MakeManager();
    auto request = Retryable("Harvest");
    manager->AddRequest(request);
    manager->AddRequest(Retryable("Plant"));
    runtime->Step(0.02);
    ASSERT_TRUE(manager->isRequestInProgress());
    request->Cancel();
    runtime->Step(0.02);
    // Cancel leaves the queue alone; it is the wait routine, run in this step, that takes Harvest
    // off and lets Plant follow.
    EXPECT_EQ(manager->requests().size(), 1u);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(answered, std::vector<std::string>{"Plant"});
}

TEST_F(WebServiceRequestManagerTest, PausingWritesTheRecordEvenWithNothingQueued) {
    MakeManager();
    for (int i = 0; i < 3; ++i) runtime->Step(0.02);
    EXPECT_TRUE(server.Posts().empty());
    // Nothing was written before, so storedText_ is empty and even a record with no requests
    // counts as a change.
    manager->OnApplicationPause(true);
    EXPECT_EQ(StoredOnDisk(),
              "{\"_t\":\"PendingRequestsNode, GameLogic\",\"startRequestId\":0,\"pendingRequests\":[]}");
}

TEST_F(WebServiceRequestManagerTest, OnlyTheFirstTenStorableRequestsAreStoredAtEveryChange) {
    MakeManager();
    // A paused manager still accepts and stores requests but sends none, so the queue stays as
    // built.
    manager->Pause();
    manager->AddRequest(std::make_shared<ProcessNonretryableRequest>("game", "Look", clock.now, nullptr));
    for (int i = 0; i < 12; ++i) manager->AddRequest(Retryable("R" + std::to_string(i)));
    const std::unique_ptr<PendingRequestsNode> stored =
        serializer->Deserialize<PendingRequestsNode>(StoredOnDisk());
    ASSERT_TRUE(stored);
    // The queue holds Look and R0 to R11. The limit covers its first ten places, and Look takes
    // one without being stored, so R0 to R8 make nine.
    ASSERT_EQ(stored->pendingRequests.size(), 9u);
    EXPECT_EQ(stored->pendingRequests[0]->type, "ProcessRetryableRequest");
    EXPECT_NE(stored->pendingRequests[0]->data->find("\"method\":\"R0\""), std::string::npos);
    EXPECT_NE(stored->pendingRequests[8]->data->find("\"method\":\"R8\""), std::string::npos);
}

TEST_F(WebServiceRequestManagerTest, StoredRequestsAreReadBackInOrderAndTheDamagedOnesDropped) {
    // Written by an earlier run: a request of no known class, a damaged one, and a class that is
    // registered but is no request.
    const auto entry = [](const std::string& type, const std::string& data) {
        auto node = std::make_shared<PendingRequestNode>();
        node->type = type;
        node->data = data;
        return node;
    };
    ProcessRetryableRequest a("game", "A", clock.now, nullptr), b("game", "B", clock.now, nullptr);
    PendingRequestsNode record;
    record.startRequestId = 41;
    // Of the six only the first and last are restored. The others fail on an unknown name, cut-off
    // JSON, a class that is no request, and WebServiceRequest itself, which gives no usable
    // request either.
    record.pendingRequests = {entry("ProcessRetryableRequest", a.ToString()),
                              entry("NoSuchRequest", a.ToString()),
                              entry("ProcessRetryableRequest", "{\"parameters\":{\"method\":"),
                              entry("LocalUserNode, GameLogic", a.ToString()),
                              entry("WebServiceRequest", a.ToString()),
                              entry("ProcessRetryableRequest", b.ToString())};
    Prefs::SetString(PrefName::PendingRequests, serializer->Serialize(&record));
    server.AcceptPosts(kRetryable, 200, "{}");
    engine::LogCapture log;
    MakeManager();
    manager->TryRestorePendingRequests();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"NoSuchRequest\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"LocalUserNode, GameLogic\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "A stored ProcessRetryableRequest cannot be read"));
    ASSERT_EQ(manager->requests().size(), 2u);
    EXPECT_EQ(manager->requestId(), 41u);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(PostedMethods(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(PostedParameter(0, "isPendingRequest"), JsonValue(true));
    // The ids go on from the stored startRequestId: 41 for A, then 42 for B once A succeeded.
    EXPECT_EQ(PostedParameter(0, "requestId"), JsonValue(41));
    EXPECT_EQ(PostedParameter(1, "requestId"), JsonValue(42));
}

TEST_F(WebServiceRequestManagerTest, AStoredRecordThatCannotBeReadIsDroppedWithALoggedError) {
    // pendingRequests holds a number where a list belongs, so Deserialize throws.
    // TryRestorePendingRequests logs that and carries on with an empty queue.
    Prefs::SetString(PrefName::PendingRequests,
                     "{\"_t\":\"PendingRequestsNode, GameLogic\",\"pendingRequests\":5}");
    engine::LogCapture log;
    MakeManager();
    manager->TryRestorePendingRequests();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The stored pending requests cannot be read"));
    EXPECT_TRUE(manager->requests().empty());
}

TEST_F(WebServiceRequestManagerTest, AServerErrorOfARestoredRequestDropsEveryRestoredOne) {
    ProcessRetryableRequest a("game", "A", clock.now, nullptr), b("game", "B", clock.now, nullptr);
    PendingRequestsNode record;
    for (const auto* request : {&a, &b}) {
        auto node = std::make_shared<PendingRequestNode>();
        node->type = "ProcessRetryableRequest";
        node->data = request->ToString();
        record.pendingRequests.push_back(node);
    }
    Prefs::SetString(PrefName::PendingRequests, serializer->Serialize(&record));
    // The server gives every post the same error, so what differs is the mark on the request:
    // restored A takes B with it and leaves the manager running, while New stops it.
    server.AcceptPosts(kRetryable, 200, "{\"error\":\"MaintenanceActive\"}");
    MakeManager();
    manager->TryRestorePendingRequests();
    manager->AddRequest(Retryable("New"));
    ASSERT_TRUE(StepUntil([&] { return server.Posts().size() >= 2; }));
    ASSERT_TRUE(StepUntil([&] { return !manager->enabled(); }));
    // A was refused, B dropped with it; the new request went next and was refused as a live one.
    EXPECT_EQ(PostedMethods(), (std::vector<std::string>{"A", "New"}));
}

TEST_F(WebServiceRequestManagerTest, ResetEmptiesTheQueueAndTheStoredRequests) {
    MakeManager();
    // Paused, so A stays queued and its record can be seen before Reset removes both.
    manager->Pause();
    manager->AddRequest(Retryable("A"));
    ASSERT_TRUE(Prefs::HasKey(PrefName::PendingRequests));
    manager->Reset();
    EXPECT_TRUE(manager->enabled());
    EXPECT_TRUE(manager->requests().empty());
    EXPECT_FALSE(Prefs::HasKey(PrefName::PendingRequests));
    EXPECT_EQ(StoredOnDisk(), "");
}

TEST_F(WebServiceRequestManagerTest, TheNullManagerTakesEverythingAndDoesNothing) {
    NullWebServiceRequestManager none;
    int raised = 0;
    none.ResumeEvent.Add([&] { ++raised; });
    none.RequestCompletedEvent.Add([&] { ++raised; });
    none.RegisterWebService(MakeService(server.BaseUrl() + "/api/"));
    none.AddRequest(Retryable("A"));
    none.TryRestorePendingRequests();
    // Resume here neither raises ResumeEvent nor enables the manager; SetEnabled does change that
    // flag.
    none.Resume();
    for (int i = 0; i < 3; ++i) runtime->Step(0.02);
    EXPECT_FALSE(none.enabled());
    EXPECT_FALSE(none.isRequestInProgress());
    none.SetEnabled(true);
    EXPECT_TRUE(none.enabled());
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(server.Posts().empty());
    EXPECT_FALSE(Prefs::HasKey(PrefName::PendingRequests));
}

}  // namespace
