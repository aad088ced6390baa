/*
 * Drives the event system with simulated mouse, touch and key input and compares the order of the
 * events that reach UI objects with a written-out list. Recorders placed on the targets write into
 * one journal owned by the fixture, so the order between different objects shows as well as the
 * order within one. A typical test builds its targets, runs a frame, moves the pointer and then
 * calls Take, which also empties the journal, so an expectation covers just the steps since the
 * previous Take. The sorting and camera tests skip events and read the raycast results directly.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes every pointer event it receives into a shared journal as "name:event".
class EventRecorder : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IDropHandler,
                      public ISubmitHandler {
  public:
    explicit EventRecorder(Journal* journal) : journal_(journal) {}
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
    // Keeps the dragged object as the event data names it during the drop, so a test can check
    // which object was dropped and not merely that a drop came.
    void OnDrop(PointerEventData& data) override {
        Note("drop");
        dropped = data.pointerDrag;
    }
    void OnSubmit() override { Note("submit"); }
    GameObject* dropped = nullptr;

  private:
    void Note(const std::string& event) { journal_->push_back(name() + ":" + event); }
    // Not owned: it points at the fixture's journal, which must outlive each event the recorder
    // may still receive.
    Journal* journal_;
};

class EventSystemTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        events = MakeEventSystem();
        canvas = MakeCanvas();
        Frame();
    }
    // Puts the recorder on the same object as the image, so the object the raycast hits is also
    // the one that handles the event. With the default size a target reaches 50 units to each side
    // of its centre: one centred at x = -200 covers -250 to -150.
    EventRecorder* Target(const std::string& name, Vector2 centre, Vector2 size = {100, 100},
                          GameObject* parent = nullptr) {
        Image* image = MakeGraphic(name, parent ? parent : canvas->gameObject(), centre, size);
        return image->gameObject()->AddComponent<EventRecorder>(&journal);
    }
    // The exchange hands the entries over and leaves an empty journal in one step. Calling it
    // without using the result discards events a test does not care about.
    Journal Take() { return std::exchange(journal, {}); }
    // Screen point of a canvas point (the canvas centre is the screen centre).
    static Vector2 At(Vector2 canvasPoint) { return canvasPoint + Vector2(400, 300); }

    Journal journal;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, DragFromOneImageToAnotherDeliversBeginDragDropEndInOrder) {
    EventRecorder* source = Target("source", {-200, 0});
    EventRecorder* target = Target("target", {200, 0});
    Frame();
    MouseMove(At({-200, 0}));
    MouseDown(At({-200, 0}));
    EXPECT_EQ(Take(), (Journal{"source:enter", "source:down"}));
    // 30 pixels from the press, above the default threshold of 10, and still inside the source,
    // whose right edge is at -150. That is why the drag begins without an exit.
    MouseMove(At({-170, 0}));
    EXPECT_EQ(Take(), (Journal{"source:begin-drag", "source:drag"})) << "past the threshold the drag begins";
    // The gap between the targets: the source ends at -150 and the target starts at 150. The hover
    // changes before the drag is delivered, and the drag still goes to the source although the
    // pointer has left it.
    MouseMove(At({0, 0}));
    EXPECT_EQ(Take(), (Journal{"source:exit", "source:drag"}));
    MouseMove(At({200, 0}));
    EXPECT_EQ(Take(), (Journal{"target:enter", "source:drag"}));
    // The up goes to the pressed object, not to the one under the pointer, and no click follows
    // because the two differ.
    MouseUp(At({200, 0}));
    EXPECT_EQ(Take(), (Journal{"source:up", "target:drop", "source:end-drag"}))
        << "the drop reaches the target before the end of the drag reaches the dragged item";
    EXPECT_EQ(target->dropped, source->gameObject());
}

TEST_F(EventSystemTest, PressAndReleaseOnTheSameObjectClicks) {
    Target("button", {0, 0});
    Frame();
    MouseDown(At({0, 0}));
    // About 4.2 pixels from the press (the root of 9 + 9), so below the drag threshold.
    MouseUp(At({3, 3}));
    EXPECT_EQ(Take(), (Journal{"button:enter", "button:down", "button:up", "button:click"}));
    // The pointer never left the button, so no second enter is expected. On the release at (300,
    // 250) the up comes before the exit, because the release is handled before the hover is
    // updated.
    MouseDown(At({0, 0}));
    MouseUp(At({300, 250}));
    EXPECT_EQ(Take(), (Journal{"button:down", "button:up", "button:exit"})) << "released elsewhere: no click";
}

TEST_F(EventSystemTest, TopmostGraphicTakesThePointer) {
    Target("back", {0, 0}, {200, 200});
    Target("front", {0, 0}, {50, 50});
    Frame();
    MouseDown(At({0, 0}));
    MouseUp(At({0, 0}));
    // Nothing from "back" may appear: the event goes to the frontmost hit and its parents, and a
    // sibling underneath is neither. The raycast below still lists both.
    EXPECT_EQ(Take(), (Journal{"front:enter", "front:down", "front:up", "front:click"}))
        << "the later sibling draws on top and is hit first";
    std::vector<RaycastResult> hits;
    PointerEventData data;
    data.position = At({0, 0});
    events->RaycastAll(data, hits);
    // An assertion rather than an expectation, so that a short list ends the test before it is
    // indexed.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "front");
    EXPECT_EQ(hits[1].gameObject->name(), "back");
}

TEST_F(EventSystemTest, CanvasSortingOrderDecidesBetweenCanvases) {
    Canvas* high = MakeCanvas("high", 5);
    Target("on-high", {0, 0}, {100, 100}, high->gameObject());
    // Created after "on-high" yet expected below it, so the sorting order of 5 has to outweigh
    // creation order.
    Target("on-low", {0, 0});
    // A nested canvas overriding its sorting goes above both.
    GameObject* popup = MakeRect("popup", canvas->gameObject(), {0, 0}, {100, 100})->gameObject();
    auto* nested = popup->AddComponent<Canvas>();
    // The popup sits inside the lower canvas, so without the override it would not get a sorting
    // order of its own to rise above 5.
    nested->overrideSorting = true;
    nested->SetSortingOrder(10);
    Target("in-popup", {0, 0}, {100, 100}, popup);
    Frame();
    std::vector<RaycastResult> hits;
    GraphicRaycaster::RaycastAll(At({0, 0}), hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "in-popup");
    EXPECT_EQ(hits[1].gameObject->name(), "on-high");
    EXPECT_EQ(hits[2].gameObject->name(), "on-low");
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
    Target("behind", {0, 0}, {200, 200});
    EventRecorder* overlay = Target("overlay", {0, 0}, {200, 200});
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    Frame();
    MouseDown(At({0, 0}));
    MouseUp(At({0, 0}));
    EXPECT_EQ(Take(), (Journal{"overlay:enter", "overlay:down", "overlay:up", "overlay:click"}));
    group->blocksRaycasts = false;
    MouseMove(At({1, 1}));
    // Discards the hover changing from the overlay to the object behind it, which leaves just the
    // press, release and click to compare.
    Take();
    MouseDown(At({0, 0}));
    MouseUp(At({0, 0}));
    EXPECT_EQ(Take(), (Journal{"behind:down", "behind:up", "behind:click"}));
    group->blocksRaycasts = true;
    group->alpha = 0;
    MouseDown(At({0, 0}));
    MouseUp(At({0, 0}));
    // This press also moves the hover back from "behind" to "overlay", so the journal starts with
    // hover events. The last entry is enough to tell who took the click.
    const Journal invisible = Take();
    ASSERT_FALSE(invisible.empty());
    EXPECT_EQ(invisible.back(), "overlay:click") << "an invisible group still blocks";
}

TEST_F(EventSystemTest, RaycastTargetOffAndInactiveObjectsAreNotHit) {
    Target("behind", {0, 0});
    EventRecorder* glass = Target("glass", {0, 0});
    // Both "glass" and "hidden" are later siblings of "behind" with the same rectangle, so either
    // would take the press if it were hit.
    glass->GetComponent<Image>()->raycastTarget = false;
    EventRecorder* hidden = Target("hidden", {0, 0});
    hidden->gameObject()->SetActive(false);
    Frame();
    MouseDown(At({0, 0}));
    MouseUp(At({0, 0}));
    EXPECT_EQ(Take(), (Journal{"behind:enter", "behind:down", "behind:up", "behind:click"}));
}

TEST_F(EventSystemTest, SwitchedOffItDeliversNothingAndOnAgainItResumes) {
    Target("button", {0, 0});
    Frame();
    events->SetEnabled(false);
    MouseDown(At({0, 0}));
    MouseUp(At({0, 0}));
    EXPECT_TRUE(Take().empty());
    events->SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), events);
    // The full sequence starting with an enter shows that neither the hover nor the press made
    // while it was off was carried over.
    MouseDown(At({0, 0}));
    MouseUp(At({0, 0}));
    EXPECT_EQ(Take(), (Journal{"button:enter", "button:down", "button:up", "button:click"}));
}

TEST_F(EventSystemTest, CameraCanvasesAreHitThroughTheirCamera) {
    GameObject* camGo = GameObject::Create("ui-camera");
    auto* camera = camGo->AddComponent<Camera>();
    camera->orthographicSize = 3;
    // The camera stands away from the origin at x = 5, so the canvas has to follow it for the same
    // screen points to hit. The plane distance of 10 is what the hit distance is checked against.
    camGo->transform()->SetPosition({5, 0, -10});
    Canvas* world = MakeCanvas("camera-canvas", 1);
    world->renderMode = RenderMode::ScreenSpaceCamera;
    world->worldCamera = camera;
    world->planeDistance = 10;
    world->UpdateRootRect();
    Target("through-camera", {150, -100}, {40, 40}, world->gameObject());
    // Rotated content takes the general path.
    EventRecorder* tilted = Target("tilted", {-150, 100}, {40, 40}, world->gameObject());
    tilted->transform()->SetLocalEulerAngles({0, 0, 45});
    Frame();
    std::vector<RaycastResult> hits;
    GraphicRaycaster::RaycastAll(At({150, -100}), hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "through-camera");
    EXPECT_NEAR(hits[0].distance, 10, 1e-3);
    // Directly above the centre by 25: outside the unturned square, whose half side is 20, but
    // inside the turned one, whose corner is at 20 times the root of 2, about 28.3. The hits
    // vector is reused, so the raycast must replace the old results and not append.
    GraphicRaycaster::RaycastAll(At({-150, 100 + 25}), hits);
    ASSERT_EQ(hits.size(), 1u) << "the corner of the turned square reaches up to 28 units";
    // Turned back by 45 degrees, the offset (25, 25) becomes about (35.4, 0), beyond the half side
    // of 20.
    GraphicRaycaster::RaycastAll(At({-150 + 25, 100 + 25}), hits);
    EXPECT_TRUE(hits.empty()) << "outside the turned square";
}

TEST_F(EventSystemTest, SubmitGoesToTheSelectedObject) {
    EventRecorder* field = Target("field", {0, 0});
    Frame();
    events->SetSelectedGameObject(field->gameObject());
    Input::SetKey(KeyCode::Return, true);
    Frame();
    EXPECT_EQ(Take(), (Journal{"field:submit"}));
    EXPECT_TRUE(EventSystem::ExecuteSubmit(field->gameObject()));
    // The canvas object has no submit handler, so nothing runs and the answer is false.
    EXPECT_FALSE(EventSystem::ExecuteSubmit(canvas->gameObject()));
}

TEST_F(EventSystemTest, TouchDragUsesTheSameOrder) {
    Target("source", {-200, 0});
    Target("target", {200, 0});
    Frame();
    Input::TouchBegan(7, At({-200, 0}));
    Frame();
    Input::TouchMoved(7, At({0, 0}));
    Frame();
    Input::TouchMoved(7, At({200, 0}));
    Frame();
    Input::TouchEnded(7, At({200, 0}));
    Frame();
    // The first move covers 200 pixels, so leaving the source and passing the threshold fall in
    // one frame, with the exit first. Unlike the mouse, a finished touch no longer hovers
    // anywhere, hence the closing exit from the target.
    EXPECT_EQ(Take(), (Journal{"source:enter", "source:down", "source:exit", "source:begin-drag",
                               "source:drag", "target:enter", "source:drag", "source:up", "target:drop",
                               "source:end-drag", "target:exit"}));
    // An ended touch must not be processed again on the next frame.
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventSystemTest, DraggedObjectDestroyedMidDragEndsQuietly) {
    EventRecorder* source = Target("source", {-200, 0});
    Target("target", {200, 0});
    Frame();
    MouseDown(At({-200, 0}));
    MouseMove(At({-100, 0}));
    Take();
    // Destroyed at once, with the drag under way and the source still recorded as pressed and
    // dragged. The release therefore has nobody to send an up or an end of drag to.
    DestroyImmediate(source->gameObject());
    MouseMove(At({200, 0}));
    MouseUp(At({200, 0}));
    EXPECT_EQ(Take(), (Journal{"target:enter"})) << "no drop without a live dragged object, and no crash";
}

// A click handler tears down what the event system is in the middle of using:
// the clicked object, its canvas, the event system itself. Nothing may read
// freed memory (checked under the sanitizers), and a fresh button clicks after.
TEST_F(EventSystemTest, ClickHandlersThatDestroyOrSwitchOffWhatIsBeingUsed) {
    // The rows that capture this read canvas and events when the click happens, so they act on the
    // current objects even after an earlier row made the loop replace them.
    struct Row {
        const char* what;
        std::function<void(Button*)> onClick;
    } rows[] = {
        {"destroy the clicked object now", [](Button* b) { DestroyImmediate(b->gameObject()); }},
        {"destroy the clicked object at the end of the frame", [](Button* b) { Destroy(b->gameObject()); }},
        {"destroy the button alone now", [](Button* b) { DestroyImmediate(b); }},
        {"deactivate the clicked object", [](Button* b) { b->gameObject()->SetActive(false); }},
        {"destroy the canvas now", [this](Button*) { DestroyImmediate(canvas->gameObject()); }},
        {"switch the event system off", [this](Button*) { events->SetEnabled(false); }},
        {"destroy the event system now", [this](Button*) { DestroyImmediate(events->gameObject()); }},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        // These handles read null once their object is destroyed, while the raw members would
        // dangle. The repair step below depends on that to know what to rebuild.
        Ref<Canvas> canvasRef(canvas);
        Ref<EventSystem> eventsRef(events);
        Button* button = MakeGraphic("button", canvas->gameObject(), {0, 0}, {100, 100})
                             ->gameObject()
                             ->AddComponent<Button>();
        int clicks = 0;
        button->onClick.Add([&] {
            // Counted before the row's action, since that action may destroy the button that holds
            // this callback.
            ++clicks;
            row.onClick(button);
        });
        Frame();
        MouseMove(At({0, 0}));
        MouseDown(At({0, 0}));
        MouseUp(At({0, 0}));
        EXPECT_EQ(clicks, 1);
        // A second press, dragged 145 pixels and released outside the button, makes the event
        // system use its pointer state again after the teardown.
        MouseDown(At({5, 0}));
        MouseMove(At({150, 0}));
        MouseUp(At({150, 0}));
        Frame();

        // Put things back and check a fresh button clicks.
        if (!canvasRef)
            canvas = MakeCanvas();
        if (!eventsRef)
            events = MakeEventSystem();
        events->SetEnabled(true);
        // Goes backwards because each destruction shortens the child list, which would make a
        // forward loop skip children.
        for (int i = canvas->gameObject()->childCount() - 1; i >= 0; --i)
            DestroyImmediate(canvas->gameObject()->GetChild(i));
        EventRecorder* fresh = Target("fresh", {0, 0});
        Frame();
        Take();
        MouseMove(At({1, 0}));
        MouseDown(At({1, 0}));
        MouseUp(At({1, 0}));
        const Journal after = Take();
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back(), "fresh:click");
        DestroyImmediate(fresh->gameObject());
        // Moves the pointer off the centre so the next row's button starts without being hovered.
        MouseMove(At({300, 250}));
    }
}

}  // namespace
}  // namespace engine
