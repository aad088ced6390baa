// Pixel tests of canvas scaling and text, drawn by SDL's software renderer
// (no display needed) and compared with stored references in
// engine/render/testdata (see UiPixel_test.cpp for regenerating them).

#include <gtest/gtest.h>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/PixelReference.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

// Each test builds a canvas with the Make helpers and then calls DrawInto, which sets the screen
// size, hands a new target to the UI runtime and runs one frame, so that scaling and layout have
// settled before pixels or rects are read. What is changed after DrawInto is not in its picture.
// Stored references check the whole look, while rects, line counts and lit pixels check single
// facts about it.
class UiTextPixelTest : public testing::UiFixture {
  protected:
    // Draws a frame into a new off-screen target of this size (it stays the
    // renderer, and measures text, until the next one).
    SdlRenderer* DrawInto(int width, int height) {
        std::string error;
        auto renderer = SdlRenderer::CreateOffscreen(width, height, error);
        EXPECT_NE(renderer, nullptr) << error;
        // The failed expectation does not stop the test, so callers must assert on the null they
        // get back.
        if (!renderer)
            return nullptr;
        // The size and the renderer must both be in place before the frame runs, since that frame
        // scales the canvas, measures the text and draws.
        Screen::SetSize(width, height);
        ui->SetRenderer(renderer.get());
        Frame();
        // Moving the owner into the vector leaves the renderer where it is, so the bare pointer
        // given to the runtime stays good.
        renderers_.push_back(std::move(renderer));
        return renderers_.back().get();
    }
    // Holds every target until the test ends, so a pointer returned by an earlier DrawInto can
    // still be read after a later one.
    std::vector<std::unique_ptr<SdlRenderer>> renderers_;
    Text* MakeLabel(GameObject* parent, Vector2 centre, Vector2 size, const std::string& text, int fontSize) {
        auto* label = MakeGraphic<Text>("label", parent, centre, size);
        label->SetText(text);
        label->SetFontSize(fontSize);
        label->color = Color::FromBytes(240, 240, 230);
        return label;
    }

    // A portrait screen laid out for 720 x 1280: a header across the top, a
    // centred panel with a title and a 3 x 3 grid, a button at the bottom.
    Canvas* MakePortraitLayout() {
        Canvas* canvas = MakeCanvas();
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        // Expand takes the smaller of the two scale ratios, so the whole 720 x 1280 layout fits on
        // any screen. At 1280 x 720 the ratios are 1.78 and 0.5625, and 0.5625 is used.
        scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
        GameObject* root = canvas->gameObject();
        auto* background = MakeGraphic("background", root, {0, 0}, {0, 0});
        // Anchors in opposite corners with a zero size make the graphic as large as its parent,
        // whatever the screen.
        background->rectTransform()->SetAnchors({0, 0}, {1, 1});
        background->color = Color::FromBytes(30, 36, 52);
        // The anchors span the top edge, so the width 0 means the full width. A centre 60 below
        // the edge and a height of 120 put the header flush with the top.
        auto* header = MakeGraphic("header", root, {0, -60}, {0, 120});
        header->rectTransform()->SetAnchors({0, 1}, {1, 1});
        header->color = Color::FromBytes(200, 90, 60);
        MakeLabel(header->gameObject(), {0, 0}, {600, 80}, "Ostrel", 56)->alignment =
            TextAnchor::MiddleCenter;
        auto* panel = MakeGraphic("panel", root, {0, 0}, {600, 800});
        panel->color = Color::FromBytes(70, 110, 160);
        MakeLabel(panel->gameObject(), {0, 330}, {560, 80}, "Level 12", 48)->alignment =
            TextAnchor::MiddleCenter;
        // Cell centres are 170 apart and cells 150 wide, which leaves gaps of 20. Row 0 lies at y
        // = 170 - 40 = 130 and row 2 at -210; the shift of 40 makes room for the title. Each cell
        // has its own colour, so a swapped row or column would show.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                MakeGraphic(
                    "cell", panel->gameObject(),
                    {static_cast<float>(column - 1) * 170.0f, static_cast<float>(1 - row) * 170.0f - 40},
                    {150, 150})
                    ->color = Color::FromBytes(static_cast<std::uint8_t>(90 + 50 * column),
                                               static_cast<std::uint8_t>(200 - 40 * row), 120);
        // Anchored to the middle of the bottom edge, the button covers 40 to 160 units above it.
        auto* button = MakeGraphic("button", root, {0, 100}, {400, 120});
        button->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
        button->color = Color::FromBytes(90, 190, 110);
        MakeLabel(button->gameObject(), {0, 0}, {380, 100}, "Play", 52)->alignment = TextAnchor::MiddleCenter;
        return canvas;
    }
};

TEST_F(UiTextPixelTest, PortraitLayoutLooksTheSameAtEveryPortraitSizeAndStaysWholeInLandscape) {
    MakePortraitLayout();
    auto small = DrawInto(405, 720);
    auto large = DrawInto(1080, 1920);
    ASSERT_TRUE(small && large);
    testing::ExpectMatchesReference(*small, "scaled_portrait_405x720");
    const testing::Pixels smallPixels = testing::Capture(*small);
    // 1080 x 1920 is 405 x 720 times 8/3 in both directions, so shrinking it does not distort the
    // picture. Text drawn at one size and then shrunk does not match text drawn small exactly,
    // hence the tolerances below.
    const testing::Pixels largeDown = testing::Downscale(testing::Capture(*large), 405, 720);
    const testing::PixelDifference d = testing::Compare(smallPixels, largeDown);
    EXPECT_LT(d.mean, 3.0) << "the 1080 x 1920 picture, scaled down, is the 405 x 720 one";
    EXPECT_LT(d.farShare, 0.03);

    auto landscape = DrawInto(1280, 720);
    ASSERT_TRUE(landscape);
    testing::ExpectMatchesReference(*landscape, "scaled_landscape_1280x720");
    // Whole: every graphic lies inside the screen; readable: text at least 20 pixels high.
    for (Graphic* g : FindObjectsOfType<Graphic>()) {
        const Rect r = g->ScreenRect(static_cast<const Camera*>(nullptr));
        SCOPED_TRACE(g->name());
        // Half a pixel of slack allows for rounding in the scaled coordinates.
        EXPECT_GE(r.xMin(), -0.5f);
        EXPECT_GE(r.yMin(), -0.5f);
        EXPECT_LE(r.xMax(), 1280.5f);
        EXPECT_LE(r.yMax(), 720.5f);
        if (auto* text = dynamic_cast<Text*>(g)) {
            // The font size is in canvas units, so the scale factor turns it into pixels. The
            // smallest text here is 48 units, and 48 * 0.5625 = 27.
            EXPECT_GE(static_cast<float>(text->fontSize()) * text->canvas()->scaleFactor(), 20.0f);
        }
    }
}

TEST_F(UiTextPixelTest, WrappedLabelInAVerticalGroupPushesTheNextLabelDown) {
    Canvas* canvas = MakeCanvas();
    auto* background = MakeGraphic("background", canvas->gameObject(), {0, 0}, {0, 0});
    background->rectTransform()->SetAnchors({0, 0}, {1, 1});
    background->color = Color::FromBytes(20, 24, 30);
    auto* column = MakeRect("column", canvas->gameObject(), {0, 0}, {120, 200});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Otherwise the spare height of the 200 unit column would be shared out, and the first label
    // would be taller than its lines.
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(4);
    // The height of 10 is too small for the wrapped text on purpose: the group has to replace it
    // with the height the text needs at a width of 120.
    Text* first = MakeLabel(column->gameObject(), {}, {120, 10}, "Merge three pieces to make one", 16);
    Text* second = MakeLabel(column->gameObject(), {}, {120, 10}, "Next label", 16);
    second->color = Color::FromBytes(255, 200, 60);
    auto renderer = DrawInto(200, 220);
    ASSERT_TRUE(renderer);
    const Rect a = first->ScreenRect(static_cast<const Camera*>(nullptr));
    const Rect b = second->ScreenRect(static_cast<const Camera*>(nullptr));
    EXPECT_EQ(first->DrawnLayout().lines.size(), 3u);
    EXPECT_FLOAT_EQ(a.height, first->DrawnLayout().height) << "as tall as the three lines it draws";
    // Screen y grows upwards here, so the lower edge of the first label is its yMin.
    EXPECT_LE(b.yMax(), a.yMin()) << "the second label starts below the first";
    testing::ExpectMatchesReference(*renderer, "wrapped_labels");
}

TEST_F(UiTextPixelTest, TwoFontsInOnePicture) {
    Canvas* canvas = MakeCanvas();
    auto* background = MakeGraphic("background", canvas->gameObject(), {0, 0}, {0, 0});
    background->rectTransform()->SetAnchors({0, 0}, {1, 1});
    background->color = Color::FromBytes(250, 250, 245);
    Text* sans = MakeLabel(canvas->gameObject(), {0, 30}, {280, 50}, "Ostrel Merge", 32);
    sans->SetFont("DejaVu Sans");
    Text* serif = MakeLabel(canvas->gameObject(), {0, -30}, {280, 50}, "Ostrel Merge", 32);
    serif->SetFont("DejaVu Serif");
    serif->bold = true;
    for (Text* t : {sans, serif}) {
        t->color = Color::FromBytes(20, 20, 40);
        t->alignment = TextAnchor::MiddleCenter;
    }
    auto renderer = DrawInto(300, 140);
    ASSERT_TRUE(renderer);
    const testing::Pixels picture = testing::Capture(*renderer);
    // The same words in two faces: the two halves of the picture differ.
    testing::Pixels top, bottom;
    // The picture is 300 x 140 with four values a pixel, stored row by row from the top, so the
    // first 300 * 70 * 4 values are the upper half and the rest the lower.
    top.w = bottom.w = 300;
    top.h = bottom.h = 70;
    top.rgba.assign(picture.rgba.begin(), picture.rgba.begin() + 300 * 70 * 4);
    bottom.rgba.assign(picture.rgba.begin() + 300 * 70 * 4, picture.rgba.end());
    EXPECT_GT(testing::Compare(top, bottom).mean, 2.0);
    testing::ExpectMatchesReference(*renderer, "two_fonts");
}

TEST_F(UiTextPixelTest, TurnedLabelIsDrawnTurned) {
    Canvas* canvas = MakeCanvas();
    auto* background = MakeGraphic("background", canvas->gameObject(), {0, 0}, {0, 0});
    background->rectTransform()->SetAnchors({0, 0}, {1, 1});
    background->color = Color::black();
    Text* label = MakeLabel(canvas->gameObject(), {0, 0}, {160, 40}, "Ostrel Merge", 24);
    label->color = Color::white();
    label->alignment = TextAnchor::MiddleCenter;
    // A quarter turn about z swaps the label's extents on screen: 160 x 40 becomes 40 across and
    // 160 high.
    label->rectTransform()->SetLocalEulerAngles(Vector3(0, 0, 90));
    SdlRenderer* renderer = DrawInto(200, 200);
    ASSERT_TRUE(renderer);
    const testing::Pixels p = testing::Capture(*renderer);
    // The bounds start inside out, so if no pixel is bright x1 stays -1, below x0, and the
    // assertion after the loop fails.
    int x0 = p.w, x1 = -1, y0 = p.h, y1 = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.At(x, y).r > 0.5f) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, x0) << "the text was drawn";
    EXPECT_LT(x1 - x0, 40) << "narrow across";
    EXPECT_GT(y1 - y0, 100) << "long upwards";
    // The turned label is 40 wide around the centre of a 200 pixel picture, so its text must lie
    // between 100 - 20 and 100 + 20.
    EXPECT_GE(x0, 80);
    EXPECT_LE(x1, 120);
}

}  // namespace
}  // namespace engine
