/*
 * Works the debug menu as a player would: it sets up a screen and an event system, opens the menu,
 * and turns clicks and typing into input state for the frame loop to read. Open comes first, since
 * the row lookups find nothing until there is a menu. Input and screen size are shared by the
 * whole process, so the constructor sets them and the destructor puts them back for the next test.
 */
#include "debug/testing/DebugMenuWorld.h"

#include "debug/menu/DebugEntryView.h"
#include "debug/menu/DebugTemplates.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/widgets/PointerClickFrame.h"

DebugMenuWorld::DebugMenuWorld() {
    engine::Input::Reset();
    // Frame numbers start again with this world's frame loop.
    PointerClickFrame::Reset();
    engine::Screen::SetSize(720, 1280);
    DebugTemplates::Register();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    locator.Register(&assets);
    menuFactory = std::make_unique<MenuFactory>(locator, assets);
    locator.Register(menuFactory.get());
}

// The locator belongs to the base class and outlives the members of this one, so both services
// must be taken out before they are destroyed.
DebugMenuWorld::~DebugMenuWorld() {
    locator.Unregister(menuFactory.get());
    locator.Unregister(&assets);
    engine::Input::Reset();
    engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
}

DebugMenu* DebugMenuWorld::Open(const std::vector<std::shared_ptr<DebugEntry>>& entries) {
    // Registered before the menu is made, so the entries are there when it builds its rows.
    for (const auto& entry : entries) debugService->RegisterDebug(entry);
    DebugMenu* opened =
        menuFactory->Create<DebugMenu>(Halvorn::AssetManagement::AssetReference(DebugTemplates::kDebugMenu));
    opened->Show();
    menu = opened;
    Frames(3);
    return opened;
}

void DebugMenuWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) runtime->Step(1.0 / 60);
}

// The list is empty when no menu is open or it has no page of that name.
std::vector<DebugEntryView*> DebugMenuWorld::Rows(const std::string& panel) const {
    std::vector<DebugEntryView*> rows;
    DebugMenu* shown = menu.Get();
    engine::GameObject* page = shown ? shown->gameObject()->Find("Panel/Pages/" + panel) : nullptr;
    if (page)
        for (DebugEntryView* row : page->GetComponentsInChildren<DebugEntryView>(true)) rows.push_back(row);
    return rows;
}

// The first match wins when titles repeat; rows without a title label are passed over.
DebugEntryView* DebugMenuWorld::Row(const std::string& title) const {
    DebugMenu* shown = menu.Get();
    if (!shown)
        return nullptr;
    for (DebugEntryView* row : shown->gameObject()->GetComponentsInChildren<DebugEntryView>(true))
        if (row->title.Get() && row->title->text() == title)
            return row;
    return nullptr;
}

void DebugMenuWorld::Tap(const engine::GameObject& target) {
    const engine::Vector2 at =
        engine::RectTransformUtility::WorldToScreenPoint(nullptr, target.transform()->position());
    engine::Input::SetMousePosition(at);
    engine::Input::SetMouseButton(0, true);
    // The press needs a frame of its own. Released within the same frame, the button would never
    // be seen down, and there would be no click.
    Frames(1);
    engine::Input::SetMouseButton(0, false);
    Frames(2);
}

// Does nothing when no row has the title, so a test must check the effect of the entry.
void DebugMenuWorld::TypeAndApply(const std::string& title, const std::string& text) {
    DebugEntryView* row = Row(title);
    if (!row)
        return;
    auto* field = row->gameObject()->GetComponentInChildren<engine::InputField>();
    // The field is tapped first to take the focus, and the typed text gets a frame to arrive
    // before the button is pressed.
    Tap(*field->gameObject());
    engine::Input::AddInputText(text);
    Frames(1);
    Tap(*row->button->gameObject());
}
