// Pixel tests of the image drawing paths (rotation, slicing, radial fills),
// drawn by SDL's software renderer and compared with stored references in
// engine/render/testdata (see UiPixel_test.cpp for regenerating them).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/testing/PixelReference.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

constexpr Color kBackground{0, 0, 0, 1};

// Draws into an offscreen 240 by 160 renderer with the screen set to the same size, so the tests
// work out pixels from canvas positions by adding the centre, (120, 80).
class UiImagePixelTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        std::string error;
        renderer = SdlRenderer::CreateOffscreen(240, 160, error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to draw
        // with a null renderer.
        ASSERT_NE(renderer, nullptr) << error;
        Screen::SetSize(240, 160);
        ui->SetRenderer(renderer.get());
        canvas = MakeCanvas();
        auto* background = MakeGraphic("background", canvas->gameObject(), {0, 0}, {0, 0});
        background->rectTransform()->SetAnchors({0, 0}, {1, 1});
        background->color = kBackground;
    }
    void TearDown() override {
        // The UI was handed a plain pointer to a renderer the fixture owns, so it has to let go
        // before the fixture's members are destroyed.
        ui->SetRenderer(nullptr);
        UiFixture::TearDown();
    }
    testing::Pixels Draw() {
        Frame();
        return testing::Capture(*renderer);
    }
    // Whether the pixel at (x, y) from the screen's bottom-left is near a colour.
    static bool Near(const testing::Pixels& p, int x, int y, Color want) {
        // Captured rows run from the top down, so y 0 at the bottom is read from row 159 of 160.
        const Color c = p.At(x, p.h - 1 - y);
        // Each channel may be off by just under 0.05, about 12 steps of 255; alpha is not
        // compared.
        return std::abs(c.r - want.r) < 0.05f && std::abs(c.g - want.g) < 0.05f &&
               std::abs(c.b - want.b) < 0.05f;
    }
    std::unique_ptr<SdlRenderer> renderer;
    Canvas* canvas = nullptr;
};

TEST_F(UiImagePixelTest, ImageTurnedFortyFiveDegreesIsDrawnTurnedNotAsItsBoundingBox) {
    const Color red(1, 0.2f, 0.2f, 1);
    auto* image = MakeGraphic("turned", canvas->gameObject(), {0, 0}, {100, 50});
    image->color = red;
    image->rectTransform()->SetLocalEulerAngles(Vector3(0, 0, 45));
    const testing::Pixels p = Draw();
    // Centre (120, 80). Along the long axis the image reaches 50 units, across it 25.
    const float d = 1 / std::sqrt(2.0f);
    // Turns a point given along the image's own axes by 45 degrees, where sine and cosine both
    // equal d: 45 along lands at 120 + 31.8 and 80 + 31.8, which is pixel (151, 111).
    auto at = [&](float along, float across) {
        return Near(p, static_cast<int>(120 + (along - across) * d),
                    static_cast<int>(80 + (along + across) * d), red);
    };
    EXPECT_TRUE(at(0, 0));
    EXPECT_TRUE(at(45, 0));
    EXPECT_TRUE(at(-45, 0));
    EXPECT_TRUE(at(0, 20));
    // 32 lies past the half height of 25, yet only 22.6 pixels from the centre on each axis, well
    // inside the bounding box, which reaches 53 each way.
    EXPECT_FALSE(at(0, 32)) << "narrow across its turned short side";
    EXPECT_FALSE(Near(p, 120 + 30, 80 - 30, red)) << "a corner of the bounding box stays empty";
    EXPECT_FALSE(Near(p, 120 - 30, 80 + 30, red));
    testing::ExpectMatchesReference(*renderer, "rotated_image");
}

TEST_F(UiImagePixelTest, SlicedPanelKeepsCrispCornersAtEverySize) {
    const Color frame(1, 0.85f, 0.2f, 1);
    const Color middle(0.2f, 0.4f, 0.9f, 1);
    const auto picture = testing::WriteFramed(24, 6, frame, middle);
    const auto sprite = std::make_shared<Sprite>("frame", picture.string(), Vector2(24, 24), Rect(),
                                                 SpriteBorder{6, 6, 6, 6});
    // The panels stay apart so that no probe hits a neighbour: they cover x 20 to 59, 75 to 144
    // and 150 to 239, the last one ending at the screen's edge.
    struct {
        Vector2 centre, size;
    } panels[] = {{{-80, 0}, {40, 40}}, {{-10, 0}, {70, 110}}, {{75, 0}, {90, 60}}};
    for (const auto& panel : panels) {
        auto* image = MakeGraphic("panel", canvas->gameObject(), panel.centre, panel.size);
        image->SetSprite(sprite);
        image->type = Image::Type::Sliced;
    }
    const testing::Pixels p = Draw();
    // The sprite was made from the file's path, so the file stays in place until the frame has
    // been drawn.
    std::filesystem::remove(picture);
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.size.x);
        const int x0 = static_cast<int>(120 + panel.centre.x - panel.size.x / 2);
        const int y0 = static_cast<int>(80 + panel.centre.y - panel.size.y / 2);
        const int x1 = x0 + static_cast<int>(panel.size.x) - 1;
        const int y1 = y0 + static_cast<int>(panel.size.y) - 1;
        // The frame is six pixels wide at every size, the middle fills the rest.
        for (const int inset : {0, 5}) {
            EXPECT_TRUE(Near(p, x0 + inset, y0 + inset, frame));
            EXPECT_TRUE(Near(p, x1 - inset, y1 - inset, frame));
            EXPECT_TRUE(Near(p, x0 + inset, (y0 + y1) / 2, frame));
        }
        // The seventh pixel already belongs to the middle. Stretching the whole 24 pixel picture
        // to a width of 90 would widen its frame to 6 * 90 / 24 = 22.5 pixels and fail here.
        EXPECT_TRUE(Near(p, x0 + 6, y0 + 6, middle));
        EXPECT_TRUE(Near(p, x1 - 6, y1 - 6, middle));
        EXPECT_TRUE(Near(p, (x0 + x1) / 2, (y0 + y1) / 2, middle));
    }
    testing::ExpectMatchesReference(*renderer, "sliced_panels");
}

TEST_F(UiImagePixelTest, RadialFillShowsItsShareOfTheTurn) {
    const Color ring(0.3f, 0.9f, 0.4f, 1);
    const float amounts[] = {0.25f, 0.5f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        auto* image =
            MakeGraphic("timer", canvas->gameObject(), {static_cast<float>(i - 1) * 75, 0}, {60, 60});
        image->color = ring;
        image->type = Image::Type::Filled;
        image->fillMethod = Image::FillMethod::Radial360;
        image->fillOrigin = 2;  // from the top, clockwise
        image->SetFillAmount(amounts[i]);
    }
    const testing::Pixels p = Draw();
    // Points at 20 units from each centre, by the clock (0 at the top, clockwise).
    auto filled = [&](int image, float clock) {
        // Converts clockwise turns from the top into the usual anticlockwise angle from the right:
        // clock 0.25 gives 90 - 90 = 0 degrees, straight right. The distance of 20 stays inside
        // the 60 by 60 square, which reaches 30 from its centre.
        const float angle = (90 - clock * 360) * 3.14159265f / 180;
        return Near(p, static_cast<int>(120 + static_cast<float>(image - 1) * 75 + 20 * std::cos(angle)),
                    static_cast<int>(80 + 20 * std::sin(angle)), ring);
    };
    // The probes sit on both sides of each fill's end, such as 0.2 and 0.3 around 0.25. The one at
    // 0.9 on the first image would be filled if the turn ran anticlockwise.
    struct {
        int image;
        float clock;
        bool filled;
    } cases[] = {{0, 0.1f, true},  {0, 0.2f, true},  {0, 0.3f, false},  {0, 0.9f, false}, {1, 0.4f, true},
                 {1, 0.6f, false}, {2, 0.85f, true}, {2, 0.95f, false}, {2, 0.5f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.image) + " at " + ::testing::PrintToString(c.clock));
        EXPECT_EQ(filled(c.image, c.clock), c.filled);
    }
    testing::ExpectMatchesReference(*renderer, "radial_fills");
}

}  // namespace
}  // namespace engine
