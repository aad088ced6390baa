#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/events/EventHandler.h"
#include "foundation/locator/IServiceConsumer.h"

class AreaController;
class AreaItem;
class BaseItem;
class CompleteTaskSuccessEventArgs;
class CountLabel;
class EventBus;
class IAccountManager;
class StackableComponent;

// The home screen's tasks button: how many tasks of the active area the
// player can pay for right now (two at most, as the list shows two), and
// "All done here!" once every task of the area is complete.
class HomeViewTaskButton : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    HomeViewTaskButton() { receivesFrameCalls_ = false; }

    engine::Ref<CountLabel> countLabel;
    engine::Ref<engine::GameObject> areaCompleteLabel;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();

  private:
    void OnStarCountUpdated() { Refresh(); }
    void OnCompleteTaskSuccess(engine::Object*, const CompleteTaskSuccessEventArgs&) { Refresh(); }
    void OnActiveAreaChanged(const std::shared_ptr<AreaItem>&, const std::shared_ptr<AreaItem>&) {
        Refresh();
    }

    IAccountManager* accountManager_ = nullptr;
    // The scene context owns it and may go first when the scene unloads.
    engine::Ref<AreaController> areaController_;
    EventBus* eventBus_ = nullptr;
    // The player's stars; none when the player does not hold the star item.
    std::shared_ptr<BaseItem> starItem_;
    bool listening_ = false;
};
