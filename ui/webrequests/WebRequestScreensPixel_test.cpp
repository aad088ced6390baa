// The reload menu during its countdown, drawn in the house style by SDL's
// software renderer and compared with a stored reference
// (OSTREL_UPDATE_REFERENCE=1 writes it anew).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/testing/PixelReference.h"
#include "foundation/assets/content/ContentPackage.h"
#include "ui/templates/ViewStyle.h"
#include "ui/views/testing/FakeLocalization.h"
#include "ui/views/testing/ViewFixture.h"
#include "ui/webrequests/OfflineReloadMenu.h"
#include "ui/webrequests/WebRequestTemplates.h"

namespace {

class WebRequestScreensPixelTest : public ui_testing::ViewFixture {
  protected:
    WebRequestScreensPixelTest() {
        WebRequestTemplates::Register();
        // The locator gets the address of the member below, which is already constructed when this
        // body runs.
        locator.Register(&localization);
        localization.texts = {
            {"UI_OfflineTitle", "The lamps went dark"},
            {"UI_OfflineBody", "The game server cannot be reached. Check your connection and try again."},
            {"UI_TryAgain", "Try again"}};
    }
    ui_testing::FakeLocalization localization;
};

TEST_F(WebRequestScreensPixelTest, TheReloadMenuCountingDownInTheHouseStyle) {
    // The frame pictures come from this content, so it has to be loaded before the template is
    // built. Otherwise the greyed button would fall back to a flat colour and the picture would
    // differ from the reference.
    ASSERT_TRUE(Halvorn::AssetManagement::Content::ContentPackage::Instance().Initialize(
        std::filesystem::path(OSTREL_SOURCE_DIR) / "content/bundle"));
    ASSERT_NE(ViewStyle::FrameSprite(HouseStyle::Frames::Panel), nullptr);
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(405, 720, error);
    ASSERT_NE(renderer, nullptr) << error;
    // The screen size has to agree with the renderer's, since both describe the same 405 by 720
    // window.
    engine::Screen::SetSize(405, 720);
    ui->SetRenderer(renderer.get());

    bool active = false;
    engine::GameObject* object =
        engine::PrefabRegistry::InstantiateInactive(OfflineReloadMenu::TEMPLATE_PATH, nullptr, &active);
    ASSERT_NE(object, nullptr);
    locator.ProvideServices(*object);
    object->SetActive(active);
    auto* menu = object->GetComponent<OfflineReloadMenu>();
    menu->OnTryAgainClick();
    menu->OnTryAgainClick();  // a wait of 4 s
    Frame(2);
    // The wait is 4 and the frames take more than zero but at most one second, so the remainder is
    // cut to 3.
    EXPECT_EQ(menu->waitDurationText->text(), "3");
    engine::testing::ExpectMatchesReference(*renderer, "OfflineReloadMenuCountdown");
    // The renderer is local to this test while `ui` belongs to the fixture, so it is detached
    // before it is destroyed.
    ui->SetRenderer(nullptr);
}

}  // namespace
