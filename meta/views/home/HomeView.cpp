/*
 * Keeps one drawing in step with the active area and turns button presses and finished rewards
 * into events. OnEnable brings the drawing up to date and then listens for area changes until
 * OnDisable; a change in between destroys the drawing and builds the next. ShowTaskRewards locks
 * the view, plays the rewardlets and unlocks it in OnRewardletsCompleted before telling its
 * listeners.
 */
#include "meta/views/home/HomeView.h"

#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/areas/AreaController.h"
#include "meta/areas/SiteController.h"
#include "meta/rendering/AreaRenderer.h"
#include "meta/rewardlets/MainMenuRewardletsManager.h"
#include "meta/views/home/AreaDrawing.h"
#include "state/meta_api/AreaItems.h"

void HomeView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    View::AssignServices(serviceLocator);
    areaController_ = serviceLocator.GetService<AreaController>();
    siteController_ = serviceLocator.GetService<SiteController>();
    // The manager is optional: without it ShowTaskRewards skips straight to its completion event.
    rewardletsManager_ = serviceLocator.GetServiceOrDefault<MainMenuRewardletsManager>();
}

void HomeView::OnEnable() {
    View::OnEnable();
    // Changes made while the view was disabled raised no call here, so the drawing is checked on
    // each enable.
    UpdateAreaRenderer();
    if (areaController_ && !listeningToArea_) {
        areaController_->ActiveAreaChanged.Add(this, &HomeView::OnActiveAreaChanged);
        listeningToArea_ = true;
    }
}

void HomeView::OnDisable() {
    View::OnDisable();
    if (areaController_ && listeningToArea_) {
        areaController_->ActiveAreaChanged.Remove(this, &HomeView::OnActiveAreaChanged);
        listeningToArea_ = false;
    }
}

void HomeView::UpdateAreaRenderer() {
    if (!areaController_ || !serviceLocator())
        return;
    const std::shared_ptr<AreaItem> area = areaController_->activeArea();
    // The active area changed while the view was hidden (a group picked in the
    // town): the drawing of the other area goes, the active one's is built.
    if (AreaRenderer* renderer = areaRenderer_.Get(); renderer && renderer->area() != area)
        DestroyAreaRenderer();
    if (!area)
        return;
    // A drawing that is left at this point already belongs to this area, so it is kept and only
    // given the area again. If an earlier build failed the reference is empty, and the build is
    // tried again.
    if (!areaRenderer_)
        areaRenderer_ = AreaDrawing::Build(*serviceLocator(), area, areaContainer.Get());
    else
        areaRenderer_->SetArea(area, false);
}

void HomeView::DestroyAreaRenderer() {
    AreaDrawing::Destroy(areaRenderer_.Get());
    // Cleared at once, so that UpdateAreaRenderer builds a new drawing and does not reuse the one
    // being destroyed.
    areaRenderer_ = nullptr;
}

void HomeView::OnActiveAreaChanged(const std::shared_ptr<AreaItem>&, const std::shared_ptr<AreaItem>&) {
    DestroyAreaRenderer();
    UpdateAreaRenderer();
}

void HomeView::ShowTaskRewards() {
    MainMenuRewardletsManager* manager = rewardletsManager_.Get();
    if (!manager) {
        // The event is raised here too, so a listener waiting for the rewards is not left hanging.
        TaskRewardsComplete.Invoke();
        return;
    }
    manager->SetupRewardlets("Home");
    SetInteractable(false);
    // Added before Play, so that a completion raised from within Play is still heard.
    manager->RewardletsCompleted.Add(this, &HomeView::OnRewardletsCompleted);
    manager->Play();
}

void HomeView::OnRewardletsCompleted() {
    // The handler is removed after each run; otherwise the next ShowTaskRewards would add it again
    // and the event would be raised twice.
    if (MainMenuRewardletsManager* manager = rewardletsManager_.Get())
        manager->RewardletsCompleted.Remove(this, &HomeView::OnRewardletsCompleted);
    // Input comes back before the event, so listeners find the view usable and a lock they set
    // themselves is not undone.
    SetInteractable(true);
    TaskRewardsComplete.Invoke();
}

void HomeView::OnPlayGame() {
    PlayGame.Invoke();
}
void HomeView::OnPlayEvent() {
    PlayEvent.Invoke();
}
void HomeView::OnOpenTasksView() {
    OpenTasks.Invoke();
}
void HomeView::OnOpenRoomsView() {
    OpenRooms.Invoke();
}
void HomeView::OnOpenTownView() {
    OpenTown.Invoke();
}
void HomeView::OnQuitApp() {
    QuitApp.Invoke();
}
