#pragma once

#include <memory>
#include <string>

#include "state/items/components/StackableComponent.h"
#include "ui/displays/IRefreshable.h"
#include "ui/items/ItemConsumers.h"

namespace engine {
class TextGraphic;
}

// The count of an item's stack on a label, following every change of that stack.
class StackableComponentDisplay : public ItemComponentConsumer<StackableComponent>, public IRefreshable {
  public:
    StackableComponentDisplay() { receivesFrameCalls_ = false; }
    StackableComponentDisplay(const StackableComponentDisplay&) = delete;
    ~StackableComponentDisplay() override;

    engine::Ref<engine::TextGraphic> amountText;
    void SetAmountString(const std::string& text);

    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;
    void Refresh() override;
    void OnDestroy() override;

  private:
    void StopListening();

    StackableComponent* shown_ = nullptr;
    // The item of the stack shown, so the stack outlives the subscription.
    std::shared_ptr<BaseItem> shownItem_;
};
