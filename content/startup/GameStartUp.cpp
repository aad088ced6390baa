/*
 * Fills the registries that the app shell reads when it starts: scene builders, start-up slots and
 * hook functions. InstallGameStartUp stores mostly callbacks, so scenes, services and menus come
 * into being when those callbacks run, not during the call itself. The loading scene's builder
 * creates the launcher, the controller and a screen whose widgets are handed to one LoadingScreen
 * component. The slot installers receive the controller and that start's services, and hand over
 * what they create so that it belongs to that start. The view manager hook has to run before the
 * UI installer, which looks the view manager up in the locator.
 */
#include "content/startup/GameStartUp.h"

#include "content/meta/MainMenuScene.h"
#include "content/startup/LoadingScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/startup/MetaStartUp.h"
#include "services/ads/AdsInstaller.h"
#include "services/analytics/AnalyticsObservers.h"
#include "services/attribution/AttributionBehaviour.h"
#include "services/social/SocialPlatformFactory.h"
#include "shell/build/GameVersionText.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/AppShellHooks.h"
#include "shell/main/MainController.h"
#include "shell/main/StartUpServices.h"
#include "state/commands/IValidationService.h"
#include "state/context/ITutorialManager.h"
#include "state/context/IViewManager.h"
#include "tutorial/dialogue/DialogueStartUp.h"
#include "tutorial/hints/HintsStartUp.h"
#include "tutorial/manager/TutorialStartUp.h"
#include "ui/audio/AudioPlayer.h"
#include "ui/errors/SaveDataCorruptionMenu.h"
#include "ui/messages/GenericMessageManager.h"
#include "ui/style/HouseStyle.h"
#include "ui/tags/UITagManager.h"
#include "ui/templates/BuiltInViewTemplates.h"
#include "ui/templates/ViewStyle.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/views/MenuFactory.h"
#include "ui/views/View.h"
#include "ui/views/ViewManager.h"

namespace {

using engine::UiNode;

// Looked up as a sprite when the loading screen is built; the screen also works when the lookup
// finds none.
constexpr const char* kLoadingPicture = "Sprites/Areas/Group_LanternQuay";

// The view manager as the player state asks it.
class ViewManagerQueries : public engine::Object, public IViewManager {
  public:
    explicit ViewManagerQueries(ViewManager& viewManager) : viewManager_(viewManager) {}
    // The lambda may capture viewType by reference because the search ends within this call. A
    // search without a match yields false.
    bool IsViewActive(const TypeQuery& viewType) const override {
        return viewManager_.FindView([&viewType](View& view) { return viewType.Matches(&view); }, true);
    }

  private:
    // Not owned. The view manager has to outlive this object, which the pair returned by the
    // registerViewManager hook sees to.
    ViewManager& viewManager_;
};

engine::TextStyle Style(HouseStyle::TextRole role) {
    return ViewStyle::PlainTextOf(role);
}

// Text on the night backdrop: light whatever the role.
engine::TextStyle OnBackdrop(HouseStyle::TextRole role) {
    engine::TextStyle text = Style(role);
    // Only the colour is replaced, so size and the rest still follow the role: Small turns Fog,
    // any other role Cream.
    text.color = role == HouseStyle::TextRole::Small ? HouseStyle::Palette::Fog : HouseStyle::Palette::Cream;
    return text;
}

// A screen-filling canvas on the 720 x 1280 reference, on the night backdrop.
UiNode Screen(const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>(name);
    root->AddComponent<engine::Canvas>();
    // Expand scales by the smaller of the two ratios, so the canvas never gets smaller than the
    // reference in either direction. A 1080 x 2400 display gives 1.5 and 1.875; 1.5 wins and the
    // canvas measures 720 x 1600, so anchors spread out but nothing is cut off.
    root->AddComponent<engine::CanvasScaler>()->screenMatchMode =
        engine::CanvasScaler::ScreenMatchMode::Expand;
    root->AddComponent<engine::GraphicRaycaster>();
    UiNode screen(root);
    // Has to be the first child: later siblings draw over earlier ones, so whatever a caller adds
    // to the screen lands on top of it.
    screen.Panel("Backdrop", HouseStyle::Palette::Backdrop).Stretch();
    return screen;
}

// The "version / build / balance" line, bottom centre.
GameVersionText* VersionLine(UiNode& screen) {
    // Anchor and pivot both sit at the bottom centre, so the line's lower edge is 24 units above
    // the screen's edge and its upper edge at 64.
    UiNode line = screen.Child("Version").AnchorAt({0.5f, 0}).Pivot({0.5f, 0}).Size(680, 40).At(0, 24);
    auto* label = line.object()->AddComponent<engine::RichTextLabel>();
    // The role's style goes on first, so that the colour and alignment set below stand whatever
    // the role brings.
    HouseStyle::Apply(*label, HouseStyle::TextRole::Small);
    label->color = HouseStyle::Palette::Fog;
    label->alignment = engine::TextAnchor::MiddleCenter;
    auto* version = line.object()->AddComponent<GameVersionText>();
    version->label = label;
    return version;
}

// Runs each time the first scene is loaded, a restart included, so anything kept across loads must
// cope with being built again or be checked for first.
void BuildApplicationLoading(engine::Scene&) {
    engine::GameObject::Create("AppLauncher")->AddComponent<AppLauncher>();
    engine::GameObject::Create("MainController")->AddComponent<MainController>();
    // Kept across scene loads; the copy a restart's scene makes destroys itself.
    engine::GameObject::Create("Attribution")->AddComponent<AttributionBehaviour>();
    // One event system for the whole run turns the pointer into UI events on
    // every screen, the menus kept across scene loads included.
    if (!engine::EventSystem::current()) {
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        // Surviving the scene change is what lets the check above find it when this scene is built
        // again, so no second event system appears.
        engine::DontDestroyOnLoad(events);
    }

    UiNode screen = Screen("LoadingScreen");
    // Added before the widgets because the buttons bind their clicks to it. Its fields are filled
    // one by one below, so code that runs while the component is being added can't use them yet.
    auto* loading = screen.object()->AddComponent<LoadingScreen>();
    // The town's picture over the title, as the player will see it restored.
    UiNode town = screen.Picture("Town", ViewStyle::FrameSprite({kLoadingPicture, {}}));
    // The pivot is at the picture's bottom edge, so it grows upwards from 66% of the height: on a
    // canvas 1280 high it spans about 845 to 1165.
    town.Anchors({0.5f, 0.66f}, {0.5f, 0.66f}).Pivot({0.5f, 0}).Size(512, 320);
    town.Get<engine::Image>()->preserveAspect = true;
    town.Get<engine::Image>()->raycastTarget = false;
    // A picture without a sprite is hidden altogether, while the bar below falls back to flat
    // colours because progress must still show.
    if (!town.Get<engine::Image>()->sprite())
        town.object()->SetActive(false);
    screen.Label("Title", kGameTitle, Style(HouseStyle::TextRole::Title))
        .AnchorAt({0.5f, 0.6f})
        .Size(680, 120);
    // The bar in the house frames (flat colours without the built-in content).
    UiNode track = screen.Picture("Track", ViewStyle::FrameSprite(HouseStyle::Frames::BarBack),
                                  engine::Image::Type::Sliced);
    track.AnchorAt({0.5f, 0.4f}).Size(560, 36);
    if (!track.Get<engine::Image>()->sprite())
        track.Get<engine::Image>()->color = HouseStyle::Palette::Slot;
    UiNode fill = track.Picture("Fill", ViewStyle::FrameSprite(HouseStyle::Frames::BarFill));
    // Inset by 4 on each side, so the 560 x 36 track keeps a visible rim around a fill of 552 x
    // 28.
    fill.Stretch(4, 4, 4, 4);
    if (!fill.Get<engine::Image>()->sprite())
        fill.Get<engine::Image>()->color = HouseStyle::Palette::Gold;
    auto* bar = fill.Get<engine::Image>();
    // A filled image reveals part of itself by its fill amount and keeps its size, so progress is
    // one number from 0 to 1: at 0.5, 276 of the 552 units show. It starts empty.
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    loading->bar = bar;
    UiNode status = screen.Label("Status", "", OnBackdrop(HouseStyle::TextRole::Body))
                        .AnchorAt({0.5f, 0.33f})
                        .Size(640, 80);
    loading->status = status.Get<engine::TextGraphic>();
    UiNode retry =
        screen.Button("Retry", HouseStyle::Palette::Teal, "Retry", Style(HouseStyle::TextRole::Button))
            .AnchorAt({0.5f, 0.24f})
            .Size(280, 90)
            .OnClick(loading, &LoadingScreen::OnRetryClicked);
    loading->retry = retry.Get<engine::Button>();
    // Hidden only after the click handler and the pointer in the loading screen are set, so
    // activating the object is all it takes to offer the button.
    retry.object()->SetActive(false);
    UiNode contact = screen
                         .Button("ContactSupport", HouseStyle::Palette::Copper, "Contact support",
                                 Style(HouseStyle::TextRole::Button))
                         .AnchorAt({0.5f, 0.15f})
                         .Size(360, 90)
                         .OnClick(loading, &LoadingScreen::OnContactSupportClicked);
    loading->contactSupport = contact.Get<engine::Button>();
    contact.object()->SetActive(false);
    // The version line needs the start's build information; the screen shows it once that exists.
    loading->version = VersionLine(screen);
    loading->version->gameObject()->SetActive(false);
}

// Needs a controller that already has its asset manager and a locator that already holds the
// ViewManager, since both are dereferenced here.
void InstallUiServices(MainController& controller, StartUpServices& services) {
    Halvorn::ServiceLocator& locator = services.serviceLocator();
    services.Own(std::make_shared<MenuFactory>(locator, *controller.assetManager()));
    services.Own(std::make_shared<Halvorn::UI::UITagManager>());
    services.Own(std::make_shared<GenericMessageManager>(
        *locator.GetService<ViewManager>(),
        Halvorn::AssetManagement::AssetReference(BuiltInViewTemplates::kGenericMessageOverlay)));
}

// The tooltip manager's object under the controller; it ends with the start, so a
// restart leaves no tooltip manager of the previous start behind.
void InstallTooltips(MainController& controller, StartUpServices& services) {
    engine::GameObject* object = engine::GameObject::Create("TooltipManager", controller.gameObject());
    // Registered rather than owned: the component belongs to its game object and dies with it, so
    // the services must not delete it too.
    services.Register(object->AddComponent<TooltipManager>());
    // The controller may have taken its child down before the tear-down runs. The reference then
    // gives null and nothing is destroyed twice, where a plain pointer would dangle.
    const engine::Ref<engine::GameObject> alive(object);
    services.OnTearDown([alive] {
        if (engine::GameObject* live = alive.Get())
            engine::Destroy(live);
    });
}

}  // namespace

// Fills the same Tutorial slot as InstallGameStartUp, so the order of the two calls matters to
// whoever uses both.
void InstallWithoutTutorials() {
    // Answers as a player who has done no tutorial and triggers none.
    class NoTutorials : public engine::Object, public ITutorialManager {
      public:
        // The description is never read, so the answer is the same for any argument, null
        // included.
        bool HasCompleted(const Halvorn::Descriptions::IDescription*) const override { return false; }
    };
    // The lambda captures nothing and makes a new object on each run, so no start shares its
    // tutorial manager with another.
    StartUpServices::SetInstaller(StartUpSlot::Tutorial, [](MainController&, StartUpServices& services) {
        services.Own(std::make_shared<NoTutorials>());
    });
}

// Call it before the first scene is loaded, because the loading scene can be built only once its
// builder is registered.
void InstallGameStartUp() {
    RegisterSaveDataCorruptionMenuTemplate();
    engine::SceneManager::RegisterScene(AppLauncher::kFirstScene, BuildApplicationLoading);
    engine::SceneManager::RegisterScene(MainController::kMainMenuScene, BuildMainMenuScene);

    AppShellHooks& hooks = AppShellHooks::Current();
    hooks.registerViewManager = [](Halvorn::ServiceLocator& locator) -> std::shared_ptr<void> {
        auto viewManager = std::make_shared<ViewManager>();
        locator.Register(viewManager.get());
        viewManager->AssignServices(locator);
        auto queries = std::make_shared<ViewManagerQueries>(*viewManager);
        locator.Register(queries.get());
        // The locator is given bare pointers, so the caller must hold this result for as long as
        // the services are in use. The pair destroys its second member first, so the queries go
        // before the view manager they refer to. The void pointer still runs the pair's own
        // deleter.
        return std::make_shared<std::pair<std::shared_ptr<ViewManager>, std::shared_ptr<ViewManagerQueries>>>(
            viewManager, queries);
    };
    hooks.createSocialPlatformManagers = [](Halvorn::ServiceLocator& locator) {
        return SocialPlatformFactory::CreateManagers(locator);
    };
    hooks.openSaveDataCorruptionMenu = [](Halvorn::AssetManagement::IAssetManager& assetManager,
                                          const std::string& error) {
        SaveDataCorruptionMenu::Create(assetManager, error);
    };
    hooks.resetAudioPrefsCache = [] { AudioPlayer::ResetPrefsCache(); };
    hooks.stopAllAudio = [] { AudioPlayer::StopAll(); };
    // Asked anew at each call rather than stored now, so content initialized after this
    // installation counts too.
    hooks.hasUsableContent = [] {
        return Halvorn::AssetManagement::Content::ContentPackage::Instance().IsInitialized();
    };

    StartUpServices::SetInstaller(StartUpSlot::Tutorial, TutorialStartUp::InstallTutorial);
    StartUpServices::SetInstaller(StartUpSlot::Ads, InstallAds);
    StartUpServices::SetInstaller(StartUpSlot::Ui, InstallUiServices);
    StartUpServices::SetInstaller(StartUpSlot::Dialogue, DialogueStartUp::InstallDialogueService);
    StartUpServices::SetInstaller(StartUpSlot::Tooltips, InstallTooltips);
    StartUpServices::SetInstaller(StartUpSlot::ItemControllers, MetaStartUp::InstallItemControllers);
    StartUpServices::SetInstaller(StartUpSlot::Hints, InstallHints);
    hooks.injectAnalyticsObservers = AnalyticsObservers::InjectStart;
    hooks.registerValidations = [](IValidationService& validation) {
        MetaStartUp::RegisterValidations(validation);
        TutorialStartUp::RegisterValidations(validation);
    };
    // Mirrors the registration above: a module added to one of the two hooks belongs in the other
    // as well, or its validations would outlast the start that registered them.
    hooks.unregisterValidations = [](IValidationService& validation) {
        MetaStartUp::UnregisterValidations(validation);
        TutorialStartUp::UnregisterValidations(validation);
    };
}
