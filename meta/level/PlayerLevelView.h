#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "ui/views/View.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
class IAccountManager;
class IAsyncRefreshable;
class IRefreshable;
class PlayerLevelItem;
class PlayerLevelItemDisplay;
class PlayerLevelUpValidationCommand;

// The level screen: the level, the progress towards the next one, the rewards the next level-up
// pays and the level-up button, enabled exactly when the player can level up. Each press levels
// up once; the screen then refreshes and tells, once its animated parts have finished.
class PlayerLevelView : public View {
  public:
    engine::Ref<PlayerLevelItemDisplay> playerLevelDisplay;
    engine::Ref<engine::Button> levelUpButton;
    engine::Ref<engine::Transform> rewardContainer;
    // The template of one reward row: a display of a reward description.
    std::string rewardTemplate;

    // Raised at the end of every refresh that runs to its end, once the animated parts are done.
    engine::Event<> LevelUpComplete;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Awake() override;
    void OnEnable() override;

    void RefreshVisuals();
    // The level-up button's handler.
    void OnLevelUp();
    // Refreshes only; nothing in the game calls it.
    void LevelUp() { RefreshVisuals(); }

    const std::shared_ptr<PlayerLevelItem>& playerLevelItem() const { return playerLevelItem_; }

  private:
    engine::Routine WaitForAsyncRefreshables();

    IAccountManager* accountManager_ = nullptr;
    PlayerLevelUpValidationCommand* levelUpValidationCommand_ = nullptr;
    std::shared_ptr<PlayerLevelItem> playerLevelItem_;
    std::vector<IRefreshable*> refreshables_;
    std::vector<IAsyncRefreshable*> asyncRefreshables_;
};
