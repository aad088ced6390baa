// Pixel test: one item of each family, loaded from the built-in bundle the
// way the game loads sprites, drawn into a board slot by SDL's software
// renderer (no display needed), matches the same item's vector source
// rasterized straight at slot size (drawn by the build into art/slot/).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "content/testing/Pixels.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "foundation/assets/content/ContentPackage.h"

namespace {

namespace fs = std::filesystem;
using namespace Halvorn::AssetManagement;

constexpr int kSlot = OSTREL_SLOT_SIZE;
constexpr int kInset = OSTREL_SLOT_INSET;

engine::Color SlotColour() {
    constexpr unsigned rgb = OSTREL_SLOT_BACKGROUND;
    return engine::Color::FromBytes((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The item's sprite drawn into a slot; the path of the picture written.
fs::path DrawInSlot(engine::SdlRenderer& renderer, Content::ContentPackage& package,
                    const std::string& address) {
    const auto handle =
        package.LoadAssetAsync("Assets/AssetBundles/" + address, AssetType::Of<engine::Sprite>());
    auto* sprite = dynamic_cast<engine::Sprite*>(handle.WaitForCompletion());
    if (!sprite)
        return {};
    engine::DrawList list;
    list.clearColor = SlotColour();
    engine::DrawCommand quad;
    quad.rect = engine::Rect(kInset, kInset, kSlot - 2 * kInset, kSlot - 2 * kInset);
    quad.color = engine::Color::white();
    quad.sprite = std::shared_ptr<const engine::Sprite>(std::shared_ptr<const engine::Sprite>(), sprite);
    list.commands.push_back(quad);
    renderer.Render(list);
    const fs::path shot = fs::temp_directory_path() /
                          ("ostrel_slot_" + std::to_string(::getpid()) + "_" + sprite->name() + ".png");
    std::string error;
    EXPECT_TRUE(renderer.SavePng(shot.string(), error)) << error;
    handle.Release();
    return shot;
}

TEST(SlotPicture, OneItemOfEachFamilyMatchesItsReferenceAtSlotSize) {
    engine::Log::SetConsoleEnabled(false);
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(kSlot, kSlot, error);
    ASSERT_NE(renderer, nullptr) << error;
    Content::ContentPackage package;
    ASSERT_TRUE(package.Initialize(OSTREL_BUNDLE_DIR));
    const fs::path references = fs::path(OSTREL_ART_DIR) / "slot";
    const std::string families[] = {
        "Items/ReedBasket",   "Items/WaterJug",      "Items/Candle",       "Items/StormLantern",
        "Items/OilFlask",     "Items/CoinPurse",     "Items/LogbookPage",  "Items/FireflyJar",
        "Producers/ReedBed2", "Producers/ClayBank1", "Producers/Beehive2",
    };
    std::vector<content_testing::Pixels> drawn;
    for (const std::string& item : families) {
        SCOPED_TRACE(item);
        const fs::path shot = DrawInSlot(*renderer, package, "Sprites/" + item);
        ASSERT_FALSE(shot.empty());
        drawn.push_back(content_testing::LoadPixels(shot));
        fs::remove(shot);
        const auto want =
            content_testing::LoadPixels(references / (fs::path(item).filename().string() + ".png"));
        ASSERT_EQ(want.width, kSlot) << "missing reference in " << references;
        const auto d = content_testing::Compare(drawn.back(), want, 8);
        // The game scales a 128 px picture down without filtering; the
        // reference is drawn at slot size: edges differ, shapes and colours do not.
        EXPECT_LT(d.mean, 4.0);
        EXPECT_LT(d.worstBlock, 32.0);
    }
    // The tolerance still tells items apart: each family's item is far from the next one's reference.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const std::string& other = families[(i + 1) % drawn.size()];
        SCOPED_TRACE(families[i] + " against " + other);
        const auto want =
            content_testing::LoadPixels(references / (fs::path(other).filename().string() + ".png"));
        const auto d = content_testing::Compare(drawn[i], want, 8);
        EXPECT_GT(d.mean, 12.0);
        EXPECT_GT(d.worstBlock, 64.0);
    }
}

}  // namespace
