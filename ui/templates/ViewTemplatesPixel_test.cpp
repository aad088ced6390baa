// A window's picture of the quit confirmation over a screen, drawn in the
// house style by SDL's software renderer and compared with a stored
// reference (OSTREL_UPDATE_REFERENCE=1 writes it anew).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/testing/PixelReference.h"
#include "foundation/assets/content/ContentPackage.h"
#include "ui/messages/ConfirmationView.h"
#include "ui/templates/BuiltInViewTemplates.h"
#include "ui/templates/ViewStyle.h"
#include "ui/views/testing/FakeLocalization.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

using HouseStyle::TextRole;

// A home screen as a template would build it: the backdrop, a title and a
// column of house buttons.
std::unique_ptr<engine::GameObject> HomeScreen() {
    auto root = ViewStyle::ViewRoot("Home");
    root->AddComponent<View>()->viewType = ViewType::Screen;
    engine::UiNode ui(root.get());
    ui.Stretch();
    ui.Panel("Backdrop", HouseStyle::Palette::Backdrop).Stretch();
    ViewStyle::Label(ui, "Title", "Mirewick", TextRole::Title).AnchorAt({0.5f, 0.9f}).Size(640, 90);
    engine::UiNode menu = ui.Column("Menu", ViewStyle::kSpacing).AnchorAt({0.5f, 0.3f}).Size(360, 330);
    for (const char* name : {"Play", "Tasks", "Town"}) ViewStyle::Button(menu, name, name);
    return root;
}

class ViewTemplatesPixelTest : public ui_testing::ViewFixture {
  protected:
    ViewTemplatesPixelTest() {
        BuiltInViewTemplates::Register();
        engine::PrefabRegistry::Register("Test/Home", HomeScreen);
        locator.Register(&localization);
        localization.texts = {{"UI_QuitTitle", "Leave Mirewick?"},
                              {"UI_QuitBody", "The lamps will wait for you."},
                              {"UI_Yes", "Yes"},
                              {"UI_No", "No"}};
    }
    ~ViewTemplatesPixelTest() override { engine::PrefabRegistry::Unregister("Test/Home"); }
    ui_testing::FakeLocalization localization;
};

TEST_F(ViewTemplatesPixelTest, AConfirmationOverAScreenInTheHouseStyle) {
    // The frames of the panels and buttons come from the built-in content.
    ASSERT_TRUE(Halvorn::AssetManagement::Content::ContentPackage::Instance().Initialize(
        std::filesystem::path(OSTREL_SOURCE_DIR) / "content/bundle"));
    ASSERT_NE(ViewStyle::FrameSprite(HouseStyle::Frames::Panel), nullptr);

    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(405, 720, error);
    ASSERT_NE(renderer, nullptr) << error;
    engine::Screen::SetSize(405, 720);
    ui->SetRenderer(renderer.get());

    viewManager.Show<View>(ViewManager::TemplateReference("Test/Home"));
    auto* quit = viewManager.Show<ConfirmationView>(
        ViewManager::TemplateReference(BuiltInViewTemplates::kQuitConfirmationOverlay));
    Frame(2);
    ASSERT_TRUE(quit->gameObject()->activeInHierarchy());
    engine::testing::ExpectMatchesReference(*renderer, "ConfirmationOverScreen");
    ui->SetRenderer(nullptr);
}

}  // namespace
