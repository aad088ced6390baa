/*
 * Hooks the debug menu into the start of the game in two stages. InstallDebugConfiguration
 * registers the debug channel, the menu's templates and an installer for the debug slot; the rest
 * happens when that installer is called with a controller and its services. It then makes the
 * debug service, registers the entries GameEntries has built and subscribes to scene loads to
 * place the badge. Missing balance data or a failing entry costs just the entries concerned, while
 * a missing offline service leaves out the service and the badge together.
 */
#include "content/debug/DebugConfiguration.h"

#include <memory>
#include <string>
#include <vector>

#include "debug/entries/GeneralDebugEntries.h"
#include "debug/entries/MetaDebugEntries.h"
#include "debug/menu/DebugTemplates.h"
#include "debug/service/OfflineDebugService.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "foundation/debug/DebugChannel.h"
#include "foundation/descriptions/DescriptionDatabase.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "meta/daily/DailyRewardsTemplates.h"
#include "meta/events/TimedEventItemDescription.h"
#include "meta/level/PlayerLevelTemplates.h"
#include "meta/templates/MetaViewTemplates.h"
#include "shell/main/MainController.h"
#include "shell/main/StartUpServices.h"
#include "state/commands/OfflineValidationService.h"
#include "state/items/ItemIdConstants.h"
#include "tutorial/manager/TutorialManager.h"

namespace {

constexpr const char* kLogTag = "DebugConfiguration";
// The festival's id for the lookup. The log message of the failed lookup spells the number out, so
// the two change together.
constexpr int kFireflyFestivalId = 80001;

// The entries of the configuration, in the order the menu lists them; entries over balance data
// the content lacks are left out (logged).
std::vector<std::shared_ptr<DebugEntry>> GameEntries(
    Halvorn::Descriptions::IDescriptionDatabase& descriptions, const Halvorn::IServiceLocator& locator) {
    std::vector<std::shared_ptr<DebugEntry>> entries;
    // Logs a miss itself, so callers need only test for null. An id asked for twice, such as the
    // coin currency, is logged twice when it is missing.
    auto item = [&descriptions](int id) -> const ItemDescription* {
        const ItemDescription* found = descriptions.FindDescription<ItemDescription>(id);
        if (!found)
            engine::Log::Error(
                "The debug entries of item " + std::to_string(id) + " are left out: no such item.", kLogTag);
        return found;
    };
    // With a missing item nothing is pushed, and the entries after it move up in the menu.
    auto addCount = [&](int id, int count) {
        if (const ItemDescription* description = item(id))
            entries.push_back(
                std::make_shared<AddItemCountDebugEntry>(DebugGroup::General, *description, count));
    };

    // Offsets are in seconds: 60 * 60 = 3600 for the hour and 24 * 3600 = 86400 for the day.
    entries.push_back(std::make_shared<OffsetGameTimeDebugEntry>(3600, "1 hour"));
    entries.push_back(std::make_shared<OffsetGameTimeDebugEntry>(86400, "1 day"));
    entries.push_back(std::make_shared<ResetGameTimeOffsetDebugEntry>());
    addCount(ItemIdConstants::COIN_CURRENCY_ID, 100);
    addCount(ItemIdConstants::STAR_CURRENCY_ID, 10);
    addCount(ItemIdConstants::ENERGY_ID, 50);
    addCount(ItemIdConstants::PROMO_CASH_CURRENCY_ID, 20);
    entries.push_back(std::make_shared<AddItemDebugEntry>(DebugGroup::General));
    for (const int id : {ItemIdConstants::COIN_CURRENCY_ID, ItemIdConstants::STAR_CURRENCY_ID})
        if (const ItemDescription* description = item(id))
            entries.push_back(std::make_shared<SetItemCountDebugEntry>(DebugGroup::General, *description));
    if (const ItemDescription* oil = item(ItemIdConstants::ENERGY_ID))
        entries.push_back(std::make_shared<SetItemCountToZeroDebugEntry>(DebugGroup::General, *oil));
    entries.push_back(std::make_shared<ToggleAsteriskLocalizationDebugEntry>());
    entries.push_back(std::make_shared<ToggleDebugChannelDebugEntry>(DebugGroup::General));
    entries.push_back(std::make_shared<SetGameQualityDebugEntry>(DebugGroup::General));
    // A start without the tutorials (scripted sessions about other screens) has no manager to skip.
    if (locator.GetServiceOrDefault<TutorialManager>())
        entries.push_back(std::make_shared<SkipTutorialDebugEntry>());

    for (const char* address :
         {MetaViewTemplates::kMetaTasksView, MetaViewTemplates::kTownView,
          PlayerLevelTemplates::kPlayerLevelView, DailyRewardsTemplates::kDailyRewardsView})
        entries.push_back(std::make_shared<ShowViewDebugEntry>(address));
    // This lookup asks for the event's own class and so cannot go through item(); it logs its own
    // miss.
    if (const auto* festival = descriptions.FindDescription<TimedEventItemDescription>(kFireflyFestivalId))
        entries.push_back(std::make_shared<StartTimedEventDebugEntry>(*festival));
    else
        engine::Log::Error("The timed-event debug entry is left out: no event 80001.", kLogTag);
    entries.push_back(std::make_shared<CompleteAreaDebugEntry>());
    entries.push_back(std::make_shared<CompleteAreaGroupDebugEntry>());
    return entries;
}

// An early return leaves the start with neither service nor badge, because the scene subscription
// comes last.
void InstallDebugService(MainController& controller, StartUpServices& services) {
    Halvorn::ServiceLocator& locator = services.serviceLocator();
    // The cast gives null for a validation service of another kind as well as for none at all, so
    // one test covers both.
    auto* validation = dynamic_cast<OfflineValidationService*>(controller.validationService());
    auto* descriptions = controller.descriptionDatabase();
    // All four are dereferenced to make the service, so they are tested together first.
    if (!validation || !descriptions || !controller.userService() || !controller.gameDateTime()) {
        engine::Log::Error("The debug service needs the offline services of the start; it is not made.",
                           kLogTag);
        return;
    }
    // The start's services take the shared pointer; the plain one is used just within this
    // function.
    OfflineDebugService* debugService = services.Own(std::make_shared<OfflineDebugService>(
        locator, *validation, *descriptions, *controller.userService(), *controller.gameDateTime()));
    for (const auto& entry : GameEntries(*descriptions, locator)) {
        // Registering can throw, so each entry has its own try and one failure does not stop the
        // entries after it.
        try {
            debugService->RegisterDebug(entry);
        } catch (const std::exception& error) {
            // An entry without its services is left out; the start goes on.
            debugService->UnregisterDebug(entry);
            engine::Log::Error("The debug entry \"" + entry->title() + "\" is left out: " + error.what(),
                               kLogTag);
        }
    }

    // The badge goes on every main-menu scene this start loads.
    const auto id =
        engine::SceneManager::sceneLoaded.Add([&locator](engine::Scene& scene, engine::LoadSceneMode) {
            // The handler hears of other scenes too, hence the test of the name. It holds the
            // locator by reference, so the locator must last until the handler is removed.
            if (scene.name() == MainController::kMainMenuScene)
                ServiceLocatorExtensions::InstantiatePrefab(locator, DebugTemplates::kDebugButton);
        });
    // The id is captured by value because this function has returned by then. Without the removal,
    // a second start would have two handlers and so two badges.
    services.OnTearDown([id] { engine::SceneManager::sceneLoaded.Remove(id); });
}

}  // namespace

void InstallDebugConfiguration() {
    RegisterDebugChannel();
    DebugTemplates::Register();
    // The installer is a plain function that gets what it needs as arguments, so nothing of one
    // start is carried into the next.
    StartUpServices::SetInstaller(StartUpSlot::Debug, InstallDebugService);
}
