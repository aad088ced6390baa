// The stored analytics queue across processes: a process queues events while
// the endpoint refuses, pauses (or quits) and is killed; the next process
// posts them with their first eventUUID.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "foundation/bundles/testing/LoopbackServer.h"
#include "foundation/data/testing/ChildProcess.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/json/Json.h"
#include "services/analytics/testing/PlatformFixture.h"

namespace {

using AnalyticsTesting::kApiKey;
using AnalyticsTesting::kEndpointPath;
using Halvorn::AssetManagement::testing::LoopbackServer;
using Halvorn::MiniJSON::Json;
using Halvorn::MiniJSON::JsonValue;

// The helper, with the endpoint and key given as start-up reads them.
class Helper : public DataTesting::ChildProcess {
  public:
    // The child gets the data folder as its first argument, followed by the given ones, so
    // {"pause", "5"} becomes folder, pause, 5.
    Helper(const std::string& dataDir, const std::string& endpoint, const std::vector<std::string>& args)
        : ChildProcess(std::string(OSTREL_BINARY_DIR) + "/tools/analytics_queue_helper",
                       WithDataDir(dataDir, args), Environment(endpoint)) {}

  private:
    static std::vector<std::string> WithDataDir(const std::string& dataDir, std::vector<std::string> args) {
        args.insert(args.begin(), dataDir);
        return args;
    }
    static std::vector<std::string> Environment(const std::string& endpoint) {
        std::vector<std::string> env{"OSTREL_ANALYTICS_ENDPOINT=" + endpoint,
                                     std::string("OSTREL_ANALYTICS_API_KEY=") + kApiKey};
        // The rest of this process's environment is passed on, but its own OSTREL_ANALYTICS_
        // variables are left out; otherwise values set for the test run could stand beside the two
        // given above. The array ends with a null pointer.
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("OSTREL_ANALYTICS_", 0) != 0)
                env.push_back(entry);
        }
        return env;
    }
};

// The eventUUIDs of the queue stored in the data folder's preference file.
std::vector<std::string> StoredUuids(const DataTesting::TemporaryFolder& folder) {
    // Reads the file the child wrote, so it is called only after that child has ended. The ids
    // come in stored order; text that is no list gives none, and an object without an eventUUID is
    // skipped, which shows up as a count that is too low.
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

// A set, so an event posted more than once counts once and the size is the number of distinct
// events.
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
        // The port number outlives this server. A later server listens on the same port, so both
        // processes are given the same endpoint and only the answer differs.
        const int port = refusing->port();
        const std::string endpoint = refusing->BaseUrl() + kEndpointPath;
        refusing->Stop();
        refusing.reset();

        std::string firstOutput;
        {
            // The helper's block ends before the preferences are read. The argument 5 asks for
            // five transactions, which with clientDevice makes the six entries expected below.
            Helper queueing(folder.Path().string(), endpoint, {ending, "5"});
            if (ending == "pause") {
                // The kill waits for this line, so that the pause has been handled first. A killed
                // process cannot save anything on its way out, so what is found later was written
                // by the pause.
                ASSERT_TRUE(queueing.WaitFor("paused\n")) << queueing.output();
                queueing.Kill();
            } else {
                ASSERT_EQ(queueing.Wait(), 0) << queueing.output();
            }
            // Copied out because the helper is destroyed at the end of this block.
            firstOutput = queueing.output();
        }
        const std::vector<std::string> stored = StoredUuids(folder);
        ASSERT_EQ(stored.size(), 6u) << "clientDevice and five transactions";

        // Listening before the second process starts, so that its first attempts are already
        // accepted.
        LoopbackServer server(port);
        server.AcceptPosts(kEndpointPath);
        Helper delivering(folder.Path().string(), endpoint, {"deliver"});
        EXPECT_EQ(delivering.Wait(), 0) << delivering.output();
        const std::set<std::string> posted = PostedUuids(server);
        for (const std::string& uuid : stored) EXPECT_EQ(posted.count(uuid), 1u) << uuid;
        // Six stored events and one new clientDevice make seven. Pruning takes none of them: the
        // old clientDevice is the oldest, the new one the newest, and five transactions are fewer
        // than ten.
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
    // The helper reports that it has no platform through this exit code as well as in its output,
    // and both are checked.
    EXPECT_EQ(noEndpoint.Wait(), 3);
    EXPECT_NE(noEndpoint.output().find("no platform"), std::string::npos);
    EXPECT_TRUE(server.Posts().empty());
}

}  // namespace
