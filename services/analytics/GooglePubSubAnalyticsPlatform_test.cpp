// The collection platform: the wire object and request, delivery and retries
// against a loopback server, pruning, sessions, stopping, switching accounts
// and the queue kept in the preferences.
#include "services/analytics/GooglePubSubAnalyticsPlatform.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "foundation/bundles/testing/LoopbackServer.h"
#include "foundation/json/Json.h"
#include "services/analytics/testing/PlatformFixture.h"
#include "state/analytics/AnalyticsSuite.h"

namespace {

using AnalyticsTesting::kApiKey;
using AnalyticsTesting::kEndpointPath;
using Halvorn::AssetManagement::testing::LoopbackServer;
using Halvorn::MiniJSON::Json;
using Halvorn::MiniJSON::JsonValue;
using N = AnalyticsEventName;
using P = AnalyticsEventParameter;

// Opened in binary mode so that no line-ending translation can disturb a byte comparison. A file
// that cannot be opened gives an empty string, which then fails the comparison instead of stopping
// the test here.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class CollectionPlatformTest : public AnalyticsTesting::PlatformFixture {
  protected:
    // Hands the event straight to the platform, without an AnalyticsSuite. Without a build
    // function the event goes out with no parameters of its own.
    void Send(N name, std::function<void(AnalyticsEvent&)> build = {}) {
        AnalyticsEvent event(name);
        if (build)
            build(event);
        platform->Send(event);
    }
    // A stored queue of wire objects with these event names.
    static std::string StoredQueue(const std::vector<std::string>& names) {
        // The position in the list becomes the eventUUID: {"levelUp", "error"} gives stored-0 and
        // stored-1, which lets a test tell entries of the same name apart. Names are pasted in
        // unescaped, so they must hold no quote or backslash.
        std::string text = "[";
        for (std::size_t i = 0; i < names.size(); ++i) {
            text += (i ? "," : "") + std::string(R"({"eventName":")") + names[i] +
                    R"(","eventUUID":"stored-)" + std::to_string(i) + R"("})";
        }
        return text + "]";
    }
    std::optional<std::string> StoredText() const {
        return Prefs::GetString(PrefName::GooglePubSubAnalyticsEventQueue);
    }
};

TEST_F(CollectionPlatformTest, TheBodyMatchesTheFixtureByteForByte) {
    MakeHeldPlatform();
    int nextId = 0;
    // A counter replaces random ids so that the body is the same on every run. The first id ends
    // in 000000000001 and the next in 000000000002, so drawing one id more or fewer before the
    // event changes the body and breaks the match with the fixture file.
    platform->SetIdSource([&] {
        char id[40];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", ++nextId);
        return std::string(id);
    });
    Prefs::SetString(PrefName::AnalyticsId, "player-7");
    AnalyticsSuite suite({platform}, "0.1.0");
    suite.Start();
    AnalyticsEvent event(N::uiInteraction);
    event.AddParam(P::UIName, "Shop");
    event.AddParam(P::UIAction, "Open");
    // The name holds a two-byte UTF-8 letter and quotes, so the fixture also pins down how text is
    // encoded and escaped. The space after \xa9 ends the hex escape; a hex digit there would be
    // read as part of it.
    event.AddParam(P::itemName, "Caf\xc3\xa9 \"Ostrel\"");
    event.AddParam(P::xpLevel, 12);
    event.AddParam(P::firstSession, true);
    event.AddParam(P::levelProgress, 0.5f);
    event.AddParam(P::reward, nullptr);
    suite.Send(event);

    ASSERT_EQ(held.size(), 2u);  // clientDevice, then the event
    const engine::HttpRequest& request = held[1]->request();
    // The raw text is compared, not the parsed value, so a change in key order, number format or
    // escaping fails here even when the JSON means the same.
    EXPECT_EQ(request.body,
              ReadFile(OSTREL_SOURCE_DIR "/services/analytics/testdata/uiInteraction_body.json"));
    EXPECT_EQ(request.method, engine::HttpRequest::Method::Post);
    EXPECT_EQ(request.url, "https://collect.example.org/ostrel-bouncer/");
    EXPECT_FALSE(request.followRedirects);

    // clientDevice carries the device facts and no manufacturer on this platform.
    const JsonValue device = Json::Deserialize(held[0]->request().body);
    ASSERT_TRUE(device.IsObject());
    std::vector<std::string> keys;
    for (const auto& [key, value] : device.AsObject()) keys.push_back(key);
    // Compared as a list, so the order of the keys counts as well as their presence.
    EXPECT_EQ(keys, (std::vector<std::string>{"clientVersion", "deviceModel", "deviceType",
                                              "operatingSystemVersion", "deviceRAM", "deviceResolution",
                                              "timezoneOffset", "userLanguage", "eventTimestamp", "userID",
                                              "sessionID", "eventName", "eventUUID", "operatingSystem"}));
    EXPECT_EQ(*device.AsObject().Find("deviceType"), JsonValue("PC"));
}

TEST_F(CollectionPlatformTest, ARequestReachesTheEndpointWithItsTypeAndKeyAndLeavesTheQueue) {
    LoopbackServer server;
    server.AcceptPosts(kEndpointPath);
    MakeSendingPlatform(server.BaseUrl() + kEndpointPath);
    platform->Start("player-7");
    Send(N::taskCompleted, [](AnalyticsEvent& e) { e.AddParam(P::taskName, "Mend the fence"); });
    // An entry leaves the queue only when its delivery has ended, so an empty queue means that
    // both clientDevice, queued by Start, and the task event have been answered.
    ASSERT_TRUE(StepUntil([&] { return platform->analyticsEventQueue().empty(); }));
    const auto posts = server.Posts();
    ASSERT_EQ(posts.size(), 2u);
    for (const auto& post : posts) {
        EXPECT_EQ(post.method, "POST");
        EXPECT_EQ(post.path, "/ostrel-bouncer/");
        EXPECT_EQ(post.Header("Content-Type"), "application/json");
        EXPECT_EQ(post.Header("x-api-key"), kApiKey);
    }
    // One attempt for each of the two events, so neither needed a retry.
    EXPECT_EQ(attempts, 2);
    // Both requests can be under way together, so the task event is looked for in all posts and
    // not at a fixed position.
    const bool taskPosted = std::any_of(posts.begin(), posts.end(), [](const LoopbackServer::Request& post) {
        return post.body.find(R"("taskName":"Mend the fence")") != std::string::npos;
    });
    EXPECT_TRUE(taskPosted);
}

// Each row follows a single event, clientDevice, through at most two attempts. A failed first
// attempt is followed by a second; if that fails too, the entry stays queued, which is what the
// stays column expects. With one 503 the second attempt delivers, giving two attempts and an empty
// queue. The oversized answer ends after one attempt, with the entry removed.
TEST_F(CollectionPlatformTest, HowEachAnswerEndsTwoAttempts) {
    struct {
        const char* name;
        std::function<void(LoopbackServer&)> arrange;
        bool stopServer;
        int wantAttempts;
        bool stays;
    } cases[] = {
        {"an error status twice", [](LoopbackServer& s) { s.Fail(kEndpointPath, 2, 500); }, false, 2, true},
        {"an error status once, then delivered", [](LoopbackServer& s) { s.Fail(kEndpointPath, 1, 503); },
         false, 2, false},
        {"a refused connection", {}, true, 2, true},
        {"a redirect is not followed and counts as an error",
         [](LoopbackServer& s) { s.AcceptPosts(kEndpointPath, 301); }, false, 2, true},
        {"an answer too large to take counts as delivered",
         [](LoopbackServer& s) { s.AcceptPosts(kEndpointPath, 200, std::string(1 << 20, 'x')); }, false, 1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.AcceptPosts(kEndpointPath);
        // The plain accepting answer is set first and a row then changes it. With Fail for one
        // request, the second attempt falls back to that accepting answer.
        if (c.arrange)
            c.arrange(server);
        // Taken while the server still runs, so the refused-connection row has an address on which
        // nothing listens after Stop.
        const std::string url = server.BaseUrl() + kEndpointPath;
        if (c.stopServer)
            server.Stop();
        MakeSendingPlatform(url);
        // The counter belongs to the fixture and would otherwise carry over from the row before.
        attempts = 0;
        platform->Start("player-7");
        platform->Stop();  // clientDevice goes on; nothing more is queued
        // Waits for the sending to end and not for an empty queue, because in the rows where the
        // entry stays the queue never empties.
        ASSERT_TRUE(StepUntil([&] { return NothingInFlight(); }));
        EXPECT_EQ(attempts, c.wantAttempts);
        EXPECT_EQ(platform->analyticsEventQueue().size(), c.stays ? 1u : 0u);
        // The platform goes before the server it talks to, which is destroyed at the end of this
        // pass.
        platform.reset();
    }
}

TEST_F(CollectionPlatformTest, AFailedEventIsPostedAgainUnchangedByTheNextSendAndTheKeyIsInNoLogLine) {
    // Capturing starts before the platform is made, so lines logged during its set-up are searched
    // for the key too.
    engine::LogCapture log;
    LoopbackServer server;
    server.AcceptPosts(kEndpointPath);
    // Two failures use up both attempts of clientDevice, so it is left in the queue with nothing
    // in flight.
    server.Fail(kEndpointPath, 2, 500);
    MakeSendingPlatform(server.BaseUrl() + kEndpointPath);
    platform->Start("player-7");
    ASSERT_TRUE(StepUntil([&] { return NothingInFlight(); }));
    ASSERT_EQ(platform->analyticsEventQueue().size(), 1u);
    const std::string firstBody = server.Posts().at(0).body;
    EXPECT_EQ(server.Posts().at(1).body, firstBody);

    // With the clock moved on, a body built afresh for the retry would carry a different
    // eventTimestamp and no longer equal the first one.
    clock.now = clock.now.AddSeconds(60);
    // Sending any event also posts the idle entries again. The total becomes four posts: two
    // failed ones, the repeated clientDevice and levelUp.
    Send(N::levelUp);
    ASSERT_TRUE(StepUntil([&] { return platform->analyticsEventQueue().empty(); }));
    const auto posts = server.Posts();
    ASSERT_EQ(posts.size(), 4u);
    // The last two posts may arrive in either order, so the old body is searched for in both.
    std::vector<std::string> bodies{posts[2].body, posts[3].body};
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), firstBody), bodies.end())
        << "the retried clientDevice keeps its eventUUID and eventTimestamp";
    // Pausing comes before the search so that whatever it logs is covered as well.
    platform->OnApplicationPause();
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.message.find(kApiKey), std::string::npos) << entry.message;
}

TEST_F(CollectionPlatformTest, AHangingServerEndsAtTheTimeOut) {
    LoopbackServer server;
    server.AcceptPosts(kEndpointPath);
    // The answer is held back far longer than the time-out of 1 set below. Two attempts that each
    // end at the time-out stay well under the limit of 8 seconds; waiting for even one delayed
    // answer would exceed it.
    server.Delay(kEndpointPath, 20);
    MakeSendingPlatform(server.BaseUrl() + kEndpointPath);
    // Set before Start, because Start already sends clientDevice.
    platform->SetTimeouts({1, 1});
    const auto started = std::chrono::steady_clock::now();
    platform->Start("player-7");
    ASSERT_TRUE(StepUntil([&] { return NothingInFlight(); }, 15));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(platform->analyticsEventQueue().size(), 1u);
    EXPECT_LT(seconds, 8.0);
}

// Pruning runs when an event is queued and before the idle entries are posted again. The oldest
// entry, the newest entry and the ten newest transactions stay. With twelve stored transactions
// and clientDevice, stored-0 stays as the oldest and stored-2 to stored-11 as the newest ten, so
// only stored-1 goes. A further transaction takes one of the ten places, so stored-2 goes, and
// clientDevice goes too, being no longer the newest.
TEST_F(CollectionPlatformTest, PruningKeepsTheOldestTheNewestAndTheNewestTenTransactions) {
    const std::vector<std::string> twelve(12, "transaction");
    struct {
        const char* name;
        std::vector<std::string> stored;
        std::optional<N> sendAfterFailing;  // sent once everything queued has failed
        std::vector<std::string> want;
        std::vector<std::string> wantIds;  // eventUUIDs of the stored entries that stay, in order
    } cases[] = {
        {"five failed events and a new one (clientDevice)",
         {"levelUp", "boardJoin", "boardExit", "xpClaimed", "error"},
         std::nullopt,
         {"levelUp", "clientDevice"},
         {"stored-0"}},
        {"twelve failed transactions and a new event: only the second-oldest goes",
         twelve,
         std::nullopt,
         {"transaction", "transaction", "transaction", "transaction", "transaction", "transaction",
          "transaction", "transaction", "transaction", "transaction", "transaction", "clientDevice"},
         {"stored-0", "stored-2", "stored-3", "stored-4", "stored-5", "stored-6", "stored-7", "stored-8",
          "stored-9", "stored-10", "stored-11"}},
        {"then a new transaction counts among the newest ten",
         twelve,
         N::transaction,
         std::vector<std::string>(11, "transaction"),
         {"stored-0", "stored-3", "stored-4", "stored-5", "stored-6", "stored-7", "stored-8", "stored-9",
          "stored-10", "stored-11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests held for the previous row are dropped first, so that FailAllHeld acts only on
        // this row's requests.
        held.clear();
        Prefs::SetString(PrefName::GooglePubSubAnalyticsEventQueue, StoredQueue(c.stored));
        MakeHeldPlatform();
        platform->Start("player-7");
        if (c.sendAfterFailing) {
            // Start has posted every kept entry, and entries in flight are exempt from pruning.
            // They must fail first, or the next event would remove nothing.
            FailAllHeld();
            Send(*c.sendAfterFailing);
        }
        EXPECT_EQ(QueuedNames(), c.want);
        std::vector<std::string> ids;
        for (const auto& queued : platform->analyticsEventQueue()) {
            // Only ids that begin with stored- are collected; events created during the test have
            // ids of another form. The names alone could not show which of the equal transactions
            // was removed.
            if (queued->eventUUID() && queued->eventUUID()->rfind("stored-", 0) == 0)
                ids.push_back(*queued->eventUUID());
        }
        EXPECT_EQ(ids, c.wantIds);
    }
}

TEST_F(CollectionPlatformTest, AnEventInFlightIsNeitherPrunedNorSentTwice) {
    MakeHeldPlatform();
    platform->Start("player-7");
    Send(N::boardJoin);
    Send(N::boardExit);
    Send(N::levelUp);
    // boardJoin and boardExit are neither oldest nor newest nor transactions, and stay only
    // because their requests are still open.
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"clientDevice", "boardJoin", "boardExit", "levelUp"}));
    EXPECT_EQ(held.size(), 4u) << "one request each";

    // Once boardJoin and boardExit have failed twice, the next event prunes them.
    engine::HttpResponse refused;
    refused.networkError = true;
    // The first round fails the first attempts and the step lets the retries start; the second
    // round fails those retries. Four requests plus two retries make the six expected below.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < held.size(); ++i) {
            const std::string& body = held[i]->request().body;
            // Requests already finished in the first round are passed over, so the second round
            // reaches only the retries. Those of clientDevice and levelUp are left open on
            // purpose.
            if (!held[i]->isDone() && (body.find(R"("eventName":"boardJoin")") != std::string::npos ||
                                       body.find(R"("eventName":"boardExit")") != std::string::npos))
                held[i]->Finish(refused);
        }
        runtime->Step(0.02);
    }
    EXPECT_EQ(held.size(), 6u) << "one retry each";
    // Failing twice does not remove an entry by itself; that waits for the next event.
    EXPECT_EQ(platform->analyticsEventQueue().size(), 4u);
    Send(N::xpClaimed);
    // clientDevice and levelUp are still in flight and xpClaimed is the newest, so only the two
    // failed entries go.
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"clientDevice", "levelUp", "xpClaimed"}));
}

TEST_F(CollectionPlatformTest, APauseOf299SecondsKeepsTheSessionAnd300GiveANewOne) {
    MakeHeldPlatform();
    platform->Start("player-7");
    const std::string first = platform->sessionId().value();
    platform->OnApplicationPause();
    EXPECT_TRUE(platform->lastPauseTime());
    // One second below the limit. The resume keeps the session but still clears the pause time.
    clock.now = clock.now.AddSeconds(299);
    platform->OnApplicationResume();
    EXPECT_EQ(platform->sessionId(), first);
    EXPECT_FALSE(platform->lastPauseTime());

    platform->OnApplicationPause();
    // Counted from the second pause alone, not added to the earlier 299 seconds. Exactly 300
    // already gives a new session, so the limit itself is included.
    clock.now = clock.now.AddSeconds(300);
    platform->OnApplicationResume();
    EXPECT_NE(platform->sessionId(), first);
    // 36 characters is the length of a UUID in text form, hyphens included.
    EXPECT_EQ(platform->sessionId()->size(), 36u);

    const std::string second = *platform->sessionId();
    platform->OnApplicationResume();  // no pause before it: nothing
    EXPECT_EQ(platform->sessionId(), second);
}

TEST_F(CollectionPlatformTest, APauseWritesEveryQueuedEntryOldestFirst) {
    MakeHeldPlatform();
    platform->Start("player-7");
    Send(N::boardJoin);
    platform->OnApplicationPause();
    // When nothing was stored, the empty text leads to a failed array check instead of the reading
    // of an optional without a value.
    const JsonValue stored = Json::Deserialize(StoredText().value_or(""));
    ASSERT_TRUE(stored.IsArray());
    ASSERT_EQ(stored.AsArray().size(), 2u);
    // Both sides are serialized the same way, so this checks the whole stored entry, envelope and
    // key order included, and not just its name.
    EXPECT_EQ(Json::Serialize(stored.AsArray()[0]),
              Json::Serialize(platform->analyticsEventQueue()[0]->wire()));
    EXPECT_EQ(*stored.AsArray()[1].AsObject().Find("eventName"), JsonValue("boardJoin"));
}

TEST_F(CollectionPlatformTest, AfterStopNothingIsQueuedWrittenOrSwitched) {
    MakeHeldPlatform();
    platform->Start("player-7");
    // Stop clears the ids but leaves the request of clientDevice open and its entry queued. The
    // calls that follow must then change neither the queue, the preferences nor the ids.
    platform->Stop();
    EXPECT_FALSE(platform->isAvailable());
    EXPECT_FALSE(platform->analyticsId());
    EXPECT_FALSE(platform->sessionId());
    Send(N::levelUp);
    platform->OnApplicationPause();
    platform->SwitchAccount("other");
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"clientDevice"})) << "the queue stays in memory";
    EXPECT_FALSE(StoredText());
    EXPECT_FALSE(platform->analyticsId());
    // Still the single request of clientDevice, so the levelUp sent after Stop was not posted
    // either.
    EXPECT_EQ(held.size(), 1u);
}

TEST_F(CollectionPlatformTest, SwitchingAccountBeforeStartDoesNothingAndAfterItEmptiesTheQueue) {
    Prefs::SetString(PrefName::GooglePubSubAnalyticsEventQueue, StoredQueue({"levelUp"}));
    MakeHeldPlatform();
    platform->SwitchAccount("other");
    EXPECT_FALSE(platform->analyticsId());
    // Before Start the platform must leave the stored queue alone, since Start has yet to read it.
    EXPECT_TRUE(StoredText());

    platform->Start("player-7");
    const std::string session = *platform->sessionId();
    // The stored levelUp and the new clientDevice.
    ASSERT_EQ(platform->analyticsEventQueue().size(), 2u);
    platform->SwitchAccount("other");
    EXPECT_TRUE(platform->analyticsEventQueue().empty());
    EXPECT_FALSE(StoredText());
    EXPECT_EQ(platform->analyticsId(), "other");
    EXPECT_NE(platform->sessionId(), session);

    // The requests still in flight end quietly: their entries are gone already.
    engine::HttpResponse ok;
    // Two requests are answered after the switch has emptied the queue. Ending them must neither
    // touch the removed entries nor put them back.
    AnswerHeld(ok);
    EXPECT_TRUE(platform->analyticsEventQueue().empty());
}

TEST_F(CollectionPlatformTest, TheStoredQueueIsReadBackOrLeftOrDeleted) {
    // The brackets balance, so the text is well-formed JSON and only its depth can make the reader
    // refuse it.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // The rows separate two kinds of bad input. When the text as a whole yields no list, nothing
    // is read and the text stays. When a list holds an element that is neither an object nor null,
    // reading stops there: with 7 in third place the two transactions before it are queued, the
    // one after it is lost and the stored text is deleted.
    struct {
        const char* name;
        std::string stored;
        std::vector<std::string> want;  // clientDevice comes last
        bool storedStays;
    } cases[] = {
        // Transactions, so that the pruning at clientDevice keeps them all.
        {"objects in order, nulls skipped",
         R"([{"eventName":"transaction","n":1},null,{"eventName":"transaction","n":2}])",
         {"transaction", "transaction", "clientDevice"},
         true},
        {"a number among the objects: the ones before stay, the text goes",
         R"([{"eventName":"transaction"},{"eventName":"transaction"},7,{"eventName":"transaction"}])",
         {"transaction", "transaction", "clientDevice"},
         false},
        {"not a list", R"({"eventName":"levelUp"})", {"clientDevice"}, true},
        {"text that does not parse", R"([{"eventName":"levelUp"})", {"clientDevice"}, true},
        {"nested 200 deep reads as no value", deep, {"clientDevice"}, true},
        {"an array nested 200 deep inside an object",
         R"([{"eventName":"levelUp","x":)" + deep + "}]",
         {"clientDevice"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        held.clear();
        Prefs::SetString(PrefName::GooglePubSubAnalyticsEventQueue, c.stored);
        MakeHeldPlatform();
        platform->Start("player-7");
        EXPECT_EQ(QueuedNames(), c.want);
        // Reading alone does not remove the text, so after a good read the entries are both in
        // memory and in the preferences.
        EXPECT_EQ(StoredText().has_value(), c.storedStays);
        EXPECT_EQ(held.size(), c.want.size()) << "every read entry is posted, and clientDevice";
    }
}

}  // namespace
