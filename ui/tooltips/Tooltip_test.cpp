/*
 * Checks the tooltip and its manager on a real canvas with the built-in item tooltip template: the
 * timed hide, a show under an inactive parent, localized texts, and scrolling into view. Frames
 * are stepped with a fixed time, so the timing does not depend on the machine. The fixture
 * registers templates and the fake localization first, because each tooltip gets its services
 * right after it is instantiated.
 */
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "state/items/ItemDescription.h"
#include "ui/templates/BuiltInViewTemplates.h"
#include "ui/tooltips/Tooltip.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/views/testing/FakeLocalization.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

class TooltipTest : public ui_testing::ViewFixture {
  protected:
    TooltipTest() {
        BuiltInViewTemplates::Register();
        locator.Register(&localization);
        canvas = MakeCanvas();
    }
    // Provides the services by hand after instantiating; without them the tooltip would have no
    // localization and its texts would stay unfilled.
    Tooltip* MakeTooltip(engine::GameObject* parent) {
        engine::GameObject* go =
            engine::PrefabRegistry::Instantiate(BuiltInViewTemplates::kItemTooltip, parent);
        locator.ProvideServices(*go);
        return go->GetComponent<Tooltip>();
    }
    ui_testing::FakeLocalization localization;
    engine::Canvas* canvas = nullptr;
};

// A duration of 0 starts no timer. Each step runs 120 frames of 1/60 second, so the checks fall at
// about 2 and 4 seconds, on either side of the 3 second limit.
TEST_F(TooltipTest, AShowDurationClosesItWithoutATouch) {
    struct {
        float showDuration;
        bool openAfterFourSeconds;
    } cases[] = {{0, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showDuration);
        Tooltip* tooltip = MakeTooltip(canvas->gameObject());
        tooltip->showDuration = c.showDuration;
        int hides = 0;
        tooltip->onHide.Add([&hides] { ++hides; });
        tooltip->Show();
        ASSERT_TRUE(tooltip->isShowing());
        runtime->StepFrames(60 * 2, 1.0 / 60);
        EXPECT_TRUE(tooltip->isShowing());
        runtime->StepFrames(60 * 2, 1.0 / 60);
        EXPECT_EQ(tooltip->isShowing(), c.openAfterFourSeconds);
        EXPECT_EQ(hides, c.openAfterFourSeconds ? 0 : 1);
        // Removes this case's tooltip before the next one is made; the hide counter its handler
        // refers to also ends with the loop pass.
        engine::DestroyImmediate(tooltip->gameObject());
    }
}

// Show activates the tooltip's own object, but the closed parent keeps it inactive in the
// hierarchy, so it must neither count as showing nor raise onShow.
TEST_F(TooltipTest, ATooltipUnderAnInactiveParentCannotShow) {
    engine::GameObject* parent =
        engine::GameObject::Create<engine::RectTransform>("Closed", canvas->gameObject());
    Tooltip* tooltip = MakeTooltip(parent);
    parent->SetActive(false);
    int shows = 0;
    tooltip->onShow.Add([&shows] { ++shows; });
    tooltip->Show();
    EXPECT_FALSE(tooltip->isShowing());
    EXPECT_EQ(shows, 0);

    // The manager does not keep it as the open one, so a later tap can try again.
    auto* manager = engine::GameObject::Create("TooltipManager")->AddComponent<TooltipManager>();
    manager->Activate(*tooltip);
    EXPECT_EQ(manager->activeTooltip(), nullptr);
    // With the parent open, the same tooltip must show. Had the manager kept it as active,
    // Activate would return early and this would fail.
    parent->SetActive(true);
    manager->Activate(*tooltip);
    EXPECT_TRUE(tooltip->isShowing());
}

// The item's name serves as the title key, and the name with "Tooltip" added as the description
// key.
TEST_F(TooltipTest, TextsComeFromTheItemAndFollowALanguageLoad) {
    ItemDescription item;
    item.name = "LampOil";
    localization.texts = {{"LampOil", "Lamp oil"}, {"LampOilTooltip", "Keeps the lamps lit."}};
    Tooltip* tooltip = MakeTooltip(canvas->gameObject());
    tooltip->itemDescription = &item;
    tooltip->Show();
    EXPECT_EQ(tooltip->title->text(), "Lamp oil");
    EXPECT_EQ(tooltip->description->text(), "Keeps the lamps lit.");
    localization.texts["LampOil"] = "Huile";
    // The tooltip is still open here, so the new title can only come from the language event,
    // which clears the fill-once flag.
    localization.loaded.Invoke();
    EXPECT_EQ(tooltip->title->text(), "Huile");
}

TEST_F(TooltipTest, AnOverflowingTooltipScrollsTheContentAndTheScrollViewIsGivenBack) {
    // A viewport 400 wide, away from the origin, with content wider than it.
    engine::RectTransform* viewport = MakeRect("Viewport", canvas->gameObject(), {100, 0}, {400, 300});
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    engine::RectTransform* content = MakeRect("Content", viewport->gameObject(), {0, 0}, {1200, 300});
    scroll->viewport = viewport;
    scroll->content = content;
    // Clamped differs from the tooltip's initial Elastic value, so the check after Hide proves
    // that the mode was read from this scroll view.
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->inertia = true;
    engine::RectTransform* slot = MakeRect("Slot", content->gameObject(), {200, 0}, {100, 100});
    Tooltip* tooltip = MakeTooltip(slot->gameObject());  // 360 wide, centred on the slot
    Frame();
    // On the 800-wide screen the viewport spans x 300..700; the tooltip is
    // centred on the slot at 700 and so spans 520..880.
    const float contentXBefore = content->position().x;
    tooltip->Show();
    // The tooltip's right edge at 880 lies 180 beyond the viewport's at 700, so the content has to
    // move left by 180.
    const float overflow = 880 - 700;
    EXPECT_NEAR(content->position().x, contentXBefore - overflow, 0.5f);
    EXPECT_EQ(scroll->movementType, engine::ScrollRect::MovementType::Unrestricted);
    EXPECT_FALSE(scroll->inertia);
    tooltip->Hide();
    EXPECT_EQ(scroll->movementType, engine::ScrollRect::MovementType::Clamped);
    EXPECT_TRUE(scroll->inertia);
}

}  // namespace
