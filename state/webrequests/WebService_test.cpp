/*
 * Runs the web service against a loopback server and checks what it sends and what record the
 * caller gets back. A test prepares the server's answer for a path, makes a service over the
 * server's address, posts, and steps the runtime until the callback has run. Failures reach the
 * caller through the same callback as successes, as a record whose error text is set. Settings
 * such as the time-out belong to the fixture and are shared with the service by pointer.
 */
#include "state/webrequests/WebService.h"

#include <gtest/gtest.h>

#include <chrono>

#include "foundation/json/Json.h"
#include "state/webrequests/testing/WebRequestFixture.h"

namespace {

using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;
using WebRequestTesting::kApiKey;

// Turns the callback form of Post into a plain call that returns the answer. The callback needs
// frames to run, so waiting without stepping the runtime would not end. The default 10 seconds are
// longer than the fixture's 5 second request time-out, which leaves room for a timed-out request
// to answer.
class WebServiceTest : public WebRequestTesting::WebRequestFixture {
  protected:
    // Posts the parameters and runs frames until the answer is there.
    std::shared_ptr<ServerResultNode> PostAndWait(WebService& service, const std::string& endpoint,
                                                  const JsonObject& parameters,
                                                  const WebService::Headers& headers = {},
                                                  double seconds = 10) {
        std::shared_ptr<ServerResultNode> answer;
        // Kept apart from the answer so that a callback given a null record still ends the wait.
        bool called = false;
        service.Post<ServerResultNode>(endpoint, parameters, headers,
                                       [&](std::shared_ptr<ServerResultNode> a) {
                                           answer = std::move(a);
                                           called = true;
                                       });
        // An ASSERT cannot be used in a function that returns a value. When time runs out the
        // result is null, so callers assert it before reading from it.
        EXPECT_TRUE(StepUntil([&] { return called; }, seconds));
        return answer;
    }
};

// The two texts are joined as they are, with no slash added or removed: "/api" and "Process" give
// "/apiProcess". The other tests therefore end the service address with a slash.
TEST_F(WebServiceTest, TheAddressIsTheServiceAddressFollowedByTheEndpoint) {
    const auto service = MakeService("https://play.example.org/api");
    EXPECT_EQ(service->GetUrl("/Process"), "https://play.example.org/api/Process");
    EXPECT_EQ(service->GetUrl("Process"), "https://play.example.org/apiProcess");
}

TEST_F(WebServiceTest, APostSendsTheJsonBodyWithTheServicesOwnContentTypeAndKey) {
    server.AcceptPosts("/api/Process", 200, "{\"balanceVersion\":3}");
    const auto service = MakeService(server.BaseUrl() + "/api/");
    JsonObject parameters;
    parameters.Set("method", JsonValue("Harvest"));
    // The literal is split because a hex escape takes every hex digit that follows, and the "e"
    // after \xa9 would become part of it. The two bytes are é in UTF-8.
    parameters.Set("name", JsonValue("Br\xc3\xa9"
                                     "e \"q\""));
    parameters.Set("count", JsonValue(3));
    // Given headers keep their order; the two the service sets win whatever their case.
    const WebService::Headers headers{
        {"X-Trace", "t1"}, {"x-api-key", "not the key"}, {"content-type", "text/plain"}};
    const auto answer = PostAndWait(*service, "Process", parameters, headers);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, std::nullopt);
    EXPECT_EQ(answer->balanceVersion, 3);

    const auto posts = server.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/api/Process");
    EXPECT_EQ(posts[0].body, "{\"method\":\"Harvest\",\"name\":\"Br\\u00e9e \\\"q\\\"\",\"count\":3}");
    EXPECT_EQ(posts[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(posts[0].Header("X-API-Key"), kApiKey);
    EXPECT_EQ(posts[0].Header("X-Trace"), "t1");
    // Looking a header up by name would not reveal a second copy under another spelling, so both
    // spellings are counted and must add up to one.
    int keys = 0;
    int types = 0;
    for (const auto& [name, value] : posts[0].headers) {
        keys += name == "x-api-key" || name == "X-API-Key" ? 1 : 0;
        types += name == "content-type" || name == "Content-Type" ? 1 : 0;
    }
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(types, 1);
}

TEST_F(WebServiceTest, TheObjectFormPostsTheObjectsPublicFields) {
    server.AcceptPosts("/api/Look", 200, "{}");
    const auto service = MakeService(server.BaseUrl() + "/api/");
    // Here the settings record is only data to post. The service still takes its own time-out from
    // the fixture's settings, so the 12 does not affect this request.
    WebRequestSettingsDescription fields;
    fields.id = 7;
    fields.timeout = 12;
    bool called = false;
    // The cast picks the overload that takes an object. The fields of the derived type are still
    // written, although the argument is passed as its base.
    service->Post<ServerResultNode>("Look", static_cast<const engine::Object&>(fields), {},
                                    [&](std::shared_ptr<ServerResultNode>) { called = true; });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    ASSERT_EQ(server.Posts().size(), 1u);
    EXPECT_EQ(server.Posts()[0].body, "{\"id\":7,\"timeout\":12}");
}

TEST_F(WebServiceTest, AnswersThatCannotBeTakenFailWithALoggedReasonAndNeverTheKey) {
    // One byte over the limit of 16777216, the smallest size that must be refused.
    const std::string tooLarge(WebService::MAX_ANSWER_BYTES + 1, ' ');
    // An error code in the body wins over the status: 503 with "MaintenanceActive" gives that
    // code, while 500 with an empty body gives a text made from the status line. An empty logged
    // text means that no log entry is required.
    struct {
        const char* name;
        int status;
        std::string answer;
        std::string error;  // the error of the answer record
        const char* logged;
    } cases[] = {
        {"NotJson", 200, "<html>busy</html>", "The answer cannot be read.",
         "Json data could not be deserialized."},
        {"UnknownTag", 200, "{\"_t\":\"NoSuchResult, GameLogic\"}", "The answer cannot be read.",
         "NoSuchResult"},
        {"NotAResult", 200, "{\"_t\":\"LocalUserNode, GameLogic\"}", "The answer cannot be read.",
         "LocalUserNode"},
        {"TooLarge", 200, tooLarge, "The answer is larger than 16777216 bytes.", "larger than 16777216"},
        {"ErrorStatus", 500, "", "The server answered HTTP/1.1 500.", "status 500"},
        {"ErrorStatusWithCode", 503, "{\"error\":\"MaintenanceActive\"}", "MaintenanceActive", ""},
        {"Fine", 200, "{\"error\":\"\"}", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps an entry logged by an earlier case from satisfying
        // this one.
        engine::LogCapture log;
        const std::string endpoint = std::string(c.name);
        server.AcceptPosts("/api/" + endpoint, c.status, c.answer);
        const auto service = MakeService(server.BaseUrl() + "/api/");
        const auto answer = PostAndWait(*service, endpoint, JsonObject());
        ASSERT_TRUE(answer);
        const auto& answered = *answer;
        // The record must be exactly the requested type, even when the answer's tag names another
        // class.
        EXPECT_EQ(typeid(answered), typeid(ServerResultNode));
        // A missing error and an empty one count as the same here, which is what the "Fine" case
        // needs.
        EXPECT_EQ(answer->error.value_or(""), c.error);
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        }
        // Entries of every level are searched, not just the errors.
        for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find(kApiKey), std::string::npos);
    }
}

TEST_F(WebServiceTest, AFailedConnectionAndATimeOutAnswerCannotConnect) {
    server.AcceptPosts("/api/Slow", 200, "{}");
    server.Delay("/api/Slow", 4);
    // Set before the service is made and well below the 4 second delay, so the request gives up
    // before the server answers.
    settings.timeout = 1;
    const auto service = MakeService(server.BaseUrl() + "/api/");
    const auto started = std::chrono::steady_clock::now();
    const auto slow = PostAndWait(*service, "Slow", JsonObject());
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->error, std::string(WebService::CONNECTION_ERROR));
    // The lower bound leaves a little slack for timers. The upper one lies below the server's
    // delay, so passing it shows that the time-out ended the wait and not a late answer.
    EXPECT_GE(waited, 0.9);
    EXPECT_LT(waited, 3.0);
    EXPECT_EQ(service->BuildRequest("Slow", "{}", {}).timeoutSeconds, 1);

    server.AcceptPosts("/api/Cut", 200, "{}");
    // The path has a good answer prepared, so the error below can only come from the failed
    // connection.
    server.Fail("/api/Cut", 1, 0);
    const auto cut = PostAndWait(*service, "Cut", JsonObject());
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->error, std::string(WebService::CONNECTION_ERROR));

    // Plain http goes only to loopback addresses.
    const auto remote = MakeService("http://play.example.org/api/");
    const auto refused = PostAndWait(*remote, "Process", JsonObject());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->error, std::string(WebService::CONNECTION_ERROR));
}

// A 302 is answered like an error status, with a text made from the status line. The single
// recorded post shows that the request was not sent to this server a second time.
TEST_F(WebServiceTest, ARedirectIsNotFollowedWithTheKey) {
    server.AcceptPosts("/api/Moved", 302, "");
    const auto service = MakeService(server.BaseUrl() + "/api/");
    const auto answer = PostAndWait(*service, "Moved", JsonObject());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, "The server answered HTTP/1.1 302.");
    EXPECT_EQ(server.Posts().size(), 1u);
}

}  // namespace
