// Pixel test: a small fixed UI tree drawn by SDL's software renderer (no
// display needed) is compared with engine/render/testdata/ui_reference.png.
// Scaling, text, images and widgets have their own references (Ui*Pixel_test.cpp).
// To regenerate the references after an intended change of drawing, run
//   OSTREL_UPDATE_REFERENCE=1 ./engine/engine_tests --gtest_filter='*Pixel*:UiWidgetDraw*'
// and look at the new pictures before committing them.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/PixelReference.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

using testing::WriteQuarters;

class UiPixelTest : public testing::UiFixture {};

TEST_F(UiPixelTest, SmallUiTreeMatchesTheReferenceImage) {
    std::string error;
    auto renderer = SdlRenderer::CreateOffscreen(160, 120, error);
    ASSERT_NE(renderer, nullptr) << error;
    Screen::SetSize(160, 120);
    ui->SetRenderer(renderer.get());
    const auto picture = WriteQuarters();

    Canvas* canvas = MakeCanvas();
    auto* background = MakeGraphic("background", canvas->gameObject(), {0, 0}, {0, 0});
    background->rectTransform()->SetAnchors({0, 0}, {1, 1});
    background->color = Color::FromBytes(40, 44, 60);
    auto* image = MakeGraphic("picture", canvas->gameObject(), {-50, 20}, {48, 48});
    image->SetSprite(std::make_shared<Sprite>("quarters", picture.string(), Vector2(16, 16)));
    auto* bar = MakeGraphic("bar", canvas->gameObject(), {20, 20}, {60, 16});
    bar->color = Color::FromBytes(90, 200, 120);
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.5f);
    // A half-transparent panel over a red square.
    MakeGraphic("red", canvas->gameObject(), {55, 20}, {30, 30})->color = Color(1, 0, 0, 1);
    auto* panel = MakeGraphic("panel", canvas->gameObject(), {55, 20}, {40, 20});
    panel->color = Color(1, 1, 1, 1);
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // A mask cutting a wide yellow bar down to its own rectangle.
    auto* window = MakeRect("window", canvas->gameObject(), {-50, -25}, {40, 12});
    window->gameObject()->AddComponent<RectMask2D>();
    MakeGraphic("yellow", window->gameObject(), {0, 0}, {120, 40})->color = Color(1, 0.9f, 0.1f, 1);
    auto* label = MakeGraphic<RichTextLabel>("label", canvas->gameObject(), {25, -30}, {100, 30});
    label->SetFontSize(16);
    label->alignment = TextAnchor::MiddleCenter;
    label->SetText("Ost<color=#FF8040>rel</color>");

    Frame();
    std::filesystem::remove(picture);
    testing::ExpectMatchesReference(*renderer, "ui_reference");
    ui->SetRenderer(nullptr);
}

}  // namespace
}  // namespace engine
