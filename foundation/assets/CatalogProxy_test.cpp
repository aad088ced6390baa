#include "foundation/assets/CatalogProxy.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/DataFolder.h"
#include "foundation/assets/testing/TempBundle.h"

namespace Halvorn::AssetManagement {
namespace {

// A data folder of its own, with an outside folder that must survive.
struct ClearFixture : ::testing::Test {
    testing::TempBundle scratch;  // just a fresh folder
    std::filesystem::path data = scratch.root() / "data";
    std::filesystem::path outside = scratch.root() / "outside";

    void SetUp() override {
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(outside);
        std::ofstream(outside / "keep.txt") << "keep";
        engine::DataFolder::SetPath(data);
    }
    void TearDown() override { engine::DataFolder::SetPath({}); }
};

TEST_F(ClearFixture, CacheFolderPath) {
    EXPECT_EQ(CatalogProxy::kCacheDataFolder(), data.string() + "/" + CatalogProxy::kCacheFolderName + "/");
}

TEST_F(ClearFixture, ClearsOnlyTheCacheInsideTheDataFolder) {
    Content::ContentPackage package;
    CatalogProxy proxy(package);
    proxy.ClearCatalogs();  // never downloaded: nothing happens
    EXPECT_TRUE(std::filesystem::exists(data));

    const auto cache = data / CatalogProxy::kCacheFolderName;
    std::filesystem::create_directories(cache / "sub");
    std::ofstream(cache / "sub" / "catalog.json") << "{}";
    // A link inside the cache to a folder outside: removed, not followed.
    std::filesystem::create_directory_symlink(outside, cache / "link");
    proxy.ClearCatalogs();
    EXPECT_FALSE(std::filesystem::exists(cache));
    EXPECT_TRUE(std::filesystem::exists(outside / "keep.txt"));

    // The cache name itself a link to the outside folder: left alone.
    std::filesystem::create_directory_symlink(outside, cache);
    proxy.ClearCatalogs();
    EXPECT_TRUE(std::filesystem::exists(outside / "keep.txt"));
}

}  // namespace
}  // namespace Halvorn::AssetManagement
