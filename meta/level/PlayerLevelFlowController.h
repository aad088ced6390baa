#pragma once

#include <memory>
#include <vector>

#include "foundation/assets/content/AssetReference.h"
#include "foundation/locator/IServiceConsumer.h"
#include "meta/flows/FlowComponent.h"

class EventBus;
class FlowStack;
class LevelUpEventArgs;
class PlayerLevelView;
class Reward;
class RewardsView;
class ViewManager;
namespace Halvorn::UI {
class MenuBase;
}

// The level screen's flow: it shows the level screen; after each level-up the screen refreshes,
// then a rewards screen lists what was paid, and closing it brings the level screen back.
// Closing the level screen ends the flow.
class PlayerLevelFlowController : public FlowComponent, public Halvorn::IServiceConsumer {
  public:
    Halvorn::AssetManagement::AssetReference levelViewReference;
    Halvorn::AssetManagement::AssetReference rewardsViewReference;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void StartFlow() override;
    void StopFlow() override;
    void TearDownFlow() override;
    void OnDestroy() override;

    PlayerLevelView* levelView() const { return levelView_.Get(); }

  private:
    void OnLevelUp(engine::Object* sender, const LevelUpEventArgs& eventArgs);
    void OnLevelUpComplete();
    void OnRewardsViewDestroyed(Halvorn::UI::MenuBase* view);
    void OnLevelViewDestroyed(Halvorn::UI::MenuBase* view);
    void Leave();

    ViewManager* viewManager_ = nullptr;
    FlowStack* flowStack_ = nullptr;
    EventBus* eventBus_ = nullptr;
    engine::Ref<PlayerLevelView> levelView_;
    engine::Ref<RewardsView> rewardsView_;
    std::vector<std::shared_ptr<Reward>> rewards_;
    std::uint64_t levelViewDestroyed_ = 0;
    std::uint64_t levelUpComplete_ = 0;
    std::uint64_t rewardsViewDestroyed_ = 0;
    bool listening_ = false;
};

// The level badge's button: it pushes the level screen's flow.
class PlayerLevelButton : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    PlayerLevelButton() { receivesFrameCalls_ = false; }

    engine::Ref<PlayerLevelFlowController> flowController;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void TriggerFlow();

  private:
    FlowStack* flowStack_ = nullptr;
};
