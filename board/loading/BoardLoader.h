#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"
#include "state/items/ItemIdConstants.h"
#include "ui/displays/IConsumer.h"

namespace Halvorn {
class ServiceLocator;
}
class BoardDisplay;
class BoardItem;
class EventBus;
class IAccountManager;
class IHintsManager;
class IValidationService;

// The root of a board screen. Given services, it registers the board's command table; enabled,
// it finds or creates the player's board item of `boardId`, binds the live items to the slots,
// hands the board item to every board-item consumer below it (the board view first among them),
// registers the board view as a service and posts BoardEnterEventArgs. Disabled, it posts
// BoardExitEventArgs; destroyed, it unregisters the commands it registered.
class BoardLoader : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    using BoardItemConsumer = IConsumer<std::shared_ptr<BoardItem>>;

    BoardLoader() { receivesFrameCalls_ = false; }

    int boardId = ItemIdConstants::MAIN_BOARD_ID;
    // Raised with the board view once the board item has been handed to the consumers.
    engine::Event<BoardDisplay*> BoardLoadedEvent;
    IValidationService* validationService = nullptr;
    Halvorn::ServiceLocator* serviceLocator = nullptr;
    EventBus* eventBus = nullptr;
    IHintsManager* hintsManager = nullptr;
    std::vector<BoardItemConsumer*> consumers;
    std::shared_ptr<BoardItem> currentBoardItem;

    BoardDisplay* display() const { return display_; }
    IAccountManager* accountManager() const { return accountManager_; }

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Load();
    std::shared_ptr<BoardItem> FindBoardItem() const;
    std::shared_ptr<BoardItem> CreateBoardItem();
    void BindItems(BoardItem& boardItem);
    void HandOver(const std::shared_ptr<BoardItem>& boardItem);

    BoardDisplay* display_ = nullptr;
    IAccountManager* accountManager_ = nullptr;
    std::vector<std::type_index> registeredCommands_;
    // The validation service may go before the screen (the app's services at quit).
    engine::Ref<engine::Object> validationServiceAlive_;
    // So may the hints manager, a component of the main controller's object.
    engine::Ref<engine::Object> hintsManagerAlive_;
};
