#pragma once

#include <memory>
#include <vector>

#include "board/inventory/InventoryItem.h"
#include "board/model/BoardItem.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/displays/IConsumer.h"

namespace Halvorn {
class ServiceLocator;
namespace Descriptions {
class IDescriptionDatabase;
}
}  // namespace Halvorn

class AccountManager;
class InventoryDisplay;
class InventoryItemDescription;
class IValidationService;

// Sits on a board screen and, once the board is loaded, finds or creates the player's inventory
// of that board, registers the inventory display and the inventory commands, and hands the
// inventory to the consumers below it. A board that no inventory lists goes on without one.
class InventoryLoader : public engine::Component,
                        public Halvorn::IServiceConsumer,
                        public IConsumer<std::shared_ptr<BoardItem>> {
  public:
    using InventoryConsumerOf = IConsumer<std::shared_ptr<InventoryItem>>;

    InventoryLoader() { receivesFrameCalls_ = false; }
    InventoryLoader(const InventoryLoader&) = delete;
    // A loader that never came alive in a scene still gives back what it registered.
    ~InventoryLoader() override;

    InventoryDisplay* display = nullptr;
    Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase = nullptr;
    IValidationService* validationService = nullptr;
    Halvorn::ServiceLocator* serviceLocator = nullptr;
    AccountManager* accountManager = nullptr;
    std::vector<InventoryConsumerOf*> consumers;

    const std::shared_ptr<BoardItem>& objectToConsume() const override { return objectToConsume_; }
    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void SetObjectToConsume(std::shared_ptr<BoardItem> boardItem) override;

    void OnDestroy() override;

  private:
    const InventoryItemDescription* FindInventoryDescription(const BoardItem& boardItem) const;
    void Serve(const std::shared_ptr<InventoryItem>& inventory);
    void Unregister();

    std::shared_ptr<BoardItem> objectToConsume_;
    bool registered_ = false;
};
