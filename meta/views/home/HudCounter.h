#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

class BaseItem;
class IAccountManager;

namespace engine {
class TextGraphic;
}

// A counter of the heads-up display: how many of one item (coins, stars,
// lamp oil, pearls) the player holds, kept up to date while it is shown.
class HudCounter : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    HudCounter() { receivesFrameCalls_ = false; }

    int itemId = 0;
    engine::Ref<engine::TextGraphic> countText;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

  private:
    void Listen(bool listen);

    IAccountManager* accountManager_ = nullptr;
    std::shared_ptr<BaseItem> item_;
    bool listening_ = false;
};
