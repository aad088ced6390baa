#include "foundation/assetpacks/CatalogAssetDelivery.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/bundles/providers/AssetBundleProviders.h"

namespace Halvorn::AssetDelivery {
namespace {

using AssetManagement::AsyncOperationStatus;

std::string MessageOf(const std::exception_ptr& exception) {
    if (!exception)
        return "(none)";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Resets the dependency look-up the tests install.
class CatalogAssetDeliveryTest : public ::testing::Test {
  protected:
    void TearDown() override { CatalogAssetDelivery::SetDependencyResolver(nullptr); }
};

// This platform has no asset-pack delivery and the build ships no "AssetPacks"
// configuration: no bundle is a pack, whatever its name or path.
TEST_F(CatalogAssetDeliveryTest, WithoutAConfigurationNoBundleIsAPack) {
    for (const char* name : {"default", "texts", "pack", "", "AssetPacks"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(CatalogAssetDelivery::IsPack(name));
    }
    EXPECT_TRUE(CatalogAssetDelivery::isInitialized());  // looked up once, also when nothing was found
    EXPECT_EQ(CatalogAssetDelivery::config(), nullptr);

    AssetPackBundleConfig config;
    EXPECT_FALSE(config.IsPack("a"));  // no list at all
    config.packs = std::vector<std::string>{"a", "b"};
    EXPECT_TRUE(config.IsPack("b"));
    EXPECT_FALSE(config.IsPack("c"));
}

// The size query of the content the game measures at start is done at once with 0 bytes, even when
// the content depends on bundles (duplicates, addresses, paths without an extension).
TEST_F(CatalogAssetDeliveryTest, ASizeQueryCompletesAtOnceWithZeroBytes) {
    CatalogAssetDelivery::SetDependencyResolver([](const std::string& key) {
        return std::vector<std::string>{"/data/AssetBundleCache/" + key + ".bundle",
                                        "/data/AssetBundleCache/" + key + ".bundle",
                                        "https://content.example.org/1.4/57/2/balance.bundle", "texts"};
    });
    const struct {
        const char* name;
        std::vector<std::string> keys;
    } cases[] = {{"the content tag", {"default"}}, {"several keys", {"default", "texts"}}, {"no keys", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto size = CatalogAssetDelivery::GetDownloadSizeAsync(c.keys);
        ASSERT_NE(size, nullptr);
        EXPECT_TRUE(size->IsDone());
        EXPECT_FALSE(size->keepWaiting());  // a routine waiting on it goes on at once
        EXPECT_EQ(size->Status(), AsyncOperationStatus::Succeeded);
        EXPECT_EQ(size->Result(), 0);
        EXPECT_EQ(size->OperationException(), nullptr);
    }
}

// A pack cannot be measured here: the operation fails with the game's message, and its size stays 0,
// which fails the pipeline step that waits on it.
TEST_F(CatalogAssetDeliveryTest, APackThatCannotBeMeasuredFailsTheSizeQuery) {
    Operations::DownloadSizeAsyncOperation size({"pack"});
    EXPECT_TRUE(size.IsDone());
    EXPECT_EQ(size.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(size.Result(), 0);
    EXPECT_EQ(MessageOf(size.OperationException()),
              "Failed to retrieve pending assetPack size AssetPackUnavailable");
}

TEST_F(CatalogAssetDeliveryTest, PackNamesAreFileNamesWithoutFolderOrExtension) {
    const struct {
        const char* path;
        const char* stem;
    } cases[] = {
        {"/data/AssetBundleCache/pack.bundle", "pack"},
        {"https://content.example.org/1.4/57/2/texts.bundle", "texts"},
        {"/data/no-extension", "no-extension"},
        {"plain", "plain"},
        {"archive.tar.bundle", "archive.tar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CatalogAssetDelivery::FileStem(c.path), c.stem);
    }
}

TEST_F(CatalogAssetDeliveryTest, TheSwitchSetsTheBlockingProvidersMode) {
    CatalogAssetDelivery::handleSynchronously(true);
    EXPECT_TRUE(ResourceProviders::AssetPackBundleSyncProvider::handleSynchronously);
    CatalogAssetDelivery::handleSynchronously(false);
    EXPECT_FALSE(ResourceProviders::AssetPackBundleSyncProvider::handleSynchronously);
}

}  // namespace
}  // namespace Halvorn::AssetDelivery
