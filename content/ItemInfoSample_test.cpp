// Pixel test: the item information overlay with the sample's moving widgets,
// drawn by SDL's software renderer (no display needed) at a fixed frame of a
// manual clock, against engine/render/testdata/ItemInfoSample.png
// (OSTREL_UPDATE_REFERENCE=1 writes it anew; look at it before committing).
#include <gtest/gtest.h>

#include "content/samples/ItemInfoSample.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/PixelReference.h"
#include "engine/ui/testing/UiFixture.h"
#include "foundation/assets/content/ContentPackage.h"
#include "ui/items/ItemViews.h"
#include "ui/paths/UITagPathBase.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/RevealText.h"

namespace {

// Builds the item overlay sample on an offscreen renderer, runs it to a fixed frame and checks its
// texts, family list and widget states before comparing the whole picture with the stored
// reference. The separate checks come first, so a wrong text or state is named on its own and not
// just seen as differing pixels.
class ItemInfoSampleTest : public engine::testing::UiFixture {};

engine::GameObject* Find(ItemView* view, const char* path) {
    return view->gameObject()->Find(path);
}

TEST_F(ItemInfoSampleTest, TheOverlayShowsTheItemItsFamilyAndThePriceWithTheMovingWidgets) {
    ASSERT_TRUE(Halvorn::AssetManagement::Content::ContentPackage::Instance().Initialize(OSTREL_BUNDLE_DIR));
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(405, 720, error);
    ASSERT_NE(renderer, nullptr) << error;
    // Set before the sample is built, and equal to the renderer's size, so that layout and picture
    // agree.
    engine::Screen::SetSize(405, 720);
    ui->SetRenderer(renderer.get());

    ItemInfoSample sample;
    sample.Build();
    ASSERT_NE(sample.overlay, nullptr);
    // The frame count is part of the reference: at another count the text and the coin, which are
    // still moving, would be drawn elsewhere.
    Frame(45);

    ItemView* view = sample.overlay;
    auto text = [view](const char* path) {
        return Find(view, path)->GetComponent<engine::TextGraphic>()->text();
    };
    EXPECT_EQ(text("Panel/Description/Header/Titles/Name"), "ClayBowl");
    EXPECT_EQ(text("Panel/Description/Header/Titles/Level"), "- ClayBowl 3 -");
    EXPECT_EQ(text("Panel/Description/Value"), "Sells for 3");
    EXPECT_EQ(text("Panel/Cost/Amount"), "30");
    EXPECT_NE(Find(view, "Panel/Description/Header/Picture")->GetComponent<engine::Image>()->sprite(),
              nullptr);
    engine::GameObject* family = Find(view, "Panel/Description/Family");
    // Three children are required before the one at index 2 is read.
    ASSERT_EQ(family->childCount(), 3);
    EXPECT_NE(family->GetChild(2)->Find("Selection"), nullptr) << "the mark is on the third member";
    // The bar has come to rest at half, while the text and the coin below must still be under way.
    EXPECT_FLOAT_EQ(sample.progressBar->progress(), 0.5f);
    EXPECT_FALSE(sample.progressBar->isAnimating());
    EXPECT_TRUE(sample.dialogue->isRevealing());
    EXPECT_TRUE(sample.rewardPath->tween()->IsPlaying()) << "the coin is still on its way";

    engine::testing::ExpectMatchesReference(*renderer, "ItemInfoSample");
    // The renderer is local and is destroyed before the fixture's UI, so it is detached first.
    ui->SetRenderer(nullptr);
}

}  // namespace
