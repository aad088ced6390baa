/*
 * Keeps the open orders of one board: restores them from the player's items, fills free places,
 * sorts them as slots change and replaces completed ones. Control starts in AssignServices, waits
 * until the board is loaded and then ready, and reaches SetUpOrders, which fetches the commands
 * and begins to listen. From then on a completed order leads through OnOrderCompleted back to
 * TryCreateOrder. The orders list is shared by all of these steps and decides which places are
 * free.
 */
#include "meta/orders/OrderManager.h"

#include <algorithm>

#include "board/loading/BoardLoader.h"
#include "board/model/BoardItem.h"
#include "board/model/BoardItemDescription.h"
#include "board/views/BoardDisplay.h"
#include "engine/log/Log.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "foundation/sceneutil/SceneObjectUtils.h"
#include "foundation/util/RandomUtils.h"
#include "meta/orders/OrderCommands.h"
#include "meta/orders/OrderItem.h"
#include "meta/orderviews/OrderView.h"
#include "shell/main/MainController.h"
#include "state/accounts/AccountManager.h"
#include "state/commands/IValidationService.h"
#include "state/context/ITutorialManager.h"
#include "state/items/ItemIdConstants.h"
#include "state/user/LocalUser.h"

OrderManager::~OrderManager() {
    StopListening();
}

void OrderManager::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    serviceLocator_ = &serviceLocator;
    validationService = serviceLocator.GetServiceOrDefault<IValidationService>();
    if (auto* accounts = serviceLocator.GetServiceOrDefault<AccountManager>())
        localUser = accounts->localUser.get();
    tutorialManager = serviceLocator.GetServiceOrDefault<ITutorialManager>();
    // The lists are emptied first so that a repeated call does not enter each description twice.
    customerDescriptions.clear();
    regularOrderItemDescriptions.clear();
    starOrderItemDescriptions.clear();
    if (auto* database = serviceLocator.GetServiceOrDefault<Halvorn::Descriptions::IDescriptionDatabase>()) {
        for (const CustomerDescription* customer : database->FindDescriptions<CustomerDescription>())
            customerDescriptions.push_back(customer);
        // Star and regular orders have separate capacities on the board, so they are split once
        // here and drawn from separately.
        for (const OrderItemDescription* order : database->FindDescriptions<OrderItemDescription>())
            (order->isStarOrder() ? starOrderItemDescriptions : regularOrderItemDescriptions)
                .push_back(order);
    }
    // Without a user there is no context, and IsValid then rejects every order.
    requirementContext = localUser ? localUser->GetDefaultRequirementContext() : nullptr;
    // The app's locator, so screens of other scenes (hints, analytics) find the orders.
    MainController* mainController = MainController::instance();
    Halvorn::ServiceLocator* appLocator = mainController ? mainController->serviceLocator() : nullptr;
    // Tells StopListening whether the locator belongs to the main controller and so may be gone
    // before this object.
    registeredInApp_ = appLocator != nullptr;
    if (!appLocator)
        appLocator = dynamic_cast<Halvorn::ServiceLocator*>(&serviceLocator);
    // Registers only while no registration is held, so a repeated call keeps the first locator,
    // the one StopListening will unregister from.
    if (appLocator && !registeredIn_) {
        appLocator->Register(this);
        registeredIn_ = appLocator;
    }
    if (!boardLoader)
        return;
    // A display that already exists is used directly, since its load event may have passed;
    // otherwise the handler waits for one event and then removes itself.
    if (boardLoader->display())
        OnBoardLoaded(boardLoader->display());
    else if (!loadedSubscription_)
        loadedSubscription_ = boardLoader->BoardLoadedEvent.Add([this](BoardDisplay* display) {
            boardLoader->BoardLoadedEvent.Remove(loadedSubscription_);
            // A zero id tells StopListening that there is nothing left to remove.
            loadedSubscription_ = 0;
            OnBoardLoaded(display);
        });
}

void OrderManager::OnBoardLoaded(BoardDisplay* display) {
    if (!display)
        return;
    // Kept because StopListening needs the display to drop the BoardReady subscription.
    display_ = display;
    if (display->isReady()) {
        SetUpOrders(*display);
        return;
    }
    if (!readySubscription_)
        readySubscription_ = display->BoardReady.Add([this](BoardDisplay* ready) {
            display_->BoardReady.Remove(readySubscription_);
            readySubscription_ = 0;
            SetUpOrders(*ready);
        });
}

void OrderManager::SetUpOrders(BoardDisplay& display) {
    boardItem = display.objectToConsume().get();
    // Leaving here keeps createOrderCommand unset on a first set-up, which makes TryCreateOrder do
    // nothing.
    if (!boardItem || !validationService || !localUser)
        return;
    createOrderCommand = &validationService->GetCommand<CreateOrderValidationCommand>();
    completeOrderCommand = &validationService->GetCommand<CompleteOrderValidationCommand>();
    // Old cards have to go before LoadOrders, which puts new ones into the same container.
    if (orderContainer)
        SceneObjectUtils::DestroyAllChildren(*orderContainer);
    // Restored orders must be in the list before TryCreateOrder counts free places, or new orders
    // would take places that are already in use.
    LoadOrders();
    TryCreateOrder();
    // Changes made before this point need no event, because SetUpOrder refreshes each order it
    // adds.
    slotSubscription_ = boardItem->board().SlotItemChangedEvent.Add(
        [this](Slot& slot, int oldItemUid) { OnSlotItemChanged(slot, oldItemUid); });
}

void OrderManager::LoadOrders() {
    orders.clear();
    std::vector<std::shared_ptr<OrderItem>> stale;
    // This walks the orders of every board the player holds. Each gets its board resolved, but
    // only those of this board go on.
    for (const auto& order : localUser->FindItems<OrderItem>()) {
        if (!order->boardItem) {
            // A restored order: its saved board, or the main board when the player holds no such board.
            auto board = localUser->FindItem<BoardItem>(order->savedBoardId);
            if (!board)
                board = localUser->FindItem<BoardItem>(ItemIdConstants::MAIN_BOARD_ID);
            order->boardItem = board.get();
        }
        if (order->boardItem != boardItem)
            continue;
        if (!order->loadProblem().empty()) {
            // Only collected here, because Discard removes the order from the player's items,
            // which this loop is going through.
            stale.push_back(order);
            continue;
        }
        orders.push_back(order);
    }
    for (const auto& order : stale) {
        engine::Log::Error("The saved order " + std::to_string(order->uid()) + " (" +
                               (order->orderItemDescription() ? order->orderItemDescription()->name : "?") +
                               ") cannot be restored: " + order->loadProblem() + "; it is dropped",
                           "Orders");
        completeOrderCommand->Discard(order);
    }
    // Runs once the list is complete and the unusable orders are gone.
    for (const auto& order : orders) SetUpOrder(order);
}

void OrderManager::SetUpOrder(const std::shared_ptr<OrderItem>& order) {
    // The second argument tags the handler with this manager, which lets RemoveOwner drop it later
    // without a stored id.
    order->OrderCompletedEvent.Add([this](OrderItem& completed) { OnOrderCompleted(completed); }, this);
    if (serviceLocator_ && orderContainer && !orderViewReference.empty()) {
        engine::GameObject* card = ServiceLocatorExtensions::Instantiate(
            *serviceLocator_, Halvorn::AssetManagement::AssetReference(orderViewReference), orderContainer);
        // An order whose card cannot be made, or has no OrderView, stays open without a view.
        if (auto* view = card ? card->GetComponent<OrderView>() : nullptr) {
            view->Initialize(order);
            orderViews.emplace_back(view);
        }
    }
    // Comes after the card is initialised, so a card that listens for completion receives the
    // first count.
    order->RefreshOrderCompletion();
}

// Each successful creation calls this method again from its callback, so one call fills the board
// step by step. With a regular capacity of 3 and none open, the nested calls bring the count to 1,
// 2 and 3 and then stop. Filling also ends when no valid description is left.
void OrderManager::TryCreateOrder() {
    if (!boardItem || !createOrderCommand)
        return;
    // A star order needs both budget and a free place: with a starOrderCount of 2, a capacity of 1
    // and one star order open, none is created.
    if (boardItem->starOrderCount > 0 && CountOpen(true) < boardItem->starOrderCapacity)
        TryCreateOrderFrom(starOrderItemDescriptions);
    // The nested fills of the star step may have filled places; count again.
    if (CountOpen(false) < boardItem->regularOrderCapacity)
        TryCreateOrderFrom(regularOrderItemDescriptions);
}

int OrderManager::CountOpen(bool starOrders) const {
    return static_cast<int>(std::count_if(orders.begin(), orders.end(), [starOrders](const auto& order) {
        // An order without a description counts for neither kind.
        return order->orderItemDescription() && order->orderItemDescription()->isStarOrder() == starOrders;
    }));
}

bool OrderManager::IsValid(const OrderItemDescription& description) const {
    const BoardItemDescription* board = boardItem ? boardItem->boardItemDescription() : nullptr;
    if (!board)
        return false;
    const bool offeredHere = std::any_of(board->orders.begin(), board->orders.end(),
                                         [&](const auto& ref) { return ref.id() == description.Id(); });
    if (!offeredHere)
        return false;
    const std::string problem = description.Problem();
    if (!problem.empty()) {
        // The insert succeeds only the first time for an id, so bad balance data is logged once
        // and not at every attempt to fill a place.
        if (reportedInvalid_.insert(description.Id()).second)
            engine::Log::Error("The order " + description.name + " is never offered: " + problem, "Orders");
        return false;
    }
    if (!requirementContext || !description.AreRequirementsSatisfied(*requirementContext))
        return false;
    // Only orders open on this board are compared; completed ones are a matter for the
    // requirements above.
    if (description.isUnique)
        for (const auto& order : orders)
            if (order->orderItemDescription() && order->orderItemDescription()->Id() == description.Id())
                return false;
    return true;
}

void OrderManager::TryCreateOrderFrom(const std::vector<const OrderItemDescription*>& descriptions) {
    std::vector<const OrderItemDescription*> valid;
    for (const OrderItemDescription* description : descriptions)
        if (description && IsValid(*description))
            valid.push_back(description);
    if (valid.empty())
        return;
    // Priority is strict, not a weight: with valid orders of priority 5, 5 and 1, one of the two
    // fives is drawn at random, and the third has a chance only when neither five is valid.
    int highest = valid.front()->priority;
    for (const OrderItemDescription* description : valid) highest = std::max(highest, description->priority);
    std::vector<const OrderItemDescription*> offered;
    for (const OrderItemDescription* description : valid)
        if (description->priority == highest)
            offered.push_back(description);
    const OrderItemDescription* picked = RandomUtils::PickRandom(offered);
    createOrderCommand->Run(
        picked, boardItem, customerDescriptions,
        [this] {
            // Copied before anything else, because TryCreateOrder below may run the same command
            // again, and its Run resets orderItem.
            const std::shared_ptr<OrderItem> created = createOrderCommand->orderItem;
            // The order must be in the list before the nested TryCreateOrder, as CountOpen and the
            // unique check read it there.
            orders.push_back(created);
            SetUpOrder(created);
            TryCreateOrder();
        },
        nullptr);
}

void OrderManager::OnSlotItemChanged(Slot&, int) {
    // The list may change while the orders refresh (a card's completion); work on a copy.
    const std::vector<std::shared_ptr<OrderItem>> open = orders;
    for (const auto& order : open) order->RefreshOrderCompletion();
    // Fullest orders come first. The sort is stable, so orders with equal completion keep their
    // places and the cards do not swap needlessly.
    std::stable_sort(orders.begin(), orders.end(),
                     [](const auto& a, const auto& b) { return a->completion > b->completion; });
    // Indices are handed out after the sort and from the current list, so orders closed during the
    // refresh get none.
    for (int i = 0; i < static_cast<int>(orders.size()); ++i)
        orders[static_cast<std::size_t>(i)]->SetIndex(i);
}

void OrderManager::OnOrderCompleted(OrderItem& order) {
    // Removed first, so that raising the event again cannot close the order twice.
    order.OrderCompletedEvent.RemoveOwner(this);
    const auto held =
        std::find_if(orders.begin(), orders.end(), [&](const auto& open) { return open.get() == &order; });
    if (held == orders.end())
        return;
    // This copy keeps the order alive after the player's items and the list have let go of it.
    const std::shared_ptr<OrderItem> completed = *held;
    completeOrderCommand->Run(completed, nullptr, nullptr);
    // Searched again instead of reusing held, which any change to the list during Run would
    // invalidate.
    orders.erase(std::find(orders.begin(), orders.end(), completed));
    // Must follow both the command and the erase: the command has recorded a non-repeatable order
    // as completed, and the erase has freed the place and lifted the unique check.
    TryCreateOrder();
    if (tutorialManager && localUser)
        tutorialManager->TryTriggerTutorial(*localUser);
}

// The id is that of the description, which several open orders may share; the first matching card
// is returned. Entries whose view is gone and cards already completed are passed over, since
// completing an order does not take its card out of orderViews.
OrderView* OrderManager::FindOrderView(int orderItemId) const {
    for (const auto& card : orderViews) {
        OrderView* view = card.Get();
        if (view && !view->isCompleted() && view->orderItem && view->orderItem->orderItemDescription() &&
            view->orderItem->orderItemDescription()->Id() == orderItemId)
            return view;
    }
    return nullptr;
}

// Unlike the description id, the uid picks out one particular order.
OrderView* OrderManager::FindOrderViewFromUid(int orderItemUid) const {
    for (const auto& card : orderViews) {
        OrderView* view = card.Get();
        if (view && !view->isCompleted() && view->orderItem && view->orderItem->uid() == orderItemUid)
            return view;
    }
    return nullptr;
}

void OrderManager::OnDestroy() {
    StopListening();
}

// Called from both OnDestroy and the destructor. Subscription ids and registeredIn_ are cleared as
// they are handled, so the second call skips them.
void OrderManager::StopListening() {
    if (boardLoader && loadedSubscription_)
        boardLoader->BoardLoadedEvent.Remove(loadedSubscription_);
    loadedSubscription_ = 0;
    if (display_ && readySubscription_)
        display_->BoardReady.Remove(readySubscription_);
    readySubscription_ = 0;
    if (boardItem && slotSubscription_)
        boardItem->board().SlotItemChangedEvent.Remove(slotSubscription_);
    slotSubscription_ = 0;
    // Orders can outlive this manager in the player's items, and a handler left behind would call
    // into a destroyed object.
    for (const auto& order : orders) order->OrderCompletedEvent.RemoveOwner(this);
    if (registeredIn_) {
        // The app's locator may already be gone with the main controller.
        MainController* mainController = MainController::instance();
        // For the app's locator the stored pointer is only compared, and used once the live
        // controller still returns the same one. A scene locator is unregistered from without this
        // check.
        if (!registeredInApp_ || (mainController && mainController->serviceLocator() == registeredIn_))
            registeredIn_->Unregister(this);
        registeredIn_ = nullptr;
    }
}
