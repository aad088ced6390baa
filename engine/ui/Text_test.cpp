/*
 * Checks text layout against real font measurements, using an offscreen renderer attached to the
 * UI for the length of each test. Each test builds a canvas with a label, runs a frame so that
 * layout happens, and then inspects either the draw commands or DrawnLayout. Comparisons of widths
 * and heights with the box allow half a unit for rounding.
 */
#include <gtest/gtest.h>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

// Labels measured with the real font, as the game measures them.
class TextMeasureTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        std::string error;
        renderer = SdlRenderer::CreateOffscreen(400, 400, error);
        ASSERT_NE(renderer, nullptr) << error;
        ui->SetRenderer(renderer.get());
    }
    void TearDown() override {
        // The renderer member is destroyed before the fixture base, so the UI has to let go of it
        // first.
        ui->SetRenderer(nullptr);
        UiFixture::TearDown();
    }
    // A label of a fixed width in a vertical group that sizes heights.
    Text* MakeLabelIn(Canvas* canvas, float width, const std::string& text) {
        auto* column = MakeRect("column", canvas->gameObject(), {0, 0}, {width, 300});
        auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        // With expansion on, the label could be stretched over the column's 300 units instead of
        // getting its preferred height.
        group->SetChildForceExpandHeight(false);
        // The starting height of 10 is less than a line at size 16, so a group that failed to size
        // the label would show up in the height checks.
        auto* label = MakeGraphic<Text>("label", column->gameObject(), {}, {width, 10});
        label->SetText(text);
        label->SetFontSize(16);
        return label;
    }
    // Adds up the lines in the draw command itself, so the expected height comes from what is
    // drawn and not from the layout's own total.
    static float DrawnHeight(const DrawCommand& c) {
        float h = 0;
        for (const TextLine& line : c.lines) h += line.height;
        return h;
    }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(TextMeasureTest, PreferredHeightAtTheLaidOutWidthIsTheDrawnHeight) {
    struct {
        std::string text;
        float width;
        std::size_t lines;
    } cases[] = {
        {"Merge", 150, 1},
        {"Merge three pieces together", 150, 2},
        {"Merge three pieces of the same kind to make a better one", 120, 5},
        {"First line\nsecond", 300, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Canvas* canvas = MakeCanvas();
        Text* label = MakeLabelIn(canvas, c.width, c.text);
        Frame();
        DrawList list;
        BuildUiDrawList(list);
        const DrawCommand* drawn = nullptr;
        for (const DrawCommand& command : list.commands)
            if (command.kind == DrawCommand::Kind::Text)
                drawn = &command;
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->lines.size(), c.lines);
        // The height asked for, the height the group assigned and the height drawn must all agree;
        // a difference would make labels overlap or leave gaps.
        EXPECT_FLOAT_EQ(label->preferredHeight(), DrawnHeight(*drawn));
        EXPECT_FLOAT_EQ(label->rectTransform()->rect().height, DrawnHeight(*drawn));
        for (const TextLine& line : drawn->lines) EXPECT_LE(line.width, c.width + 0.5f);
        // The search above keeps the last text command in the list, so this case's label must be
        // gone before the next one is drawn.
        DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(TextMeasureTest, TruncationEndsTheLastKeptLineWithAnEllipsisWithinTheWidth) {
    Canvas* canvas = MakeCanvas();
    auto* label = MakeGraphic<Text>("label", canvas->gameObject(), {0, 0}, {140, 40});
    label->SetFontSize(16);
    label->overflow = TextOverflow::Truncate;
    label->SetText("Merge three pieces of the same kind to make a better one");
    Frame();
    const TextLayout& layout = label->DrawnLayout();
    EXPECT_TRUE(layout.truncated);
    EXPECT_LE(layout.height, 40.5f) << "only the lines that fit are kept";
    ASSERT_FALSE(layout.lines.empty());
    EXPECT_TRUE(layout.lines.back().segments.back().text.ends_with("..."));
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, 140.5f);

    // Without wrapping there is one line, so the cut comes from the width and not the height.
    // DrawnLayout is called afresh from here on, because layout refers to a cache that the new
    // text rebuilds.
    label->wrap = false;
    label->SetText("A single line far too long for its box");
    Frame();
    ASSERT_EQ(label->DrawnLayout().lines.size(), 1u);
    EXPECT_TRUE(label->DrawnLayout().lines[0].segments.back().text.ends_with("..."));
    EXPECT_LE(label->DrawnLayout().width, 140.5f);

    // Text that fits again must lose both the ellipsis and the truncated flag left by the previous
    // string.
    label->SetText("Fits");
    Frame();
    EXPECT_FALSE(label->DrawnLayout().truncated);
    EXPECT_EQ(label->DrawnLayout().lines[0].segments[0].text, "Fits");
}

TEST_F(TextMeasureTest, ShrinkToFitTakesTheLargestSizeThatFitsAndStopsAtTheMinimum) {
    Canvas* canvas = MakeCanvas();
    auto* label = MakeGraphic<Text>("label", canvas->gameObject(), {0, 0}, {120, 24});
    label->SetFontSize(32);
    label->overflow = TextOverflow::Shrink;
    label->minFontSize = 10;
    label->wrap = false;
    label->SetText("Reward");
    Frame();
    const TextLayout& fitted = label->DrawnLayout();
    EXPECT_TRUE(TextFits(fitted, 120, 24));
    // Being lower than a line at the set size of 32 shows that the text was really shrunk.
    EXPECT_LT(fitted.height, Graphic::MeasureText(TextRun{"Reward", {}, 32, false, false}).y);

    // Even size 10 is too wide here, so MakeLayout returns its first scaled layout without
    // searching.
    label->SetText("A very long reward name that cannot fit at any allowed size");
    Frame();
    const TextLayout& floor = label->DrawnLayout();
    EXPECT_FALSE(TextFits(floor, 120, 24)) << "past the minimum it overflows";
    // With wrapping off there is a single line, so the height of an empty run at size 10 is the
    // expected height.
    EXPECT_FLOAT_EQ(floor.height, Graphic::MeasureText(TextRun{"", {}, 10, false, false}).y)
        << "drawn at the minimum size";
}

}  // namespace
}  // namespace engine
