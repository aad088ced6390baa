/*
 * Checks the count label's three types and the format label's output. Count labels share an object
 * with their text, so hiding the label hides the text too; format labels are watched through a
 * listener on their event.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/testing/UiFixture.h"
#include "foundation/util/Exceptions.h"
#include "ui/labels/CountLabel.h"
#include "ui/labels/FormatLabel.h"

namespace {

class LabelsTest : public engine::testing::UiFixture {
  protected:
    CountLabel* MakeCountLabel(CountLabelType type, ComparisonType comparison, int value) {
        auto* text = MakeGraphic<engine::Text>("Count", canvas->gameObject(), {0, 0}, {100, 30});
        auto* count = text->gameObject()->AddComponent<CountLabel>();
        count->label = text;
        count->type = type;
        count->comparisonType = comparison;
        count->comparisonValue = value;
        return count;
    }
    engine::Canvas* canvas = MakeCanvas();
};

TEST_F(LabelsTest, CountLabelHidesItselfWhileTheTestHolds) {
    CountLabel* label = MakeCountLabel(CountLabelType::Hide, ComparisonType::GreaterThanOrEqualTo, 2);
    // The step from 2 back to 1 proves that the object is switched on again and does not stay
    // hidden after the first match.
    struct {
        int count;
        bool active;
    } cases[] = {{0, true}, {1, true}, {2, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        label->SetCount(c.count);
        EXPECT_EQ(label->gameObject()->activeSelf(), c.active);
        // The text is written while hidden as well: at 2 the object is inactive and the label
        // reads "2".
        EXPECT_EQ(label->label->text(), std::to_string(c.count));
        EXPECT_EQ(label->count(), c.count);
    }
}

TEST_F(LabelsTest, CountLabelShowsTheCustomTextWhileTheTestHolds) {
    CountLabel* label = MakeCountLabel(CountLabelType::CustomValue, ComparisonType::EqualTo, 0);
    label->customValue = "None ({0})";
    struct {
        int count;
        const char* text;
    } cases[] = {{0, "None (0)"}, {5, "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        label->SetCount(c.count);
        EXPECT_EQ(label->label->text(), c.text);
        EXPECT_TRUE(label->gameObject()->activeSelf());
    }
    // The comparison holds for 0 here too, but the type None ignores it and keeps the plain
    // number.
    CountLabel* plain = MakeCountLabel(CountLabelType::None, ComparisonType::EqualTo, 0);
    plain->SetCount(0);
    EXPECT_EQ(plain->label->text(), "0");
}

TEST_F(LabelsTest, FormatLabelHandsOnTheFormattedText) {
    auto* format = canvas->gameObject()->AddComponent<FormatLabel>();
    std::vector<std::string> out;
    // The listener holds out by reference, so the results line up in the order of the three calls.
    format->formattedEvent.Add([&out](const std::string& s) { out.push_back(s); });
    // F1 rounds 0.456 to one decimal, giving "0.5"; D2 further down pads 4 to "04".
    format->formatString = "{0:F1}";
    format->FormatFloat(0.456f);
    format->formatString = "{0} of {1}";
    format->Format(std::vector<FormatArg>{3, 7});
    format->formatString = "x{0:D2}";
    format->Format(FormatArg(4));
    EXPECT_EQ(out, (std::vector<std::string>{"0.5", "3 of 7", "x04"}));
}

TEST_F(LabelsTest, FormatLabelRaisesTheFormatErrorForAMissingArgument) {
    auto* format = canvas->gameObject()->AddComponent<FormatLabel>();
    int raised = 0;
    format->formattedEvent.Add([&raised](const std::string&) { ++raised; });
    format->formatString = "{0} and {1}";
    EXPECT_THROW(format->Format(FormatArg(1)), Halvorn::FormatException);
    // The format throws before OnFormatted is entered, so no listener is called.
    EXPECT_EQ(raised, 0);
}

}  // namespace
