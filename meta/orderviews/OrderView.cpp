/*
 * Carries one order's card from its first showing to the hand-in. Initialize fills the card and
 * subscribes to the order, whose events then drive the button and the card's place in the strip.
 * TryCompleteOrder sets completed_, which keeps the button off from then on, and ends by starting
 * the routine that destroys the card. AssignServices has to run before Initialize, because without
 * a locator no item icons are made.
 */
#include "meta/orderviews/OrderView.h"

#include "board/commands/SlotItemCommands.h"
#include "board/model/BoardItem.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "foundation/sceneutil/SceneObjectUtils.h"
#include "meta/orders/CompleteOrderEventArgs.h"
#include "meta/orders/OrderItem.h"
#include "meta/orderviews/OrderMergeableView.h"
#include "meta/rewardlets/OrdersRewardletsManager.h"
#include "state/commands/IValidationService.h"
#include "state/commands/OfflineValidationService.h"

OrderView::~OrderView() {
    Unsubscribe();
}

void OrderView::AssignServices(Halvorn::IServiceLocator& locator) {
    serviceLocator = &locator;
    rewardletsManager = locator.GetServiceOrDefault<OrdersRewardletsManager>();
    eventBus = locator.GetServiceOrDefault<EventBus>();
    validationService = locator.GetServiceOrDefault<IValidationService>();
    // The command comes from the validation service, so without that service it stays null and the
    // hand-in removes no items.
    if (validationService)
        destroySlotItemCommand = &validationService->GetCommand<DestroySlotItemCommand>();
}

void OrderView::Initialize(std::shared_ptr<OrderItem> order) {
    Unsubscribe();
    orderItem = std::move(order);
    if (!orderItem)
        return;
    // Goes before the loop, since it empties the container that the loop fills.
    RefreshIcons();
    for (const auto& mergeable : orderItem->mergeables)
        for (int unit = 1; unit <= mergeable->requiredCount; ++unit) {
            OrderMergeableView* icon = nullptr;
            if (serviceLocator && !mergeableReference.empty())
                if (engine::GameObject* copy = ServiceLocatorExtensions::Instantiate(
                        *serviceLocator, Halvorn::AssetManagement::AssetReference(mergeableReference),
                        mergeableContainer))
                    icon = copy->GetComponent<OrderMergeableView>();
            if (!icon)
                continue;
            icon->Initialize(mergeable, unit);
            orderMergeableViews.push_back(icon);
        }
    if (debugLabel)
        engine::Destroy(debugLabel->gameObject());
    // Nulled so that a later Initialize does not destroy the label again.
    debugLabel = nullptr;
    completionSubscription_ =
        orderItem->CompletionUpdatedEvent.Add([this](OrderItem& updated) { OnCompletionUpdated(updated); });
    indexSubscription_ = orderItem->IndexUpdatedEvent.Add([this](int index) { OnIndexUpdated(index); });
    // Sets the button for the board as it is now instead of waiting for the next event.
    OnCompletionUpdated(*orderItem);
    transform()->SetLocalScale({0, 0, 0});
    engine::Tw::Scale(transform(), 1.0f, scaleUpTimer);
}

void OrderView::RefreshIcons() {
    // Rewards are rolled only for an order without any, so one that has them keeps them. This must
    // precede the read of the first reward below.
    if (orderItem->rewards.empty() && orderItem->boardItem)
        orderItem->CreateReward(*orderItem->boardItem);
    if (!orderItem->rewards.empty() && orderItem->rewards.front()) {
        const Reward& first = *orderItem->rewards.front();
        if (rewardIcon)
            first.CreateIcon(*rewardIcon);
        if (rewardCountLabel)
            rewardCountLabel->SetText(std::to_string(first.count));
    }
    if (orderItem->customerDescription && customerIcon)
        orderItem->customerDescription->CreateIcon(*customerIcon);
    if (mergeableContainer)
        SceneObjectUtils::DestroyAllChildren(*mergeableContainer);
}

void OrderView::OnCompletionUpdated(OrderItem& order) {
    // The completed_ test matters when the board still satisfies the order after the hand-in, as
    // with two A1 for an order that asked for one.
    if (completeButton)
        completeButton->SetInteractable(!completed_ && order.IsSatisfied());
}

void OrderView::OnIndexUpdated(int index) {
    transform()->SetSiblingIndex(index);
}

void OrderView::TryCompleteOrder() {
    if (completed_ || !orderItem || !orderItem->IsSatisfied())
        return;
    // Set first: the board changes below refresh this card while it completes.
    completed_ = true;
    // A local share keeps the order alive to the end of this method, whatever the calls below do
    // to the card's own pointer.
    const std::shared_ptr<OrderItem> order = orderItem;
    if (rewardletsManager) {
        for (const auto& reward : order->rewards)
            if (reward)
                rewardletsManager->CreateAndEnqueue(OrdersRewardletsManager::Tag, *reward,
                                                    transform()->position());
        rewardletsManager->Play();
    }
    engine::Tw::Scale(transform(), 0.0f, scaleDownTimer);
    // Collected before any item is destroyed, while the items still stand in their slots; the same
    // list goes out with the event.
    const std::vector<Slot*> slots = order->GetSlotsToRemove();
    // The items leave the board and the order is paid in one save, so no save holds the items
    // gone and the order unpaid. A batch already open (a tutorial's) holds the saves anyway.
    auto* offline = dynamic_cast<OfflineValidationService*>(validationService);
    // With another kind of service, or none, the cast gives null and no open batch is assumed. The
    // same flag guards EndBatch, so a batch opened elsewhere is left for its opener to close.
    const bool batchOpen = offline && offline->isBatching;
    if (validationService && !batchOpen)
        validationService->StartBatch();
    if (destroySlotItemCommand)
        for (Slot* slot : slots) destroySlotItemCommand->Run(slot, nullptr, nullptr);
    order->CompleteOrder();
    if (validationService && !batchOpen)
        validationService->EndBatch();
    // Posted after the items are gone and the order is completed, so listeners see the slots
    // already emptied.
    if (eventBus)
        eventBus->Post(this, CompleteOrderEventArgs(order, slots));
    StartRoutine(DestroyAfterWait());
}

engine::Routine OrderView::DestroyAfterWait() {
    // The object has to outlive the shrink, so this wait should not be shorter than
    // scaleDownTimer.
    co_yield engine::WaitForSeconds(waitToCompleteTimer);
    engine::Destroy(gameObject());
}

OrderMergeableView* OrderView::FindMergeableView(int index) const {
    // Negative values are refused before the cast to size_t, which would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(orderMergeableViews.size()))
        return nullptr;
    return orderMergeableViews[static_cast<std::size_t>(index)];
}

void OrderView::OnDestroy() {
    Unsubscribe();
}

void OrderView::Unsubscribe() {
    if (orderItem) {
        if (completionSubscription_)
            orderItem->CompletionUpdatedEvent.Remove(completionSubscription_);
        if (indexSubscription_)
            orderItem->IndexUpdatedEvent.Remove(indexSubscription_);
    }
    // Cleared so that the destructor's call after OnDestroy removes nothing twice.
    completionSubscription_ = 0;
    indexSubscription_ = 0;
}
