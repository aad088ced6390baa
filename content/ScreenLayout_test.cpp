// The first screens of a new player laid out at a portrait and a landscape window size, measured
// with the content's own fonts: the bars' buttons and counters side by side without overlapping
// or leaving the bar, and every label's text whole in its box (no word broken across lines).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/testing/GameRunFixture.h"
#include "engine/device/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/LayoutCheck.h"
#include "shell/main/AppLauncher.h"
#include "ui/views/View.h"

namespace {

using engine::testing::CrowdedChildren;
using engine::testing::TextsThatDoNotFit;
using Findings = std::vector<std::string>;

// One value is one run of the whole suite; the numbers go to Screen::SetSize as they are.
struct WindowSize {
    int width;
    int height;
};

// Each test starts with the app launched, the first scene loaded and the home screen's Play button
// present, so it can look up tags at once. The LayoutCheck helpers return a list of findings, and
// comparing it with an empty list prints what is wrong when a check fails.
class ScreenLayoutTest : public GameRunFixture, public ::testing::WithParamInterface<WindowSize> {
  protected:
    ScreenLayoutTest() : GameRunFixture(OSTREL_BUNDLE_DIR) {}
    void SetUp() override {
        GameRunFixture::SetUp();
        // Set before the app is launched, so the screens are laid out at the tested size from the
        // start.
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        ASSERT_TRUE(fonts.real()) << "the content's fonts measure the text";
        AppLauncher::OnApplicationLoaded();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
        ASSERT_TRUE(RunUntil([this] { return Tag("Home.PlayButton") != nullptr; }));
        // The tag's presence shows only that the button exists; these frames let the layout settle
        // before any rect is read.
        for (int i = 0; i < 30; ++i) Frame();
    }
    void TearDown() override {
        GameRunFixture::TearDown();
        // The size is held statically, so without this the last window size would carry over to
        // the next test in the process.
        engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
    }
    // Null while no such tag is found, which lets RunUntil poll it for a screen that is still
    // coming in.
    engine::GameObject* Tagged(const std::string& name) {
        Halvorn::UI::UITag* tag = Tag(name);
        return tag ? tag->gameObject() : nullptr;
    }
    // Aims at the centre of the object's rect on screen, so the same call works at both window
    // sizes. A missing tag ends only this helper, not the calling test; callers therefore check
    // next for the screen they expect.
    void PressTag(const std::string& name) {
        engine::GameObject* target = Tagged(name);
        ASSERT_NE(target, nullptr) << name;
        const engine::Vector2 at = engine::testing::ScreenRectOf(*target).center();
        // The pointer rests on the target for one frame before the button goes down.
        engine::Input::SetMousePosition(at);
        Frame();
        Press(at);
        for (int i = 0; i < 30; ++i) Frame();
    }
    // The shown scene root of that name.
    static engine::GameObject* ShownRoot(const std::string& name) {
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                if (root->activeInHierarchy() && root->name() == name)
                    return root;
        return nullptr;
    }
    // The first object of that name under `root`, depth first, shown or not.
    static engine::GameObject* Descendant(engine::GameObject* root, const std::string& name) {
        // A child is compared before its subtree, and that subtree before the next sibling: a
        // match deep under child 0 wins over child 1 itself. The name of `root` is not compared.
        for (int i = 0; i < root->transform()->childCount(); ++i) {
            engine::GameObject* child = root->transform()->GetChild(i)->gameObject();
            if (child->name() == name)
                return child;
            if (engine::GameObject* found = Descendant(child, name))
                return found;
        }
        return nullptr;
    }

    // Built with the fixture, so it exists before SetUp launches the app and outlives TearDown.
    engine::testing::ContentFontMeasurer fonts{std::filesystem::path(OSTREL_BUNDLE_DIR) / "Fonts"};
};

TEST_P(ScreenLayoutTest, TheHomeScreensBarsHoldTheirButtonsWhole) {
    // The bar is reached as the parent of one of its buttons, so the checks cover that button's
    // siblings too.
    engine::GameObject* bottom = Tagged("Home.TasksButton")->parent();
    EXPECT_EQ(CrowdedChildren(*bottom), Findings{});
    EXPECT_EQ(TextsThatDoNotFit(*bottom), Findings{});
    engine::GameObject* top = Tagged("Hud.LevelButton");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(TextsThatDoNotFit(*top->parent()), Findings{});
}

TEST_P(ScreenLayoutTest, TheHomeScreensQuitButtonLeavesTheAreaProgressBarFree) {
    engine::GameObject* home = ShownRoot("HomeView(Clone)");
    ASSERT_NE(home, nullptr);
    engine::GameObject* quit = Descendant(home, "Quit");
    engine::GameObject* progress = Descendant(home, "Progress");
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(progress, nullptr);
    // Searched from Progress, not from the home root, because Descendant returns the first match
    // and the name is a general one.
    engine::GameObject* bar = Descendant(progress, "Bar");
    ASSERT_NE(bar, nullptr);
    // Both rects are in screen space, so objects under different parents can be compared.
    const engine::Rect quitRect = engine::testing::ScreenRectOf(*quit);
    const engine::Rect barRect = engine::testing::ScreenRectOf(*bar);
    EXPECT_FALSE(quitRect.Overlaps(barRect))
        << "Quit reaches x " << quitRect.xMax() << ", the bar starts at x " << barRect.xMin();
}

TEST_P(ScreenLayoutTest, TheBoardsTopBarHoldsHomeTheCountersTheRefillAndTheLevel) {
    PressTag("Home.PlayButton");
    ASSERT_TRUE(RunUntil([this] { return Tagged("Board.HomeButton") != nullptr; }));
    engine::GameObject* hud = Tagged("Board.HomeButton")->parent();
    // As while the oil fills up again: the countdown and the refill button beside the amount.
    engine::GameObject* refill = Descendant(hud, "Refill");
    ASSERT_NE(refill, nullptr);
    // Descendant also returns hidden objects, so the button can be found before it is switched on
    // here.
    refill->SetActive(true);
    if (engine::GameObject* countdown = Descendant(hud, "Countdown"))
        countdown->GetComponent<engine::TextGraphic>()->SetText("1m 40s");
    // Fixed texts keep the measured widths independent of what a new player happens to hold.
    for (engine::TextGraphic* amount : hud->GetComponentsInChildren<engine::TextGraphic>())
        if (amount->gameObject()->name() == "Amount")
            amount->SetText("999");
    // Gives the layout time to take in the new texts and the added button before it is measured.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(CrowdedChildren(*hud), Findings{});
    EXPECT_EQ(TextsThatDoNotFit(*hud), Findings{});
    for (engine::GameObject* counter : {Descendant(hud, "Coins"), Descendant(hud, "Energy")}) {
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(CrowdedChildren(*counter), Findings{});
        // On a wide screen the bar's spare room stays at its end, not inside a counter.
        const auto* rect = dynamic_cast<const engine::RectTransform*>(counter->transform());
        // An upper bound only, with half a unit for float rounding: a counter that prefers 120
        // passes at 120.5 and fails at 121. One squeezed too narrow for its text is left to the
        // text check above.
        EXPECT_LE(rect->rect().width, engine::LayoutUtility::GetPreferredWidth(rect) + 0.5f)
            << counter->name();
    }
}

TEST_P(ScreenLayoutTest, TheLevelScreenShowsItsNumberBarAndRewardsWhole) {
    PressTag("Hud.LevelButton");
    // Looked up without polling: the frames PressTag runs after the press are the time the panel
    // has to appear.
    engine::GameObject* panel = ShownRoot("PlayerLevelView(Clone)");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextsThatDoNotFit(*panel), Findings{});
    // Searched inside the panel, since the home screen has a Progress of its own.
    engine::GameObject* progress = Descendant(panel, "Progress");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(CrowdedChildren(*progress), Findings{});
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutTest,
                         ::testing::Values(WindowSize{720, 1280}, WindowSize{1280, 720}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique in the suite; the first size gives "720x1280".
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
