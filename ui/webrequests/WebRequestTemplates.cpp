/*
 * Builds the object trees of the two web-request screens in code and registers their builders as
 * prefabs. Both screens share ErrorPanel for the shade, title and body, and add their own buttons
 * below. Each builder then stores pointers to the parts its component switches at run time, and
 * returns the root that owns them all. Register only stores the builders; a tree is built when its
 * template is instantiated.
 */
#include "ui/webrequests/WebRequestTemplates.h"

#include <memory>
#include <string>

#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "ui/templates/ViewStyle.h"
#include "ui/views/FixedMenu.h"
#include "ui/webrequests/ConnectionValidator.h"
#include "ui/webrequests/OfflineReloadMenu.h"

namespace WebRequestTemplates {
namespace {

using HouseStyle::TextRole;

// The label's text is the current language's text of the key.
engine::UiNode Localize(engine::UiNode node, const std::string& key) {
    // A text node is its own label, while a button keeps its text in a child called "Label". A
    // node without a text of its own must therefore have that child, or there is nothing to add
    // the component to.
    engine::GameObject* label = node.Get<engine::Text>() ? node.object() : node.object()->Find("Label");
    label->AddComponent<LocalizeText>()->localizationIdentifier = key;
    return node;
}

// A title and a line of text in a house panel over a shade: the frame of both error screens.
engine::UiNode ErrorPanel(engine::UiNode& root, const std::string& titleKey, const std::string& bodyKey) {
    // The shade goes in before the panel, so that the panel is drawn over it.
    ViewStyle::Shade(root);
    engine::UiNode panel = ViewStyle::Panel(root, "Panel");
    panel.AnchorAt({0.5f, 0.5f}).Size(ViewStyle::kPanelWidth, 420);
    // The key is also passed as the label's first text, so an untranslated label shows its key.
    Localize(ViewStyle::Label(panel, "Title", titleKey, TextRole::Heading), titleKey).Preferred(-1, 72);
    Localize(ViewStyle::Label(panel, "Body", bodyKey, TextRole::Body), bodyKey).Preferred(-1, 120);
    return panel;
}

// The greyed try-again button: no button, the disabled frame and the countdown.
engine::UiNode GreyedButton(engine::UiNode& parent, const std::string& name) {
    engine::UiNode node = parent.Child(name);
    auto* background = node.object()->AddComponent<engine::Image>();
    // The picture is there only when the content is loaded; without it the background is a plain
    // colour and the button still shows.
    if (auto frame = ViewStyle::FrameSprite(HouseStyle::Frames::ButtonDisabled)) {
        background->type = engine::Image::Type::Sliced;
        background->SetSprite(std::move(frame));
    } else {
        background->color = HouseStyle::Palette::Fog;
    }
    // OfflineReloadMenuTemplate looks this child up by name, so the two names must change
    // together.
    ViewStyle::Label(node, "WaitDuration", "", TextRole::Number).Stretch(12, 8, 12, 8);
    return node;
}

std::unique_ptr<engine::GameObject> OfflineReloadMenuTemplate() {
    auto root = ViewStyle::ViewRoot("OfflineReloadMenu", 300);
    // The fixed menu must sit on the same object as the reload menu, which closes itself through
    // GetComponent<FixedMenu>.
    root->AddComponent<FixedMenu>();
    auto* menu = root->AddComponent<OfflineReloadMenu>();
    engine::UiNode ui(root.get());
    ui.Stretch();
    engine::UiNode panel = ErrorPanel(ui, "UI_OfflineTitle", "UI_OfflineBody");
    // Both forms of the try-again button share one place; one shows at a time.
    engine::UiNode row = panel.Row("Buttons", ViewStyle::kSpacing);
    row.Preferred(-1, ViewStyle::kButtonHeight).ChildAlignment(engine::TextAnchor::MiddleCenter);
    // The slot has the fixed size of one button and both forms stretch to fill it, so swapping
    // them does not move the layout.
    engine::UiNode slot = row.Child("TryAgain");
    slot.Preferred(ViewStyle::kButtonWidth, ViewStyle::kButtonHeight);
    engine::UiNode tryButton =
        Localize(ViewStyle::Button(slot, "EnabledTryButton", "UI_TryAgain"), "UI_TryAgain");
    tryButton.Stretch().OnClick(menu, &OfflineReloadMenu::OnTryAgainClick);
    engine::UiNode greyed = GreyedButton(slot, "DisabledTryButton");
    greyed.Stretch();
    // Starts hidden, which also keeps OfflineReloadMenu::Update idle until the first click.
    greyed.object()->SetActive(false);
    // These pointers are not owned; they stay valid because the objects belong to the tree under
    // `root`, and returning it moves only the owning pointer.
    menu->enabledTryButton = tryButton.object();
    menu->disabledTryButton = greyed.object();
    menu->waitDurationText = greyed.object()->Find("WaitDuration")->GetComponent<engine::TextGraphic>();
    return root;
}

std::unique_ptr<engine::GameObject> ConnectionValidatorTemplate() {
    auto root = ViewStyle::ViewRoot("ConnectionValidator", 310);
    auto* validator = root->AddComponent<ConnectionValidator>();
    engine::UiNode ui(root.get());
    ui.Stretch();
    // The menu is a child and not the root itself, so hiding it leaves the validator's own object
    // active.
    engine::UiNode menu = ui.Child("ConnectionErrorMenu");
    menu.Stretch();
    engine::UiNode panel = ErrorPanel(menu, "UI_ConnectionErrorTitle", "UI_ConnectionErrorBody");
    engine::UiNode retry = Localize(ViewStyle::Button(panel, "Retry", "UI_Retry"), "UI_Retry");
    retry.OnClick(validator, &ConnectionValidator::OnRetry);
    validator->connectionErrorMenu = menu.object();
    validator->retryButton = retry.Get<engine::Button>();
    // Hidden until a check fails; ShowError then activates it.
    menu.object()->SetActive(false);
    return root;
}

}  // namespace

void Register() {
    engine::PrefabRegistry::Register(OfflineReloadMenu::TEMPLATE_PATH, OfflineReloadMenuTemplate);
    // Registered under a name constant from the header, as the validator class has no template
    // path of its own.
    engine::PrefabRegistry::Register(kConnectionValidator, ConnectionValidatorTemplate);
}

}  // namespace WebRequestTemplates
