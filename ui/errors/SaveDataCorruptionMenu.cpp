/*
 * Builds the template of the save failure menu, opens it and turns its button into a support
 * e-mail. The template is registered under the same name that Create later hands to FixedMenu, so
 * registration has to come before the first Create. A click goes through
 * OnContactSupportButtonClicked to VerdaneEmailUtils, which supplies the address and the player
 * reference.
 */
#include "ui/errors/SaveDataCorruptionMenu.h"

#include "engine/log/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiBuilder.h"
#include "foundation/i18n/ILocalization.h"
#include "shell/main/MainController.h"
#include "state/analytics/AnalyticsUtils.h"
#include "ui/style/HouseStyle.h"
#include "ui/support/VerdaneEmailUtils.h"
#include "ui/templates/ViewStyle.h"
#include "ui/views/FixedMenu.h"

namespace {

engine::TextStyle Style(HouseStyle::TextRole role) {
    return ViewStyle::PlainTextOf(role);
}

}  // namespace

SaveDataCorruptionMenu* SaveDataCorruptionMenu::Create(Halvorn::AssetManagement::IAssetManager& assetManager,
                                                       const std::string& error) {
    FixedMenu* menu = FixedMenu::Create(assetManager, TEMPLATE_NAME);
    // Sent before the menu is checked, so the error is reported even when no menu could be opened.
    AnalyticsUtils::SendErrorAnalyticsEvent(error);
    return menu ? menu->gameObject()->GetComponent<SaveDataCorruptionMenu>() : nullptr;
}

void SaveDataCorruptionMenu::OnContactSupportButtonClicked() {
    // Stays empty without a controller or localization; the composer still opens, with the subject
    // alone.
    std::string body;
    if (MainController* controller = MainController::instance())
        if (auto* localization = controller->localization())
            body = localization->Get(kSupportBodyKey);
    VerdaneEmailUtils::OpenEmailComposerForSupport(kSupportSubject, body);
}

void RegisterSaveDataCorruptionMenuTemplate() {
    engine::PrefabRegistry::Register(SaveDataCorruptionMenu::TEMPLATE_NAME, [] {
        using namespace HouseStyle;
        auto root = engine::GameObject::CreateDetached<engine::RectTransform>("SaveDataCorruptionMenu");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        root->AddComponent<engine::GraphicRaycaster>();
        // FixedMenu and SaveDataCorruptionMenu must sit on the same object, because Create gets
        // from one to the other with GetComponent on that object.
        root->AddComponent<FixedMenu>();
        auto* menu = root->AddComponent<SaveDataCorruptionMenu>();
        engine::UiNode view(root.get());
        view.Panel("Shade", engine::Color(0, 0, 0, 0.6f)).Stretch();
        // The content fits the 520 height: rows of 120, 160 and 96 make 376, two gaps of 24 bring
        // it to 424, and 40 of padding above and below to 504.
        engine::UiNode panel = view.Panel("Panel", Palette::Parchment).Size(600, 520);
        engine::UiNode column = panel.Column("Content", 24, {40, 40, 40, 40}).Stretch();
        column.Label("Title", "Your progress could not be loaded", Style(TextRole::Heading))
            .Preferred(-1, 120);
        engine::TextStyle body = Style(TextRole::Body);
        body.color = Palette::Ink;
        column.Label("Body", "Please write to us, and we will help you get your progress back.", body)
            .Preferred(-1, 160);
        column.Button("ContactSupport", Palette::Teal, "Contact support", Style(TextRole::Button))
            .Preferred(-1, 96)
            .OnClick(menu, &SaveDataCorruptionMenu::OnContactSupportButtonClicked);
        return root;
    });
}
