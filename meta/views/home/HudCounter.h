#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

class BaseItem;
class IAccountManager;

namespace engine {
class TextGraphic;
}

// A counter of the heads-up display: how many of its items (coins, stars, lamp
// oil, or both kinds of pearls together) the player holds, kept up to date while it is shown.
class HudCounter : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    HudCounter() { receivesFrameCalls_ = false; }

    std::vector<int> itemIds;
    engine::Ref<engine::TextGraphic> countText;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

  private:
    void Listen(bool listen);

    IAccountManager* accountManager_ = nullptr;
    std::vector<std::shared_ptr<BaseItem>> items_;
    bool listening_ = false;
};
