// Pieces of the main menu's templates laid out with the content's own fonts.
#include "meta/templates/MetaViewTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/LayoutCheck.h"
#include "engine/ui/testing/UiFixture.h"

namespace {

// The constructor registers the meta templates before each test body runs, so Instantiate can find
// them by name.
class MetaTemplateLayout : public engine::testing::UiFixture {
  protected:
    MetaTemplateLayout() { MetaViewTemplates::Register(); }
    // Fonts are read from the source tree, so the measured widths are those of the shipped
    // content's fonts.
    engine::testing::ContentFontMeasurer fonts{std::filesystem::path(OSTREL_SOURCE_DIR) /
                                               "content/bundle/Fonts"};
};

TEST_F(MetaTemplateLayout, ALongAreaNameStaysWholeOnItsButton) {
    // Widths from any other measurer would prove nothing about these fonts, so the test is skipped
    // instead of passing or failing.
    if (!fonts.real())
        GTEST_SKIP() << "no software renderer to measure the content's fonts";
    engine::Canvas* canvas = MakeCanvas();
    for (const std::string name : {"The Ferry Landing", "The Warden's Boathouse", "Glowworm Bridge"}) {
        SCOPED_TRACE(name);
        engine::GameObject* display = engine::PrefabRegistry::Instantiate(MetaViewTemplates::kAreaItemDisplay,
                                                                          canvas->gameObject(), false);
        ASSERT_NE(display, nullptr);
        // As the preview's row lays it out.
        dynamic_cast<engine::RectTransform*>(display->transform())->SetSizeDelta({170, 70});
        // The label is set before the frames run, so the layout sees the final text and size
        // together.
        display->Find("Button")->Find("Label")->GetComponent<engine::TextGraphic>()->SetText(name);
        Frame(2);
        // Comparing with an empty list makes a failure print the texts that overflow.
        EXPECT_EQ(engine::testing::TextsThatDoNotFit(*display), std::vector<std::string>{});
    }
}

}  // namespace
