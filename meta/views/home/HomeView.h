#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "state/context/IHomeView.h"
#include "ui/views/View.h"

class AreaController;
class AreaItem;
class AreaRenderer;
class MainMenuRewardletsManager;
class SiteController;

namespace engine {
class Transform;
}

// The home screen: the active area drawn by its own template, and the
// buttons around it (play the board, tasks, rooms, town, quit). The main-menu
// flow listens to its events; it plays the rewards of a completed task as
// rewardlets flying to their counters.
class HomeView : public View, public IHomeView {
  public:
    engine::Event<> PlayGame;
    engine::Event<> PlayEvent;
    engine::Event<> OpenTown;
    engine::Event<> OpenTasks;
    engine::Event<> OpenRooms;
    engine::Event<> QuitApp;
    engine::Event<> TaskRewardsComplete;

    // Where the active area's template is placed.
    engine::Ref<engine::Transform> areaContainer;

    AreaRenderer* areaRenderer() const { return areaRenderer_.Get(); }

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override;
    void OnDisable() override;

    // Plays the rewardlets queued under "Home" and raises TaskRewardsComplete
    // once they have landed (at once when none are queued).
    void ShowTaskRewards();

    // The buttons' entry points; each raises its event.
    void OnPlayGame();
    void OnPlayEvent();
    void OnOpenTasksView();
    void OnOpenRoomsView();
    void OnOpenTownView();
    void OnQuitApp();

  private:
    void UpdateAreaRenderer();
    void DestroyAreaRenderer();
    void OnActiveAreaChanged(const std::shared_ptr<AreaItem>& oldArea,
                             const std::shared_ptr<AreaItem>& newArea);
    void OnRewardletsCompleted();

    // The scene context owns them and may go first when the scene unloads.
    engine::Ref<AreaController> areaController_;
    engine::Ref<SiteController> siteController_;
    engine::Ref<MainMenuRewardletsManager> rewardletsManager_;
    engine::Ref<AreaRenderer> areaRenderer_;
    bool listeningToArea_ = false;
};
