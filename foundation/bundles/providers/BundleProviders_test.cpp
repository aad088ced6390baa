/*
 * Tests the way from archive bytes to a loaded bundle and on to a file inside it, along with the
 * disk cache and the limit on concurrent downloads. The fixture writes real bundle files, sends
 * requests through the sync provider and drains the main-thread queue until each one completes.
 * Downloads go to a loopback server. The bundle cache and the blocking flag are process-wide, so
 * tests reset them where an earlier request could otherwise answer a later one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"
#include "foundation/assetpacks/CatalogAssetDelivery.h"
#include "foundation/assets/content/Sha256.h"
#include "foundation/bundles/providers/AssetBundleProviders.h"
#include "foundation/bundles/providers/BundleDiskCache.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "foundation/bundles/testing/LoopbackServer.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::AssetDelivery {
namespace {

using ResourceProviders::AssetPackBundleAsyncProvider;
using ResourceProviders::AssetPackBundleSyncProvider;

TEST(BundleArchive, DamagedArchivesDoNotLoad) {
    const std::string good = AssetBundle::Pack({{"A/b.txt", "hello"}, {"c.json", "{}"}});
    std::string error;
    auto bundle = AssetBundle::Load("good", good, &error);
    ASSERT_NE(bundle, nullptr) << error;
    ASSERT_NE(bundle->Find("A/b.txt"), nullptr);
    EXPECT_EQ(*bundle->Find("A/b.txt"), "hello");
    // Each case breaks one rule of the format. "cut off" loses the two bytes of c.json, so its
    // header asks for 2 where 0 remain, and the archive is refused although A/b.txt was read in
    // full. In "size too big" the number itself parses and fails only against the 2 bytes left. In
    // "twice" the first file is "x" and the second header starts right after it.
    struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"no magic", "PK\x03\x04"},
        {"cut off", good.substr(0, good.size() - 2)},
        {"size not a number", std::string(AssetBundle::kMagic) + "a.txt\tx\nhello"},
        {"size too big", std::string(AssetBundle::kMagic) + "a.txt\t99999999999\nhi"},
        {"parent path", std::string(AssetBundle::kMagic) + "../a.txt\t2\nhi"},
        {"absolute path", std::string(AssetBundle::kMagic) + "/etc/a\t2\nhi"},
        {"backslash", std::string(AssetBundle::kMagic) + "a\\b\t2\nhi"},
        {"twice", std::string(AssetBundle::kMagic) + "a\t1\nxa\t1\ny"},
        {"no header end", std::string(AssetBundle::kMagic) + "a\t1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a message left by the previous one cannot satisfy the
        // check below.
        error.clear();
        EXPECT_EQ(AssetBundle::Load("bad", c.bytes, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// Gives each test a data folder and a log capture of its own, with helpers to write a bundle,
// request it and read its text back.
class BundleProviders : public ::testing::Test {
  protected:
    // A bundle file on disk and a location for it.
    std::shared_ptr<ResourceLocation> WriteBundle(const std::string& name, const std::string& text,
                                                  std::string hash = {}) {
        const std::string bytes = AssetBundle::Pack({{"a.txt", text}});
        // The text is part of the file name, so two versions of one bundle, such as
        // shared-one.bundle and shared-two.bundle, exist together. The location's data still names
        // both "shared", which is the name the cache goes by.
        const auto path = data.folder() / (name + "-" + text + ".bundle");
        EXPECT_TRUE(engine::Files::ReplaceAtomically(path, bytes).Ok());
        auto location = std::make_shared<ResourceLocation>();
        location->internalId = path.string();
        location->primaryKey = name;
        // Without a given hash the true digest is used; a test passes its own to make the check
        // fail.
        location->data =
            BundleRequestOptions{name, hash.empty() ? AssetManagement::Content::Sha256Hex(bytes) : hash};
        return location;
    }
    // The done flag is separate from success because a failed request completes too, and a request
    // that never completes must look different from one that failed.
    struct Provided {
        bool done = false, success = false;
        std::shared_ptr<engine::Object> result;
        std::string error;
    };
    Provided Provide(std::shared_ptr<ResourceLocation> location, bool blocking = false) {
        // The result is shared with the callback rather than captured by reference, so a
        // completion that arrives after the wait below has given up still writes to live memory.
        auto got = std::make_shared<Provided>();
        auto handle = std::make_shared<ProvideHandle>(
            location, [got](std::shared_ptr<engine::Object> result, bool success, std::exception_ptr error) {
                got->done = true;
                got->success = success;
                got->result = std::move(result);
                if (error) {
                    try {
                        std::rethrow_exception(error);
                    } catch (const std::exception& e) {
                        got->error = e.what();
                    }
                }
            });
        // Must be set before Provide, which reads it while building the chain, and is put back at
        // the end so that the next request starts from the asynchronous default.
        AssetPackBundleSyncProvider::handleSynchronously = blocking;
        AssetPackBundleSyncProvider().Provide(handle);
        // No frame loop runs in a test, so the queue is drained by hand. The wait gives up after
        // 2000 turns of at least a millisecond, thus no sooner than two seconds, and then returns
        // with done still false.
        for (int i = 0; i < 2000 && !got->done; ++i) {
            engine::MainThreadQueue::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        AssetPackBundleSyncProvider::handleSynchronously = false;
        return *got;
    }
    static std::string TextOf(const Provided& provided) {
        auto* resource = dynamic_cast<IAssetBundleResource*>(provided.result.get());
        auto bundle = resource ? resource->GetAssetBundle() : nullptr;
        const std::string* text = bundle ? bundle->Find("a.txt") : nullptr;
        return text ? *text : "<none>";
    }

    AssetManagement::testing::DataFolderFixture data;
    engine::LogCapture log;
};

TEST_F(BundleProviders, LocalFilesLoadAsynchronouslyOrBlockingAndAreCheckedAgainstTheHash) {
    for (bool blocking : {false, true}) {
        SCOPED_TRACE(blocking ? "blocking" : "asynchronous");
        // Both rounds ask for the same name and hash. Without a fresh start the blocking round
        // would be answered from memory and its handlers would not run.
        AssetManagement::testing::DataFolderFixture::NewProcess();
        const Provided loaded = Provide(WriteBundle("local", "one"), blocking);
        EXPECT_TRUE(loaded.success) << loaded.error;
        EXPECT_EQ(TextOf(loaded), "one");
        // The hash is well formed but belongs to other bytes, so the file is found and accepted
        // and fails only when its content is checked.
        const Provided refused = Provide(WriteBundle("other", "two", std::string(64, 'a')), blocking);
        EXPECT_FALSE(refused.success);
        EXPECT_EQ(refused.error, "Assetbundle failed to load.");
        EXPECT_TRUE(log.Contains("do not match the catalog's hash"));
    }
}

TEST_F(BundleProviders, TheSameHashComesFromMemoryAndANewHashReplacesTheOldBundle) {
    auto first = WriteBundle("shared", "one");
    const Provided loaded = Provide(first);
    ASSERT_TRUE(loaded.success);
    auto bundle = dynamic_cast<IAssetBundleResource*>(loaded.result.get())->GetAssetBundle();
    // Same name and hash: handed back without touching the file.
    std::filesystem::remove(first->internalId);
    const Provided again = Provide(first);
    ASSERT_TRUE(again.success);
    // Comparing pointers shows that the very same object came back, not an equal bundle read
    // again.
    EXPECT_EQ(dynamic_cast<IAssetBundleResource*>(again.result.get())->GetAssetBundle(), bundle);
    // A new hash unloads the old bundle before loading the new one.
    const Provided replaced = Provide(WriteBundle("shared", "two"));
    ASSERT_TRUE(replaced.success);
    // The test still holds the old bundle, so the object lives on, but its files have been
    // dropped. Anyone keeping a bundle across a change of hash must expect this.
    EXPECT_FALSE(bundle->isLoaded());
    EXPECT_EQ(TextOf(replaced), "two");
}

TEST_F(BundleProviders, APathNoHandlerAcceptsFailsWithItsLocation) {
    // A missing file, a jar address and a relative path are each turned down by the whole chain,
    // so the error comes from Start and not from a handler.
    struct {
        const char* path;
    } cases[] = {{"/no/such/file.bundle"}, {"jar:app.apk!/assets/a.bundle"}, {"relative/pack.bundle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto location = std::make_shared<ResourceLocation>();
        location->internalId = c.path;
        // A well-formed hash is supplied so that the path is the only thing wrong with the
        // request.
        location->data = BundleRequestOptions{"x", std::string(64, 'b')};
        const Provided provided = Provide(location);
        EXPECT_FALSE(provided.success);
        EXPECT_EQ(provided.error, std::string("Invalid path in AssetBundleProvider: '") + c.path + "'.");
    }
    // No bundle is an asset pack on this platform.
    EXPECT_FALSE(CatalogAssetDelivery::IsPack("pack"));
    auto size = CatalogAssetDelivery::GetDownloadSizeAsync("default");
    EXPECT_TRUE(size->IsDone());
    EXPECT_EQ(size->Result(), 0);
    EXPECT_EQ(size->Status(), AssetManagement::AsyncOperationStatus::Succeeded);
}

TEST_F(BundleProviders, DownloadsNeedAHashAndAnAllowedAddress) {
    // Each case has one fault. The first address is loopback, which plain http may use, so only
    // the empty hash stands in its way; the other two have a well-formed hash and fail on host or
    // scheme.
    struct {
        const char* url;
        std::string hash;
        const char* why;
    } cases[] = {
        {"http://127.0.0.1:1/a.bundle", "", "the catalog gives no SHA-256"},
        {"http://example.org/a.bundle", std::string(64, 'c'), "plain http is accepted only for loopback"},
        {"ftp://127.0.0.1/a.bundle", std::string(64, 'c'), "only http and https"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto location = std::make_shared<ResourceLocation>();
        location->internalId = c.url;
        location->data = BundleRequestOptions{"web", c.hash};
        const Provided provided = Provide(location);
        EXPECT_FALSE(provided.success);
        // The error must hold both the address and the reason, so that a failed download can be
        // traced from the message alone.
        EXPECT_NE(
            provided.error.find("RemoteAssetBundleProvider unable to load from url " + std::string(c.url)),
            std::string::npos)
            << provided.error;
        EXPECT_NE(provided.error.find(c.why), std::string::npos) << provided.error;
    }
}

TEST_F(BundleProviders, ABlockingDownloadIsBoundedByItsTimeOutAndCachedOnDisk) {
    AssetManagement::testing::LoopbackServer server;
    const std::string bytes = AssetBundle::Pack({{"a.txt", "downloaded"}});
    server.Serve("/fast.bundle", bytes);
    server.Serve("/slow.bundle", bytes);
    // The delay of 5 seconds is well above the time-out of 1 second used below, so the request can
    // only end early by timing out.
    server.Delay("/slow.bundle", 5);
    // Both paths serve the same bytes under the name "web", so they share one name and hash and
    // therefore one cache entry, in memory and on disk.
    auto location = [&](const std::string& path, int timeout) {
        auto where = std::make_shared<ResourceLocation>();
        where->internalId = server.BaseUrl() + path;
        where->data = BundleRequestOptions{"web", AssetManagement::Content::Sha256Hex(bytes), 0, timeout};
        return where;
    };
    const Provided fast = Provide(location("/fast.bundle", 0), true);
    ASSERT_TRUE(fast.success) << fast.error;
    EXPECT_EQ(TextOf(fast), "downloaded");
    EXPECT_TRUE(BundleDiskCache::Has("web", AssetManagement::Content::Sha256Hex(bytes)));
    // A new process finds it on disk: no second request.
    AssetManagement::testing::DataFolderFixture::NewProcess();
    const Provided cached = Provide(location("/fast.bundle", 0), true);
    ASSERT_TRUE(cached.success);
    // The count is still 1 after two successful loads, which proves that the second did not go to
    // the network.
    EXPECT_EQ(server.Hits("/fast.bundle"), 1);
    // The blocking wait ends at the options' time-out.
    std::filesystem::remove_all(BundleDiskCache::Folder());
    // The disk copy was removed just above and this drops the one in memory. If either were left,
    // the slow address would be answered from the cache and no wait would be measured.
    AssetManagement::testing::DataFolderFixture::NewProcess();
    const auto started = std::chrono::steady_clock::now();
    const Provided slow = Provide(location("/slow.bundle", 1), true);
    // Four seconds leaves slack over the 1-second time-out on a busy machine, yet is less than the
    // server's delay, so waiting for the full answer would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_FALSE(slow.success);
    EXPECT_NE(slow.error.find("RemoteAssetBundleProvider unable to load from url " + server.BaseUrl() +
                              "/slow.bundle"),
              std::string::npos);
}

TEST(BlockingDownloadBound, WithoutATimeOutInTheOptionsTheWaitIsBoundedByThirtySeconds) {
    using ResourceHandlers::WebRequestSyncAssetBundleResourceHandler;
    // Zero and negative values both mean that no time-out was given and become 30. The 45 stays
    // 45, so 30 is a default and not an upper limit.
    struct {
        int optionsTimeout;
        int sent;
    } cases[] = {{0, 30}, {-1, 30}, {1, 1}, {45, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.optionsTimeout);
        engine::HttpRequest request;
        request.url = "http://127.0.0.1/a.bundle";
        request.timeoutSeconds = c.optionsTimeout;
        EXPECT_EQ(WebRequestSyncAssetBundleResourceHandler::BoundedRequest(request).timeoutSeconds, c.sent);
    }
}

TEST_F(BundleProviders, ReleasingChecksItsArguments) {
    AssetPackBundleAsyncProvider provider;
    // Both arguments are null, and the throw shows that the location is checked before the asset.
    EXPECT_THROW(provider.Release(nullptr, nullptr), ArgumentNullException);
    ResourceLocation location;
    location.internalId = "http://127.0.0.1/a.bundle";
    provider.Release(&location, nullptr);
    EXPECT_TRUE(
        log.Contains("Releasing null asset bundle from location http://127.0.0.1/a.bundle.  This is an "
                     "indication that the bundle failed to load."));
    const Provided loaded = Provide(WriteBundle("released", "one"));
    auto* resource = dynamic_cast<ModularAssetBundleResource*>(loaded.result.get());
    ASSERT_NE(resource, nullptr);
    // Taken before the release, because Unload clears the resource's own pointer and the bundle
    // could no longer be reached through it.
    auto bundle = resource->GetAssetBundle();
    // The bundle came from the sync provider and is released through the async one, with an
    // unrelated location. Both work because release looks only at the resource and needs the
    // location merely to be there.
    provider.Release(&location, resource);
    EXPECT_FALSE(bundle->isLoaded());
}

TEST_F(BundleProviders, AnAssetComesOutOfTheFirstLoadedBundleItDependsOn) {
    const Provided loaded = Provide(WriteBundle("holder", "inside"));
    ASSERT_TRUE(loaded.success) << loaded.error;
    // An engine object that is not a bundle resource, used to show that such dependencies are
    // skipped and do not end the search.
    const std::shared_ptr<engine::Object> notABundle = std::make_shared<ResourceProviders::BundledFile>();
    struct {
        const char* name;
        std::vector<std::shared_ptr<engine::Object>> dependencies;
        const char* path;
        bool success;
        std::string error;  // "" when the request carries no exception
    } cases[] = {
        {"no dependencies", {}, "a.txt", false, "Unable to load dependent bundle from location a.txt"},
        {"no bundle among them",
         {notABundle},
         "a.txt",
         false,
         "Unable to load dependent bundle from location a.txt"},
        {"a file of the bundle", {notABundle, loaded.result}, "a.txt", true, ""},
        {"a file the bundle lacks", {loaded.result}, "b.txt", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto location = std::make_shared<ResourceLocation>();
        location->internalId = c.path;
        std::shared_ptr<engine::Object> result;
        // Starts as the opposite of the expected value, so a completion that never ran fails the
        // check.
        bool success = !c.success;
        std::string error;
        ProvideHandle handle(location,
                             [&](std::shared_ptr<engine::Object> got, bool ok, std::exception_ptr e) {
                                 result = std::move(got);
                                 success = ok;
                                 if (e) {
                                     try {
                                         std::rethrow_exception(e);
                                     } catch (const std::exception& failure) {
                                         error = failure.what();
                                     }
                                 }
                             });
        handle.dependencies = c.dependencies;
        ResourceProviders::SyncBundledAssetProvider().Provide(handle);
        EXPECT_TRUE(handle.isDone());  // at once
        EXPECT_EQ(success, c.success);
        // For the file the bundle lacks, the expected text is empty: the request fails but carries
        // no exception, and success alone tells the caller.
        EXPECT_EQ(error, c.error);
        const auto* file = dynamic_cast<ResourceProviders::BundledFile*>(result.get());
        EXPECT_EQ(file ? file->bytes : "<none>", c.success ? "inside" : "<none>");
    }
}

TEST(WebRequestQueueLimit, TheFiveHundredAndFirstDownloadWaitsForAFreeSlot) {
    std::vector<std::shared_ptr<engine::HttpOperation>> sent;
    WebRequestQueue::SetSender([&](const engine::HttpRequest& request) {
        sent.push_back(engine::HttpOperation::CreateUnsent(request));
        return sent.back();
    });
    std::vector<std::shared_ptr<WebRequestQueueOperation>> queued;
    // With the limit at 500 this queues 502 requests, numbered 0 to 501. The first 500 go out at
    // once and the last two wait.
    for (int i = 0; i < WebRequestQueue::s_MaxRequest + 2; ++i) {
        engine::HttpRequest request;
        request.url = "http://127.0.0.1/" + std::to_string(i);
        queued.push_back(WebRequestQueue::QueueRequest(request));
    }
    EXPECT_EQ(sent.size(), 500u);
    EXPECT_EQ(WebRequestQueue::ActiveCount(), 500u);
    EXPECT_EQ(WebRequestQueue::QueuedCount(), 2u);
    EXPECT_FALSE(queued[500]->IsDone());
    sent[7]->Finish({});
    // A queue operation is done once its request has been handed to the sender, not when the
    // download ends: number 500 is done here although nothing has finished it yet.
    ASSERT_TRUE(queued[500]->IsDone());  // in arrival order
    EXPECT_FALSE(queued[501]->IsDone());
    EXPECT_EQ(queued[500]->Result->request().url, "http://127.0.0.1/500");
    // Finishing a request lets number 501 out, which appends to sent during the loop. The index
    // and the size read afresh on each turn take it in, where iterators could be invalidated.
    // Number 7 is finished a second time, and the count must still end at 0.
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i]->Finish({});
    EXPECT_EQ(WebRequestQueue::ActiveCount(), 0u);
    EXPECT_TRUE(queued[501]->IsDone());
    // The sender refers to the local vector above and would outlive it, so it is taken out before
    // the test returns.
    WebRequestQueue::SetSender(nullptr);
}

}  // namespace
}  // namespace Halvorn::AssetDelivery
