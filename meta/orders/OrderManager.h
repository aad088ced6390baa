#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

namespace engine {
class Transform;
}
namespace Halvorn {
class ServiceLocator;
namespace Descriptions {
class IDescriptionDatabase;
}
}  // namespace Halvorn
class BoardDisplay;
class BoardLoader;
class BoardItem;
class CompleteOrderValidationCommand;
class CreateOrderValidationCommand;
class CustomerDescription;
class IRequirementContext;
class ITutorialManager;
class IValidationService;
class LocalUser;
class OrderItem;
class OrderItemDescription;
class OrderView;
class Slot;

// Keeps the open orders of one shown board: loads them from the player, fills the board's free
// star and regular places with new ones, recounts and re-sorts them whenever a slot's item
// changes, and closes and replaces an order once its card hands it in. One per board screen,
// next to the board's loader; registered in the app's locator while it lives.
class OrderManager : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    OrderManager() { receivesFrameCalls_ = false; }
    ~OrderManager() override;

    // The board screen's loader, the card template and the strip the cards go in.
    BoardLoader* boardLoader = nullptr;
    std::string orderViewReference;
    engine::Transform* orderContainer = nullptr;

    std::vector<std::shared_ptr<OrderItem>> orders;
    BoardItem* boardItem = nullptr;
    // Every card made, in creation order (those of completed orders too, until they are gone).
    std::vector<engine::Ref<OrderView>> orderViews;
    CreateOrderValidationCommand* createOrderCommand = nullptr;
    CompleteOrderValidationCommand* completeOrderCommand = nullptr;
    std::vector<const OrderItemDescription*> regularOrderItemDescriptions;
    std::vector<const OrderItemDescription*> starOrderItemDescriptions;
    std::vector<const CustomerDescription*> customerDescriptions;
    IRequirementContext* requirementContext = nullptr;
    IValidationService* validationService = nullptr;
    LocalUser* localUser = nullptr;
    ITutorialManager* tutorialManager = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    // Once the loader has its board view (at once when it has one already) and the view is
    // ready: loads the board's orders, fills the free places and starts listening to the board.
    void OnBoardLoaded(BoardDisplay* display);

    // The first live card of an open order of that description (or of that uid), or none.
    OrderView* FindOrderView(int orderItemId) const;
    OrderView* FindOrderViewFromUid(int orderItemUid) const;

    // Fills every free star place, then every free regular place, while valid descriptions last.
    void TryCreateOrder();
    bool IsValid(const OrderItemDescription& description) const;

    void OnDestroy() override;

  private:
    void SetUpOrders(BoardDisplay& display);
    void LoadOrders();
    void SetUpOrder(const std::shared_ptr<OrderItem>& order);
    void TryCreateOrderFrom(const std::vector<const OrderItemDescription*>& descriptions);
    int CountOpen(bool starOrders) const;
    void OnSlotItemChanged(Slot& slot, int oldItemUid);
    void OnOrderCompleted(OrderItem& order);
    void StopListening();

    Halvorn::IServiceLocator* serviceLocator_ = nullptr;
    Halvorn::ServiceLocator* registeredIn_ = nullptr;
    bool registeredInApp_ = false;
    BoardDisplay* display_ = nullptr;
    engine::Event<Slot&, int>::Id slotSubscription_ = 0;
    engine::Event<BoardDisplay*>::Id loadedSubscription_ = 0;
    engine::Event<BoardDisplay*>::Id readySubscription_ = 0;
    mutable std::set<int> reportedInvalid_;
};
