/*
 * Checks that cloning a UI tree gives an independent copy. The first test compares settings and
 * inner references one by one; the second builds a view with a bound button and an animator, then
 * acts on the clone and checks after each step that the original did not react. Both adopt the
 * clone under the same canvas as its source, so the two live side by side.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

using CloneTest = testing::UiFixture;

TEST_F(CloneTest, UiTreeClonesWithItsSettingsAndInnerReferences) {
    Canvas* canvas = MakeCanvas();
    Image* background = MakeGraphic("button", canvas->gameObject(), {10, 20}, {120, 40});
    background->color = Color(0.5f, 0.25f, 1, 1);
    auto* button = background->gameObject()->AddComponent<Button>();
    button->targetGraphic = background;
    auto* label = MakeGraphic<RichTextLabel>("label", background->gameObject(), {0, 0}, {100, 30});
    label->SetText("<b>Play</b>");
    // Set to a value that the copy can be checked for; the assertions at the end read it back
    // together with the markup text.
    label->maxVisibleCharacters = 2;
    background->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    background->gameObject()->AddComponent<HorizontalLayoutGroup>()->SetSpacing(7);

    // The clone is taken after every setting is in place, and is owned by the unique_ptr until
    // Adopt takes it over and gives it a parent.
    std::unique_ptr<GameObject> copy = background->gameObject()->Clone();
    ASSERT_NE(copy, nullptr);
    GameObject* placed = GameObject::Adopt(std::move(copy), canvas->gameObject());
    // The transform is reached through its general type, so the cast also checks that the clone
    // kept a RectTransform.
    auto* rt = dynamic_cast<RectTransform*>(placed->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(rt->sizeDelta(), Vector2(120, 40));
    auto* copiedButton = placed->GetComponent<Button>();
    ASSERT_NE(copiedButton, nullptr);
    // A plain member copy would leave this reference on the source's image; it has to be remapped
    // to the image inside the clone.
    EXPECT_EQ(copiedButton->targetGraphic.Get(), placed->GetComponent<Image>()) << "points at its own image";
    // Components such as 0.5 and 0.25 are exact in binary, so comparing for equality is sound
    // here.
    EXPECT_EQ(placed->GetComponent<Image>()->color, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(placed->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_EQ(placed->GetComponent<HorizontalLayoutGroup>()->spacing(), 7);
    // The label is the background's only child, so it is child 0 of the clone as well.
    auto* copiedLabel = placed->GetChild(0)->GetComponent<RichTextLabel>();
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_EQ(copiedLabel->text(), "<b>Play</b>");
    EXPECT_EQ(copiedLabel->maxVisibleCharacters, 2);
    EXPECT_TRUE(copiedButton->onClick.Empty()) << "plain click handlers are the subscriber's, not copied";
}

// A view's own behaviour: counts its clicks and the events of its leave animation.
class ViewBehaviour : public Cloneable<ViewBehaviour> {
  public:
    int clicks = 0;
    int leaves = 0;
    void OnCloseClicked() { ++clicks; }
    void OnLeaveFinished(const AnimationEvent&) { ++leaves; }
};

// A view as a template builds it: a button bound to the view's entry point,
// and an animator whose "Leave" state scales the view to 1.5 and ends with an event.
class CloneViewTest : public testing::UiFixture {
  protected:
    GameObject* MakeView(Canvas* canvas);
};

// Builds the view under the canvas with the behaviour on its root and the button on a child. The
// child's name "close" matters: the alpha curve addresses it by that path, and the test looks it
// up by the same name.
GameObject* CloneViewTest::MakeView(Canvas* canvas) {
    Image* background = MakeGraphic("view", canvas->gameObject(), {0, 0}, {200, 100});
    GameObject* view = background->gameObject();
    auto* behaviour = view->AddComponent<ViewBehaviour>();
    auto* close = MakeGraphic("close", view, {80, 30}, {30, 30})->gameObject()->AddComponent<Button>();
    // Bound to a component and a member function rather than to a free closure, which lets the
    // clone's button be tied to the clone's own behaviour.
    close->BindClick(behaviour, &ViewBehaviour::OnCloseClicked);

    auto clip = std::make_shared<AnimationClip>("leave", 1.0f);
    // The empty path targets the object that carries the animator, here the view itself. The curve
    // runs from 1 at time 0 to 1.5 at time 1.
    clip->AddCurve(AnimationCurve::Linear(0, 1, 1, 1.5f), "", "localScale.x");
    clip->AddCurve(AnimationCurve::Linear(0, 1, 1, 0), "close", "color.a");
    AnimationEvent done;
    done.time = 1;
    // The name has to match the one bound on the animator's events below, since that is how the
    // event finds its receiver.
    done.functionName = "OnLeaveFinished";
    clip->AddEvent(done);
    auto controller = std::make_shared<AnimatorController>();
    AnimatorControllerLayer layer;
    layer.name = "Base Layer";
    AnimatorState idle;
    idle.name = "Idle";
    AnimatorState leave;
    leave.name = "Leave";
    leave.motion = clip;
    // Idle has no motion, so the view keeps its scale and colour until Leave is played.
    layer.states = {idle, leave};
    controller->layers.push_back(layer);
    auto* animator = view->AddComponent<Animator>();
    animator->SetController(controller);
    animator->events.Bind("OnLeaveFinished", behaviour, &ViewBehaviour::OnLeaveFinished);
    return view;
}

TEST_F(CloneViewTest, ACopiedViewsButtonAndLeaveAnimationActOnTheCopyOnly) {
    Canvas* canvas = MakeCanvas();
    GameObject* original = MakeView(canvas);
    GameObject* copy = GameObject::Adopt(original->Clone(), canvas->gameObject());
    Frame();
    auto* originalBehaviour = original->GetComponent<ViewBehaviour>();
    auto* copyBehaviour = copy->GetComponent<ViewBehaviour>();

    // The cases run in order on the same two views and build on each other: the third continues
    // the animation that the second one started. The lambdas capture locals by reference, which is
    // fine as they run before the test returns.
    struct {
        const char* what;
        std::function<void()> act;
        std::function<bool()> onCopy;
        std::function<bool()> onOriginal;
    } cases[] = {
        {"a cloned button calls its own handler",
         [&] { copy->Find("close")->GetComponent<Button>()->OnSubmit(); },
         [&] { return copyBehaviour->clicks == 1; }, [&] { return originalBehaviour->clicks == 0; }},
        {"a cloned animator drives only the clone",
         [&] {
             copy->GetComponent<Animator>()->Play("Leave");
             // Stops just short of the end, so the curves are almost finished while the event at
             // time 1 has not been reached.
             copy->GetComponent<Animator>()->Advance(0.999f);
         },
         [&] {
             // At 0.999 the scale is 1 + 0.5 * 0.999 = 1.4995 and the alpha is 0.001, which is why
             // the limits are 1.49 and 0.01.
             return copy->transform()->localScale().x > 1.49f &&
                    copy->Find("close")->GetComponent<Image>()->color.a < 0.01f;
         },
         [&] {
             // Compared exactly, because nothing may have written to the original at all.
             return original->transform()->localScale().x == 1 &&
                    original->Find("close")->GetComponent<Image>()->color.a == 1;
         }},
        {"a cloned animation event reaches the clone's receiver",
         [&] { copy->GetComponent<Animator>()->Advance(0.1f); }, [&] { return copyBehaviour->leaves == 1; },
         [&] { return originalBehaviour->leaves == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_TRUE(c.onCopy());
        EXPECT_TRUE(c.onOriginal());
    }

    // The original still works on its own.
    original->Find("close")->GetComponent<Button>()->OnSubmit();
    // The original's click counts once on its own side, and the copy stays at the one click from
    // the first case.
    EXPECT_EQ(originalBehaviour->clicks, 1);
    EXPECT_EQ(copyBehaviour->clicks, 1);
}

}  // namespace
}  // namespace engine
