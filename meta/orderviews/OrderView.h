#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

namespace engine {
class Button;
class TextGraphic;
class Transform;
}  // namespace engine
class DestroySlotItemCommand;
class EventBus;
class IValidationService;
class OrderItem;
class OrderMergeableView;
class OrdersRewardletsManager;

// The card of one open order in the board's order strip: customer, first reward and its count,
// one icon per asked unit, and the complete button, which is enabled while the board holds
// what the order asks for. Pressing it hands the order in.
class OrderView : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    OrderView() { receivesFrameCalls_ = false; }
    ~OrderView() override;

    engine::Button* completeButton = nullptr;
    std::string mergeableReference;
    engine::Transform* mergeableContainer = nullptr;
    engine::Transform* rewardIcon = nullptr;
    engine::Transform* customerIcon = nullptr;
    engine::TextGraphic* rewardCountLabel = nullptr;
    engine::TextGraphic* debugLabel = nullptr;
    // Seconds.
    float scaleUpTimer = 0;
    float scaleDownTimer = 0;
    float waitToCompleteTimer = 0;

    OrdersRewardletsManager* rewardletsManager = nullptr;
    DestroySlotItemCommand* destroySlotItemCommand = nullptr;
    EventBus* eventBus = nullptr;
    IValidationService* validationService = nullptr;
    Halvorn::IServiceLocator* serviceLocator = nullptr;

    std::vector<OrderMergeableView*> orderMergeableViews;
    std::shared_ptr<OrderItem> orderItem;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    // Shows the order (rolling its rewards when it has none, as a restored order) and grows in.
    void Initialize(std::shared_ptr<OrderItem> order);
    // Bound to the complete button: flies the rewards off the card, shrinks it, takes the asked
    // items off the board, completes the order, announces it and goes after waitToCompleteTimer.
    void TryCompleteOrder();
    // The item icon at that place on the card (0 first), or none.
    OrderMergeableView* FindMergeableView(int index) const;
    // True once the card has handed its order in.
    bool isCompleted() const { return completed_; }

    void OnDestroy() override;

  private:
    void RefreshIcons();
    void OnCompletionUpdated(OrderItem& order);
    void OnIndexUpdated(int index);
    void Unsubscribe();
    engine::Routine DestroyAfterWait();

    engine::Event<OrderItem&>::Id completionSubscription_ = 0;
    engine::Event<int>::Id indexSubscription_ = 0;
    bool completed_ = false;
};
