/*
 * Registers a slot view template and a board screen template as prefabs, then drives the screen
 * made from them with pointer input. Open or OpenView fills in screen, loader and display, and the
 * slot lookups and gestures read these, so one of the two has to run first. A gesture turns slot
 * coordinates into a screen point through Centre and passes it to the mouse helpers. Close clears
 * the three pointers again.
 */
#include "board/testing/BoardScreenFixture.h"

#include "board/templates/BoardAreaTemplate.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/locator/ServiceLocatorExtensions.h"

BoardScreenFixture::BoardScreenFixture() {
    engine::PrefabRegistry::Register(kSlotTemplate, [] {
        SlotViewTemplate::Look look;
        look.size = {kCell, kCell};
        look.returnSeconds = 0;
        return SlotViewTemplate::Build(look);
    });
    engine::PrefabRegistry::Register(kScreenTemplate, [] {
        auto root = engine::GameObject::CreateDetached<engine::RectTransform>("BoardScreen");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        engine::UiNode ui(root.get());
        ui.Stretch();
        engine::UiNode area = ui.Child("BoardArea").Stretch();
        BoardAreaTemplate::Build(area, kSlotTemplate, {kCell, kCell}, {4, 4});
        return root;
    });
    // The view manager gets its services last, when the localization is already in the locator and
    // can be found there.
    events = MakeEventSystem();
    world.locator.Register(&localization);
    world.locator.Register(&viewManager);
    viewManager.AssignServices(world.locator);
}

BoardScreenFixture::~BoardScreenFixture() {
    world.locator.Unregister(&localization);
    // The registry is reached through static calls and is not owned by the fixture, so both
    // templates have to be taken out by hand.
    engine::PrefabRegistry::Unregister(kSlotTemplate);
    engine::PrefabRegistry::Unregister(kScreenTemplate);
}

void BoardScreenFixture::Open(int boardId) {
    bool active = true;
    // The copy starts inactive so that the board id and the services are in place before SetActive
    // lets the loader run. The loader's display is read only after that.
    screen = engine::PrefabRegistry::InstantiateInactive(kScreenTemplate, nullptr, &active);
    loader = screen->GetComponentInChildren<BoardLoader>(true);
    loader->boardId = boardId;
    world.locator.ProvideServices(*screen);
    screen->SetActive(true);
    display = loader->display();
    screen->GetComponent<engine::Canvas>()->UpdateRootRect();
    Frame(2);
}

View* BoardScreenFixture::OpenView(const std::string& address, int boardId) {
    View* view = viewManager.CreateView<View>(ViewManager::TemplateReference(address), nullptr);
    screen = view->gameObject();
    loader = screen->GetComponentInChildren<BoardLoader>(true);
    loader->boardId = boardId;
    // The loader loads when the view is enabled, so the board id is set first.
    viewManager.Show(*view);
    display = loader->display();
    Frame(2);
    return view;
}

void BoardScreenFixture::Close() {
    // The destruction happens at the end of the frame, so one frame is run before the pointers are
    // dropped.
    engine::Destroy(screen);
    Frame();
    screen = nullptr;
    loader = nullptr;
    display = nullptr;
}

// The lookup result is dereferenced directly, so a screen must be open and the coordinates must
// lie on its board.
Slot& BoardScreenFixture::slot(int x, int y) const {
    return *display->board()->GetSlot(x, y);
}

SlotDisplay* BoardScreenFixture::view(int x, int y) const {
    return display->GetSlotDisplay(GridPosition{x, y});
}

int BoardScreenFixture::idAt(int x, int y) const {
    return slot(x, y).itemDescriptionId;
}

// The position is worked out anew on each call, so it follows the current layout. The slot must
// have a view with a RectTransform.
engine::Vector2 BoardScreenFixture::Centre(int x, int y) const {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(view(x, y)->transform());
    return engine::RectTransformUtility::ScreenRect(*rect, nullptr).center();
}

void BoardScreenFixture::Tap(int x, int y) {
    MouseDown(Centre(x, y));
    MouseUp(Centre(x, y));
}

void BoardScreenFixture::DragWithoutRelease(int fromX, int fromY, int toX, int toY) {
    // Both ends are fixed before the press, so a view that moves during the drag does not bend the
    // path.
    const engine::Vector2 from = Centre(fromX, fromY);
    const engine::Vector2 to = Centre(toX, toY);
    MouseDown(from);
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step) {
        // With four steps t is 0.25, 0.5, 0.75 and 1. A drag from x 100 to x 180 moves to 120,
        // 140, 160 and 180, so the last move lands on the target before any release.
        const float t = static_cast<float>(step) / kSteps;
        MouseMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
}

void BoardScreenFixture::Release(int x, int y) {
    MouseUp(Centre(x, y));
}

void BoardScreenFixture::Drag(int fromX, int fromY, int toX, int toY) {
    DragWithoutRelease(fromX, fromY, toX, toY);
    Release(toX, toY);
}
