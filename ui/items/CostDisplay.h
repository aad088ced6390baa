#pragma once

#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"
#include "state/costs/CostDescription.h"
#include "ui/displays/IConsumer.h"
#include "ui/displays/IUnsetable.h"

class AccountManager;
class CountLabel;

// Shows a price: the cost's icon and its amount for the current player.
class CostDisplay : public engine::Cloneable<CostDisplay>,
                    public IConsumer<const CostDescription*>,
                    public IUnsetable,
                    public Halvorn::IServiceConsumer {
  public:
    CostDisplay() { receivesFrameCalls_ = false; }
    CostDisplay(const CostDisplay& other);

    engine::Ref<engine::Transform> iconContainer;
    engine::Ref<CountLabel> countLabel;
    AccountManager* accountManager = nullptr;
    const CostDescription* costs() const { return costs_; }

    const CostDescription* const& objectToConsume() const override { return costs_; }
    // Replaces the icon shown (the container is emptied first) and writes the amount.
    void SetObjectToConsume(const CostDescription* cost) override;
    void Unset() override;
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    const CostDescription* costs_ = nullptr;
};
