// The content update of the game's own bundle over a loopback server, with
// the game's description classes registered, so the content check that guards
// every install is the one `--check-content` runs. Each row starts from a
// fresh data folder on the built-in bundle and prints what the player ends up
// with.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "content/ContentRegistration.h"
#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/assets/content/Sha256.h"
#include "foundation/bundles/CatalogAssetBundleService.h"
#include "foundation/bundles/ContentUpdateCatalogProxy.h"
#include "foundation/bundles/pipelines/DefaultAsssetBundleLoadingPipeline.h"
#include "foundation/bundles/providers/BundleDiskCache.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "foundation/bundles/testing/LoopbackServer.h"
#include "foundation/bundles/testing/PublishedContent.h"

namespace {

using namespace Halvorn::AssetManagement;
namespace fixtures = Halvorn::AssetManagement::testing;
using fixtures::PublishedContent;

constexpr const char* kVersionPath = "/1.4/57/2/";
constexpr const char* kNextVersionPath = "/1.4/58/2/";
constexpr const char* kGreeting = "Assets/AssetBundles/Texts/Greeting.txt";
constexpr const char* kBuiltIn = "<built-in>";

// The game's bundle as a server publishes it, with a greeting that tells one
// publication from another.
PublishedContent GameContent(const std::string& greeting) {
    PublishedContent content = PublishedContent::FromFolder(OSTREL_BUNDLE_DIR);
    content.AddText("Texts", "Texts/Greeting", greeting);
    return content;
}

// Replaces one balance-data file of a publication, keeping the catalog's hash
// of it right, so only the content check can refuse it.
void Replace(PublishedContent& content, const std::string& file, const std::string& bytes) {
    std::string& old = content.bundles["BalanceData"].files[file];
    ASSERT_FALSE(old.empty()) << file;
    const std::string oldHash = Halvorn::AssetManagement::Content::Sha256Hex(old);
    const auto at = content.assets.find(oldHash);
    ASSERT_NE(at, std::string::npos);
    content.assets.replace(at, oldHash.size(), Halvorn::AssetManagement::Content::Sha256Hex(bytes));
    old = bytes;
}

class GameContentUpdate : public ::testing::Test {
  protected:
    GameContentUpdate() {
        RegisterGameClasses();
        build.balanceVersion = 57;
        package.Initialize(OSTREL_BUNDLE_DIR);
    }

    // One start: a new process's state, the update run to its end over `url`
    // (the server when unset), answering whether it completed. A newer
    // balance version announced by the server is `pending`.
    bool Start(std::optional<std::string> url = std::nullopt, std::optional<int> pending = std::nullopt) {
        fixtures::DataFolderFixture::NewProcess();
        package.Initialize(OSTREL_BUNDLE_DIR);
        auto proxy = std::make_shared<ContentUpdateCatalogProxy>(package, url ? url : server.BaseUrl(),
                                                                 OSTREL_BUNDLE_DIR);
        auto factory = std::make_shared<Pipelines::DefaultAssetBundleLoadingPipelineFactory>(
            proxy, std::make_shared<AssetDeliveryProxy>(), "default");
        CatalogAssetBundleService service(build, factory);
        if (pending)
            service.latestVersion(*pending);
        bool completed = false;
        service.LoadCompletedEvent().Add([&](bool ok) { completed = ok; });
        auto pipeline = service.CreateUpdatePipeline();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pipeline->MoveNext() && std::chrono::steady_clock::now() < deadline) {
            engine::MainThreadQueue::Drain();
            package.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(pipeline->IsDone()) << "the update did not end in time";
        return completed;
    }
    // The greeting of the content the package is on; kBuiltIn on the built-in bundle.
    std::string Greeting() {
        const AsyncOperationHandle handle = package.LoadAssetAsync(kGreeting, AssetType::Of<TextAsset>());
        package.Update();
        const auto* text = handle.ResultAs<TextAsset>();
        const std::string value = text ? text->text : std::string(kBuiltIn);
        handle.Release();
        return value;
    }
    // The content folders laid out in the cache, with any leftovers.
    std::vector<std::string> ContentFolders() {
        std::vector<std::string> names;
        engine::Files::List(Halvorn::AssetDelivery::BundleDiskCache::Folder() / "content", names);
        return names;
    }
    std::string CachedCatalogHash() {
        const auto read = engine::Files::ReadAll(ContentUpdateCatalogProxy::CacheFolder() / "catalog.hash");
        return read.Ok() ? read.bytes.substr(0, 16) : std::string("none");
    }
    static std::string FolderOf(const PublishedContent& content) {
        const auto files = content.Files(kVersionPath);
        return Halvorn::AssetManagement::Content::Sha256Hex(
                   files.at(std::string(kVersionPath) + "catalog.json"))
            .substr(0, 16);
    }
    static void Row(const std::string& text) { std::printf("| %s |\n", text.c_str()); }
    // As on a device that never updated: no catalog, no bundles, no versions.
    static void Forget() {
        std::filesystem::remove_all(ContentUpdateCatalogProxy::CacheFolder());
        std::filesystem::remove_all(Halvorn::AssetDelivery::BundleDiskCache::Folder());
        engine::PlayerPrefs::DeleteAll();
    }
    // A device that never updated fetches `content` at its first start.
    void FirstStartOn(const PublishedContent& content) {
        Forget();
        content.PublishOn(server, kVersionPath);
        ASSERT_TRUE(Start());
    }

    fixtures::DataFolderFixture data;
    engine::LogCapture log;
    Content::ContentPackage package;
    fixtures::LoopbackServer server;
    BalanceVersionDescription build;
};

TEST_F(GameContentUpdate, TheGamesOwnBundlePublishedOnAServerLoadsUnchanged) {
    PublishedContent::FromFolder(OSTREL_BUNDLE_DIR).PublishOn(server, kVersionPath);
    ASSERT_TRUE(Start());
    auto original = Content::ContentCatalog::Load(OSTREL_BUNDLE_DIR, nullptr);
    ASSERT_TRUE(original);
    ASSERT_NE(package.catalog(), nullptr);
    EXPECT_NE(package.catalog()->root(), original->root());
    for (const auto& [key, entry] : original->assets()) {
        SCOPED_TRACE(key);
        const auto* downloaded = package.catalog()->FindAsset(key);
        ASSERT_NE(downloaded, nullptr);
        EXPECT_EQ(package.catalog()->ReadVerified(*downloaded, nullptr),
                  original->ReadVerified(entry, nullptr));
    }
}

// Content its own check refuses never replaces what the game has: the run
// fails with the problems logged, the package stays on the content it had,
// and the next start (offline) is on it too.
TEST_F(GameContentUpdate, ContentThatFailsTheContentCheckStaysOut) {
    const std::string coins = "BalanceData/Items/Coins.json";
    const std::string coinsJson =
        GameContent("").bundles["BalanceData"].files["BalanceData/Items/Coins.json"];
    struct {
        const char* name;
        std::function<void(PublishedContent&)> damage;
        const char* problem;
    } cases[] = {
        {"an id out of the integer range",
         [&](PublishedContent& c) {
             std::string json = coinsJson;
             const auto at = json.find("10031");
             ASSERT_NE(at, std::string::npos);
             json.replace(at, 5, "4294977327");
             Replace(c, coins, json);
         },
         "id"},
        {"a linker entry naming no class",
         [&](PublishedContent& c) {
             const std::string file = "BalanceData/DescriptionLinker.json";
             std::string json = c.bundles["BalanceData"].files[file];
             const auto at = json.find("\"ItemDescription\"");
             ASSERT_NE(at, std::string::npos);
             json.replace(at, 17, "\"NoSuchDescription\"");
             Replace(c, file, json);
         },
         "unknown description class"},
        {"a description that is not JSON", [&](PublishedContent& c) { Replace(c, coins, "{\"_t\":"); },
         "not a well-formed JSON object"},
    };
    Row("damaged update | run | content after the run | next start, offline | cached catalog | logged");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PublishedContent good = GameContent("good");
        ASSERT_NO_FATAL_FAILURE(FirstStartOn(good));
        ASSERT_EQ(Greeting(), "good");
        const std::string hadCatalog = CachedCatalogHash();

        PublishedContent damaged = GameContent("damaged");
        c.damage(damaged);
        damaged.PublishOn(server, kNextVersionPath);
        log.Clear();
        const bool completed = Start(std::nullopt, 58);
        EXPECT_FALSE(completed);
        EXPECT_EQ(Greeting(), "good");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The downloaded content fails the content check"));
        EXPECT_TRUE(log.Contains(c.problem));
        EXPECT_EQ(CachedCatalogHash(), hadCatalog) << "the refused catalog is not cached";
        EXPECT_EQ(ContentFolders(), std::vector<std::string>{FolderOf(good)}) << "nothing of it is kept";
        const bool offline = Start("http://127.0.0.1:1");
        EXPECT_EQ(Greeting(), "good");
        Row(std::string(c.name) + " | " + (completed ? "completed" : "failed") + " | " + Greeting() + " | " +
            (offline ? "completed, " : "failed, ") + Greeting() + " | " +
            (CachedCatalogHash() == hadCatalog ? "the good one" : "changed") + " | " + c.problem);
    }
}

// A first update that does not complete stores no version, so a later start
// checks and fetches again.
TEST_F(GameContentUpdate, AFirstUpdateThatFailsIsFetchedByALaterStart) {
    GameContent("v57").PublishOn(server, kVersionPath);
    struct {
        const char* name;
        std::function<bool()> first;
    } cases[] = {
        {"offline", [&] { return Start("http://127.0.0.1:1"); }},
        {"a bundle answering 500",
         [&] {
             server.Fail(std::string(kVersionPath) + "BalanceData.bundle", 1);
             return Start();
         }},
        {"the catalog answering 500",
         [&] {
             server.Fail(std::string(kVersionPath) + "catalog.json", 1);
             return Start();
         }},
    };
    Row("first update | first start | versions stored | later start | content");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        const bool first = c.first();
        ASSERT_EQ(Greeting(), kBuiltIn);
        EXPECT_FALSE(first);
        const bool stored = engine::PlayerPrefs::HasKey("AssetManagement_ApplicationVersion") ||
                            engine::PlayerPrefs::HasKey("AssetManagement_AssetBundleVersion");
        EXPECT_FALSE(stored);
        const bool later = Start();
        EXPECT_TRUE(later);
        EXPECT_EQ(Greeting(), "v57");
        EXPECT_EQ(engine::PlayerPrefs::GetString("AssetManagement_ApplicationVersion"), "1.4.2");
        Row(std::string(c.name) + " | " + (first ? "completed" : "failed, built-in") + " | " +
            (stored ? "yes" : "no") + " | " + (later ? "completed" : "failed") + " | " + Greeting());
    }
}

// A kill while the content folder is laid out leaves at most a folder that is
// not complete; a start never takes it for content, and the next update lays
// the folder out whole.
TEST_F(GameContentUpdate, AKillDuringTheLayoutLeavesTheContentTheGameHad) {
    struct {
        const char* name;
        const char* suffix;  // where the killed layout left its files
        bool marked;         // with a completion mark of another catalog
    } cases[] = {
        {"files laid out aside", ".partial", false},
        {"files in place, no completion mark", "", false},
        {"files in place, a mark of another catalog", "", true},
    };
    Row("killed layout | next start, offline | content | later update | content | leftovers");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PublishedContent good = GameContent("good");
        ASSERT_NO_FATAL_FAILURE(FirstStartOn(good));
        const PublishedContent next = GameContent("next");
        next.PublishOn(server, kNextVersionPath);
        // What a layout killed half way through leaves: some of the files.
        const auto folder =
            Halvorn::AssetDelivery::BundleDiskCache::Folder() / "content" / (FolderOf(next) + c.suffix);
        int written = 0;
        for (const auto& [path, bytes] : next.bundles.at("BalanceData").files) {
            if (++written % 2 == 0)
                continue;
            std::filesystem::create_directories((folder / path).parent_path());
            ASSERT_TRUE(engine::Files::ReplaceAtomically(folder / path, bytes).Ok());
        }
        if (c.marked) {
            ASSERT_TRUE(engine::Files::ReplaceAtomically(folder / ".complete", FolderOf(good) + "\n").Ok());
        }

        const bool offline = Start("http://127.0.0.1:1");
        const std::string offlineGreeting = Greeting();
        EXPECT_EQ(offlineGreeting, "good");
        const bool later = Start(std::nullopt, 58);
        EXPECT_TRUE(later);
        EXPECT_EQ(Greeting(), "next");
        const auto folders = ContentFolders();
        EXPECT_EQ(std::count(folders.begin(), folders.end(), FolderOf(next) + ".partial"), 0);
        Row(std::string(c.name) + " | " + (offline ? "completed" : "failed") + " | " + offlineGreeting +
            " | " + (later ? "completed" : "failed") + " | " + Greeting() + " | " +
            std::to_string(folders.size()) + " folders");
    }
}

}  // namespace
