#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

namespace engine {
class TextGraphic;
}
class BaseItem;

// A counter of the board screen's top bar: the player's units of one or more resources added
// up (the two kinds of Moonpearls count together), kept up to date.
class ResourceCounter : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    ResourceCounter() { receivesFrameCalls_ = false; }

    std::vector<int> itemDescriptionIds;
    engine::TextGraphic* label = nullptr;

    int count() const;
    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Refresh();
    void OnDestroy() override { Unsubscribe(); }

  private:
    void Unsubscribe();

    struct Watched {
        std::shared_ptr<BaseItem> item;
        std::uint64_t subscription = 0;
    };
    std::vector<Watched> watched_;
};
