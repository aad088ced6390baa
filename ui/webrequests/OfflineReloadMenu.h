#pragma once

#include "engine/scene/Component.h"

class IWebServiceRequestManager;
namespace engine {
class GameObject;
class TextGraphic;
}  // namespace engine
namespace Halvorn::AssetManagement {
class IAssetManager;
}

// The screen shown once the request manager has given up on a request after
// its automatic retry: game time stands still while it is open, the player
// tries again with a wait that doubles from 2 to at most 60 seconds between
// tries, and the menu closes itself once a request completes. The request
// manager it is given must outlive it.
class OfflineReloadMenu : public engine::Component {
  public:
    static constexpr const char* TEMPLATE_PATH = "Templates/OfflineReloadMenu";
    static constexpr float INITIAL_WAIT_DURATION = 2.0f;
    static constexpr float MAX_WAIT_DURATION = 60.0f;

    // The try-again button's two objects (the active one and the greyed one)
    // and the countdown label, from the template.
    engine::GameObject* enabledTryButton = nullptr;
    engine::GameObject* disabledTryButton = nullptr;
    engine::TextGraphic* waitDurationText = nullptr;
    IWebServiceRequestManager* webServiceRequestManager = nullptr;
    // Real time since start-up of the last try.
    float previousTryTime = 0;
    // The current wait; 0 before the first try.
    float waitDuration = 0;
    // The game's time scale before the menu paused it.
    float previousTimeScale = 1;

    // Opens the menu (a fixed menu of TEMPLATE_PATH) with the manager, unless one is open.
    static void TryCreate(Halvorn::AssetManagement::IAssetManager& assetManager,
                          IWebServiceRequestManager* webServiceRequestManager);
    void Inject(IWebServiceRequestManager* manager);
    // Bound to the try-again button.
    void OnTryAgainClick();
    // The wait after the current one: 2 after none, else twice the current, at most 60.
    static float NextWaitDuration(float waitDuration);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnRequestCompleted();
    void Subscribe();
    void Unsubscribe();
};
