/*
 * Checks the width arithmetic and event order of the progress bar, and when a text reveal starts,
 * ends and reports completion. The bar fixture writes both of its events into one journal, so
 * their order can be compared, while the reveal fixture only counts starts and completions. Tweens
 * and routines move on through explicit Frame calls, which lets a test stop in the middle of one.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/testing/UiFixture.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/RevealText.h"

namespace {

using engine::RectTransform;

class ProgressBarTest : public engine::testing::UiFixture {
  protected:
    ProgressBarTest() {
        RectTransform* container = MakeRect("Bar", canvas->gameObject(), {0, 0}, {200, 20});
        RectTransform* fill = MakeRect("Fill", container->gameObject(), {0, 0}, {0, 20});
        // Both anchors lie on the left edge, so the horizontal size delta is the width itself, and
        // the left pivot makes the fill grow to the right.
        fill->SetAnchors({0, 0}, {0, 1});
        fill->SetPivot({0, 0.5f});
        fill->SetSizeDelta({0, 0});
        bar = container->gameObject()->AddComponent<ProgressBar>();
        bar->fillContainer = container;
        bar->fillRect = fill;
        // Four characters are kept, so 0.5 is logged as "update 0.50".
        bar->updateEvent.Add(
            [this](float p) { journal.push_back("update " + std::to_string(p).substr(0, 4)); });
        bar->completedEvent.Add([this] { journal.push_back("completed"); });
    }
    float FillWidth() const { return bar->fillRect->rect().width; }

    engine::Canvas* canvas = MakeCanvas();
    ProgressBar* bar = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ProgressBarTest, SetProgressClampsAndFillsTheContainer) {
    // With a container 200 wide, 1.5 clamps to 1 and fills it, -1 clamps to 0, and 0.25 gives 50.
    struct {
        float in;
        float stored;
        float width;
    } cases[] = {{1.5f, 1, 200}, {-1, 0, 0}, {0.25f, 0.25f, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        bar->SetProgress(c.in);
        EXPECT_FLOAT_EQ(bar->progress(), c.stored);
        EXPECT_FLOAT_EQ(FillWidth(), c.width);
    }
    EXPECT_EQ(journal.size(), 3u) << "each redraw raises updateEvent";
}

TEST_F(ProgressBarTest, AZeroDurationSetsTheFillAtOnceThenCompletes) {
    bar->SetProgressAsync(0.5f, 0);
    EXPECT_FLOAT_EQ(FillWidth(), 100);
    EXPECT_EQ(journal, (std::vector<std::string>{"update 0.50", "completed"}));
}

TEST_F(ProgressBarTest, ATweenMovesTheFillAndRaisesTheTargetProgressAfterEachStep) {
    bar->SetProgressAsync(0.5f, 0.5f);
    EXPECT_TRUE(bar->isAnimating());
    // Ten frames must leave the fill between its two ends; thirty more must be enough to finish.
    Frame(10);
    EXPECT_GT(FillWidth(), 0);
    EXPECT_LT(FillWidth(), 100);
    Frame(30);
    EXPECT_FLOAT_EQ(FillWidth(), 100);
    EXPECT_FALSE(bar->isAnimating());
    // The number of tween steps is left open, so only the first and last entries are compared.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal.front(), "update 0.50");
    EXPECT_EQ(journal.back(), "completed");
}

TEST_F(ProgressBarTest, DisablingMidTweenLeavesTheFillAtTheEndWidth) {
    bar->SetProgressAsync(0.75f, 1);
    Frame(5);
    // Disabling completes the tween instead of dropping it, so the fill lands on 200 * 0.75 = 150.
    bar->SetEnabled(false);
    EXPECT_FLOAT_EQ(FillWidth(), 150);
    EXPECT_FALSE(bar->isAnimating());
}

class RevealTextTest : public engine::testing::UiFixture {
  protected:
    RevealTextTest() {
        label = MakeGraphic<engine::RichTextLabel>("Line", canvas->gameObject(), {0, 0}, {300, 40});
        reveal = label->gameObject()->AddComponent<RevealText>();
        // A flat curve at 1 adds one unit per frame, so a text's length is roughly its number of
        // frames.
        reveal->textSpeedCurve = engine::AnimationCurve({{0, 1}, {1, 1}});
        reveal->startReveal.Add([this] { ++starts; });
        reveal->completeReveal.Add([this] { ++completes; });
    }
    engine::Canvas* canvas = MakeCanvas();
    engine::RichTextLabel* label = nullptr;
    RevealText* reveal = nullptr;
    int starts = 0;
    int completes = 0;
};

TEST_F(RevealTextTest, MarkupCountsInTheRawLength) {
    reveal->SetText("<b>Hi</b>");  // 9 units, two of them visible
    EXPECT_EQ(starts, 1);
    // Two frames are enough for two visible letters but far from 9 units; ten more pass the end.
    Frame(2);
    EXPECT_TRUE(reveal->isRevealing()) << "both letters show, but the raw length is not reached";
    Frame(10);
    EXPECT_FALSE(reveal->isRevealing());
    EXPECT_EQ(completes, 1);
}

TEST_F(RevealTextTest, StopRevealShowsEverythingAndCompletesOnce) {
    reveal->SetText("A longer line of dialogue");
    Frame(3);
    // The line has 25 characters, so after three frames a reveal is still running and there is
    // something to stop.
    reveal->StopReveal(true);
    EXPECT_FALSE(reveal->isRevealing());
    EXPECT_EQ(completes, 1);
    // No routine is held now, so this returns early; 40 further frames show that the stopped
    // routine does not resume.
    reveal->StopReveal(true);
    Frame(40);
    EXPECT_EQ(completes, 1);
}

TEST_F(RevealTextTest, AFinishedRevealIsNotReportedCompleteAgain) {
    reveal->SetText("Short");
    Frame(10);
    EXPECT_EQ(completes, 1);
    // SetText first stops any running reveal, but this one ended by itself and cleared its handle.
    reveal->SetText("Next");
    EXPECT_EQ(completes, 1) << "the finished line does not complete a second time";
    // This stops the reveal of "Next", which has only just started, and so adds the second
    // completion.
    reveal->StopReveal(true);
    EXPECT_EQ(completes, 2);
}

TEST_F(RevealTextTest, WithoutAnimationTheTextShowsAtOnce) {
    reveal->SetTextWithoutAnimation("Done");
    EXPECT_EQ(label->text(), "Done");
    EXPECT_FALSE(reveal->isRevealing());
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(completes, 1);
}

}  // namespace
