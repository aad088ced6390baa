/*
 * Runs the home screen and the player's way through tasks, areas and area groups. StartFlow makes
 * the views, hooks their events and the event bus, and sees that the player holds the first group;
 * OnFlowReady then picks the active group and shows home. Home's Shown tries to complete the
 * active area, which leads on to its rewards and the offer of the next area. When the group has no
 * further area, the group itself is completed and the next one offered. A Try method asks for a
 * step, and an On handler takes up the chain when the result comes over the bus.
 */
#include "meta/flows/MainMenuFlowController.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/utils/AssetReferenceExtensions.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/areas/AreaController.h"
#include "meta/areas/AreaGroupController.h"
#include "meta/areas/MetaCommands.h"
#include "meta/flows/GameFlowController.h"
#include "meta/flows/NotEnoughStarsConfirmationView.h"
#include "meta/flows/TaskCompleteFlowController.h"
#include "meta/views/home/AffordableTasks.h"
#include "meta/views/home/HomeView.h"
#include "meta/views/preview/PreviewAreaGroupView.h"
#include "meta/views/rewards/AreaRewardsView.h"
#include "meta/views/rooms/MetaRoomsView.h"
#include "meta/views/tasks/MetaTasksView.h"
#include "meta/views/town/TownView.h"
#include "shell/flows/FlowStack.h"
#include "shell/main/QuitHandler.h"
#include "state/accounts/IAccountManager.h"
#include "state/commands/IValidationService.h"
#include "state/context/ITutorialManager.h"
#include "state/user/LocalUser.h"
#include "ui/messages/ItemConfirmationView.h"
#include "ui/views/ViewCanvasSyncer.h"
#include "ui/views/ViewManager.h"

namespace {

// Puts the view's canvases above the other view's.
void PlaceAbove(View& view, View* below) {
    // Without a view to sit on, the canvas order stays as it is, so callers may pass a reference
    // that has gone empty.
    if (!below)
        return;
    if (ViewCanvasSyncer* syncer = view.canvasSyncer())
        syncer->SyncTo(*below);
}

// A closed view can still be reached until the frame ends, so a null test alone would let callers
// show or hide a dying one.
bool Live(View* view) {
    return view && !view->isDestroying();
}

// Null for a reference without a valid key, which lets AssignServices fall back to other data.
template <class T>
const T* LoadDescription(Halvorn::AssetManagement::AssetReference& reference) {
    return reference.RuntimeKeyIsValid() ? AssetUtils::LoadReference<T>(&reference) : nullptr;
}

}  // namespace

void MainMenuFlowController::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    viewManager_ = serviceLocator.GetService<ViewManager>();
    quitHandler_ = serviceLocator.GetServiceOrDefault<IQuitHandler>();
    areaGroupController_ = serviceLocator.GetService<AreaGroupController>();
    areaController_ = serviceLocator.GetService<AreaController>();
    accountManager_ = serviceLocator.GetService<IAccountManager>();
    eventBus_ = serviceLocator.GetService<EventBus>();
    flowStack_ = serviceLocator.GetService<FlowStack>();
    tutorialManager_ = serviceLocator.GetServiceOrDefault<ITutorialManager>();
    auto* validation = serviceLocator.GetService<IValidationService>();
    // Only the addresses of the commands are kept, so they must stay valid for as long as this
    // flow may run them.
    unlockAreaGroupValidationCommand_ = &validation->GetCommand<UnlockAreaGroupValidationCommand>();
    completeAreaGroupValidationCommand_ = &validation->GetCommand<CompleteAreaGroupValidationCommand>();
    // The town is settled before the initial group, because the group's fallback is taken from the
    // town.
    townDescription_ = LoadDescription<TownDescription>(townDescriptionReference);
    if (!townDescription_)
        townDescription_ = areaGroupController_->townDescription;
    areaGroupDescription_ = LoadDescription<AreaGroupItemDescription>(initialAreaGroupReference);
    // Without a reference the player starts in the town's first group.
    if (!areaGroupDescription_ && townDescription_ && !townDescription_->areaGroups.empty())
        areaGroupDescription_ = townDescription_->areaGroups.front().get();
}

void MainMenuFlowController::StartFlow() {
    // Set before anything is hooked: the unlock callback and the rewards handler test it, to leave
    // the chain alone once the flow has stopped.
    started_ = true;
    eventBus_->Subscribe<CompleteTaskSuccessEventArgs>(this, &MainMenuFlowController::OnCompleteTaskSuccess);
    eventBus_->Subscribe<CompleteTaskFailedEventArgs>(this, &MainMenuFlowController::OnCompleteTaskFail);
    eventBus_->Subscribe<CompleteAreaGroupEventArgs>(this, &MainMenuFlowController::OnAreaGroupCompleted);
    eventBus_->Subscribe<CompleteAreaEventArgs>(this, &MainMenuFlowController::OnAreaComplete);
    eventBus_->Subscribe<UnlockAreaEventArgs>(this, &MainMenuFlowController::OnAreaUnlocked);

    // StopFlow keeps the views, so a second start finds them here and only adds the handlers
    // again.
    if (!homeView_)
        homeView_ = viewManager_->CreateView<HomeView>(homeViewReference);
    HomeView* home = homeView_.Get();
    // Hooked before home is first shown, since its Shown is what sets off the area's completion.
    home->Shown.Add(this, &MainMenuFlowController::OnHomeViewShown);
    home->PlayGame.Add(this, &MainMenuFlowController::OnPlayGame);
    home->PlayEvent.Add(this, &MainMenuFlowController::OnPlayEvent);
    home->OpenTasks.Add(this, &MainMenuFlowController::OnHomeViewOpenTasks);
    home->OpenTown.Add(this, &MainMenuFlowController::OnOpenTown);
    home->OpenRooms.Add(this, &MainMenuFlowController::OnOpenRooms);
    home->QuitApp.Add(this, &MainMenuFlowController::OnHomeViewQuitApp);

    if (!tasksView_)
        tasksView_ = viewManager_->CreateView<MetaTasksView>(tasksViewReference);
    if (!roomsView_)
        roomsView_ = viewManager_->CreateView<MetaRoomsView>(roomsViewReference);
    roomsView_->Hidden.Add(this, &MainMenuFlowController::OnRoomsViewHidden);
    if (!townView_)
        townView_ = viewManager_->CreateView<TownView>(townViewReference);
    townView_->town = townDescription_;
    townView_->Hidden.Add(this, &MainMenuFlowController::OnTownViewHidden);
    townView_->AreaSelected.Add(this, &MainMenuFlowController::OnAreaSelected);
    townView_->PreviewAreaGroup.Add(this, &MainMenuFlowController::OnPreviewAreaGroup);

    LocalUser* user = accountManager_->localUserShared().get();
    // With no initial group known there is nothing to unlock, and the flow goes on as if it were
    // held. A missing user counts as not holding the group.
    const bool holdsInitialGroup =
        !areaGroupDescription_ || (user && user->FindItem(areaGroupDescription_->Id()) != nullptr);
    if (holdsInitialGroup) {
        OnFlowReady();
        return;
    }
    // The unlock may answer after the flow was stopped or destroyed, so the callback holds a Ref
    // and tests `started_` instead of using `this`. If the unlock fails, OnFlowReady is not called
    // from here.
    const engine::Ref<MainMenuFlowController> self(this);
    unlockAreaGroupValidationCommand_->Run(
        *areaGroupDescription_,
        [self] {
            if (MainMenuFlowController* flow = self.Get(); flow && flow->started_)
                flow->OnFlowReady();
        },
        nullptr);
}

void MainMenuFlowController::OnFlowReady() {
    // Subscribed this late so that an event sent for the player's first group, before its
    // callback, does not open the town. The flag prevents a second subscription and tells StopFlow
    // whether there is one to remove.
    if (!listeningToGroupUnlocks_) {
        eventBus_->Subscribe<UnlockAreaGroupEventArgs>(this, &MainMenuFlowController::OnAreaGroupUnlocked);
        listeningToGroupUnlocks_ = true;
    }
    // A group that is already active, such as one picked in the town, is kept.
    if (!areaGroupController_->activeAreaGroup())
        MakeFirstAreaGroupActive();
    // A shared pointer of its own: handlers that run while home shows may switch the active area,
    // and this one is still read below.
    const std::shared_ptr<AreaItem> area = areaController_->activeArea();
    // Read before home shows: its Shown may complete the area and run the chain itself.
    const bool wasComplete = area && area->isComplete;
    // Home is the screen under whatever the chain opens next, and the screen
    // the player lands on when the chain has nothing to do.
    ShowHome();
    // Without an active area there is no completion to follow up, so only the tutorial remains.
    if (!area) {
        TryTriggerTutorial();
        return;
    }
    // An area completed earlier brings no new success event, so the offer of the next area has to
    // be made from here.
    if (wasComplete) {
        TryUnlockArea();
        return;
    }
    // `completeSeen` lags behind `isComplete` until the completion has been played. With three
    // tasks done and two of them seen this becomes true, and for the same unseen task
    // TryCompleteArea has held back the area's completion.
    bool unseenCompletion = false;
    for (const auto& task : area->tasks)
        if (task && task->isComplete && !task->completeSeen)
            unseenCompletion = true;
    // Every task is done and one completion is still to be played: the list
    // plays it, locked, and its end tries the area's completion.
    if (AffordableTasks::IsFull(area->progress()) && unseenCompletion && tasksView_) {
        // The flag keeps this to one handler, and StopFlow reads it to know whether there is one
        // to take off.
        if (!waitingForTaskAnimation_) {
            tasksView_->taskCompletedAnimationFinishedEvent.Add(
                this, &MainMenuFlowController::OnTaskCompletedAnimationFinished);
            waitingForTaskAnimation_ = true;
        }
        OpenTasksOverHome();
        // After it is shown: a view becomes interactable when it is enabled.
        tasksView_->SetInteractable(false);
        return;
    }
    TryTriggerTutorial();
}

// OnFlowReady calls this only on the paths where it does not go on with an area's completion, so
// the tutorial does not compete with an offer or the locked task list.
void MainMenuFlowController::TryTriggerTutorial() {
    LocalUser* user = accountManager_->localUserShared().get();
    if (tutorialManager_ && user)
        tutorialManager_->TryTriggerTutorial(*user);
}

void MainMenuFlowController::MakeFirstAreaGroupActive() {
    LocalUser* user = accountManager_->localUserShared().get();
    if (!user)
        return;
    // The active group is not saved: the first held group that is not
    // complete, else the last held one, so a player past the first group
    // comes back where they play.
    std::shared_ptr<AreaGroupItem> chosen;
    // Example: groups A, B and C, with A complete and B held but unfinished. The loop takes A,
    // moves on to B and stops there. If B were complete too and C not held, it would run to the
    // end and keep B.
    if (townDescription_) {
        for (const auto& groupRef : townDescription_->areaGroups) {
            const AreaGroupItemDescription* group = groupRef.get();
            if (!group)
                continue;
            if (auto held = areaGroupController_->FindAreaGroup(*group)) {
                chosen = held;
                if (!held->isComplete)
                    break;
            }
        }
    }
    // Reached when there is no town or the player holds none of its groups; the initial group need
    // not be listed in the town.
    if (!chosen && areaGroupDescription_)
        chosen = areaGroupController_->FindAreaGroup(*areaGroupDescription_);
    if (chosen)
        areaGroupController_->SetActiveAreaGroupItem(chosen);
}

// Undoes the hooks of StartFlow and of the steps after it, but closes nothing: the views stay for
// another start, and TearDownFlow is what closes them.
void MainMenuFlowController::StopFlow() {
    started_ = false;
    eventBus_->Unsubscribe<CompleteTaskSuccessEventArgs>(this,
                                                         &MainMenuFlowController::OnCompleteTaskSuccess);
    eventBus_->Unsubscribe<CompleteTaskFailedEventArgs>(this, &MainMenuFlowController::OnCompleteTaskFail);
    eventBus_->Unsubscribe<CompleteAreaGroupEventArgs>(this, &MainMenuFlowController::OnAreaGroupCompleted);
    eventBus_->Unsubscribe<CompleteAreaEventArgs>(this, &MainMenuFlowController::OnAreaComplete);
    eventBus_->Unsubscribe<UnlockAreaEventArgs>(this, &MainMenuFlowController::OnAreaUnlocked);
    // A stop before the first group's unlock has answered comes here without this subscription.
    if (listeningToGroupUnlocks_)
        eventBus_->Unsubscribe<UnlockAreaGroupEventArgs>(this, &MainMenuFlowController::OnAreaGroupUnlocked);
    listeningToGroupUnlocks_ = false;

    if (HomeView* home = homeView_.Get()) {
        home->Shown.Remove(this, &MainMenuFlowController::OnHomeViewShown);
        home->PlayGame.Remove(this, &MainMenuFlowController::OnPlayGame);
        home->PlayEvent.Remove(this, &MainMenuFlowController::OnPlayEvent);
        home->OpenTasks.Remove(this, &MainMenuFlowController::OnHomeViewOpenTasks);
        home->OpenTown.Remove(this, &MainMenuFlowController::OnOpenTown);
        home->OpenRooms.Remove(this, &MainMenuFlowController::OnOpenRooms);
        home->QuitApp.Remove(this, &MainMenuFlowController::OnHomeViewQuitApp);
    }
    if (MetaRoomsView* rooms = roomsView_.Get())
        rooms->Hidden.Remove(this, &MainMenuFlowController::OnRoomsViewHidden);
    if (TownView* town = townView_.Get()) {
        town->Hidden.Remove(this, &MainMenuFlowController::OnTownViewHidden);
        town->AreaSelected.Remove(this, &MainMenuFlowController::OnAreaSelected);
        town->PreviewAreaGroup.Remove(this, &MainMenuFlowController::OnPreviewAreaGroup);
    }
    if (MetaTasksView* tasks = tasksView_.Get()) {
        tasks->Hidden.Remove(this, &MainMenuFlowController::OnHomeViewTasksViewHidden);
        if (waitingForTaskAnimation_)
            tasks->taskCompletedAnimationFinishedEvent.Remove(
                this, &MainMenuFlowController::OnTaskCompletedAnimationFinished);
    }
    waitingForTaskAnimation_ = false;
    // A rewards screen can still be open at this point. Left hooked, it could push the chain on in
    // a later run of the flow when it closes.
    if (AreaRewardsView* rewards = rewardsView_.Get())
        rewards->DestroyEvent.Remove(this, &MainMenuFlowController::OnRewardsViewDestroyed);
}

// Closes the four lasting views. Screens opened on demand, such as offers and rewards, are not
// among them.
void MainMenuFlowController::TearDownFlow() {
    for (View* view :
         std::initializer_list<View*>{homeView_.Get(), tasksView_.Get(), roomsView_.Get(), townView_.Get()})
        if (view)
            view->ForceClose();
}

// More than a change of screen: when home raises Shown, OnHomeViewShown tries the active area's
// completion. Whatever that step depends on must be set before this call.
void MainMenuFlowController::ShowHome() {
    if (HomeView* home = homeView_.Get(); Live(home))
        viewManager_->Show(*home);
}

void MainMenuFlowController::OnOpenHome() {
    ShowHome();
}

void MainMenuFlowController::OpenTasksOverHome() {
    MetaTasksView* tasks = tasksView_.Get();
    if (!Live(tasks))
        return;
    // Once, however often the list is opened before it hides.
    tasks->Hidden.Remove(this, &MainMenuFlowController::OnHomeViewTasksViewHidden);
    tasks->Hidden.Add(this, &MainMenuFlowController::OnHomeViewTasksViewHidden);
    viewManager_->Show(*tasks);
    PlaceAbove(*tasks, homeView_.Get());
}

void MainMenuFlowController::OnHomeViewShown(View*) {
    // Once a scene: start-up ends for the player here (the start-up benchmark reads this line).
    if (!homeShownOnce_) {
        homeShownOnce_ = true;
        engine::Log::Info("The home screen is shown.");
    }
    // Tried at each Shown, not just the first, because tasks are finished between one visit to
    // home and the next.
    TryCompleteArea();
}

void MainMenuFlowController::OnHomeViewOpenTasks() {
    OpenTasksOverHome();
}

// Added at each opening of the list and taken off here, unlike the rooms and town handlers, which
// stay from StartFlow to StopFlow.
void MainMenuFlowController::OnHomeViewTasksViewHidden(View* view) {
    if (view)
        view->Hidden.Remove(this, &MainMenuFlowController::OnHomeViewTasksViewHidden);
    ShowHome();
}

void MainMenuFlowController::OnOpenRooms() {
    if (MetaRoomsView* rooms = roomsView_.Get(); Live(rooms)) {
        PlaceAbove(*rooms, homeView_.Get());
        rooms->Show(homeView_.Get());
    }
}

void MainMenuFlowController::OnOpenTown() {
    if (TownView* town = townView_.Get(); Live(town)) {
        PlaceAbove(*town, homeView_.Get());
        town->Show(homeView_.Get());
    }
}

void MainMenuFlowController::OnRoomsViewHidden(View*) {
    ShowHome();
}

void MainMenuFlowController::OnTownViewHidden(View*) {
    ShowHome();
}

// The stack gets the handle, not the component, so it can outlive the scene. Hiding home is left
// to the board's flow, which does so when it starts.
void MainMenuFlowController::OnPlayGame() {
    if (GameFlowController* flow = gameFlow.Get())
        flowStack_->Push(flow->flowHandle());
}

void MainMenuFlowController::OnPlayEvent() {
    if (FlowComponent* flow = eventFlow.Get())
        flowStack_->Push(flow->flowHandle());
}

void MainMenuFlowController::OnHomeViewQuitApp() {
    // The player may answer long after this method has returned, so both callbacks go through a
    // Ref to the flow.
    const engine::Ref<MainMenuFlowController> self(this);
    viewManager_->Show<ConfirmationView>(appQuitViewReference, [self](ConfirmationView* confirmation) {
        confirmation->Confirm.Add([self] {
            if (MainMenuFlowController* flow = self.Get(); flow && flow->quitHandler_)
                flow->quitHandler_->Quit();
        });
        confirmation->Cancel.Add([self] {
            if (MainMenuFlowController* flow = self.Get())
                flow->ShowHome();
        });
    });
}

void MainMenuFlowController::OnCompleteTaskSuccess(engine::Object*,
                                                   const CompleteTaskSuccessEventArgs& payload) {
    if (MetaTasksView* tasks = tasksView_.Get()) {
        // Unhooked before the hide, so that home is shown by the call below and not by the list's
        // handler as well.
        tasks->Hidden.Remove(this, &MainMenuFlowController::OnHomeViewTasksViewHidden);
        if (Live(tasks))
            tasks->Hide();
    }
    ShowHome();
    TaskCompleteFlowController* flow = taskCompleteFlow.Get();
    if (!flow)
        return;
    flow->Setup(payload.task, payload.rewards);
    // Pushed, where the board's flow replaces itself: this flow stays on the stack beneath the
    // completion.
    flowStack_->Push(flow->flowHandle());
}

void MainMenuFlowController::OnCompleteTaskFail(engine::Object*, const CompleteTaskFailedEventArgs& payload) {
    // Other reasons for a failure pass without a message.
    if (payload.reason == CompleteTaskFailReason::CannotAfford)
        viewManager_->Show<NotEnoughStarsConfirmationView>(notEnoughStarsViewReference);
}

void MainMenuFlowController::OnTaskCompletedAnimationFinished() {
    MetaTasksView* tasks = tasksView_.Get();
    // The list may be gone by now. The flag is cleared below in any case, so that a later
    // OnFlowReady can hook the event again.
    if (waitingForTaskAnimation_ && tasks)
        tasks->taskCompletedAnimationFinishedEvent.Remove(
            this, &MainMenuFlowController::OnTaskCompletedAnimationFinished);
    waitingForTaskAnimation_ = false;
    if (!Live(tasks))
        return;
    // Lifts the lock that OnFlowReady put on the list for the length of the animation.
    tasks->SetInteractable(true);
    // Its Hidden shows home, whose Shown tries the area's completion.
    tasks->Hide();
}

void MainMenuFlowController::OnAreaSelected(const AreaGroupItemDescription* group) {
    // A null group leaves the active one in place, but the town still closes and home comes back.
    if (group)
        areaGroupController_->SetActiveAreaGroup(*group);
    if (TownView* town = townView_.Get(); Live(town))
        town->Hide();
    // Called here as well because a town that is gone or closing is not hidden above, and then its
    // Hidden cannot bring home back.
    ShowHome();
}

void MainMenuFlowController::OnPreviewAreaGroup(const AreaGroupItemDescription* group) {
    // The preview works on the player's own item, not the description, so a group the player does
    // not hold cannot be previewed.
    const std::shared_ptr<AreaGroupItem> held = group ? areaGroupController_->FindAreaGroup(*group) : nullptr;
    if (!held)
        return;
    TownView* town = townView_.Get();
    viewManager_->Show<PreviewAreaGroupView>(previewAreaGroupReference,
                                             [held, town](PreviewAreaGroupView* preview) {
                                                 PlaceAbove(*preview, town);
                                                 preview->SetPreviousMenu(town);
                                                 preview->SetAreaGroup(held);
                                             });
}

// The progression chain.

void MainMenuFlowController::TryCompleteArea() {
    // The first link of the chain; the answer comes back as the event that OnAreaComplete handles.
    const std::shared_ptr<AreaItem> area = areaController_->activeArea();
    if (!area)
        return;
    // Tests `completeSeen` and not `isComplete`: one completion still to be played holds the area
    // back, so its rewards do not cut in before the animation. An area without tasks passes
    // straight through.
    for (const auto& task : area->tasks)
        if (task && !task->completeSeen)
            return;
    // An area already complete is refused again (a failure the chain ignores).
    areaController_->TryCompleteArea(*area->itemDescription());
}

void MainMenuFlowController::OnAreaComplete(engine::Object*, const CompleteAreaEventArgs& payload) {
    // Home asks for the completion each time it is shown, so refusals are part of normal play and
    // end here.
    if (payload.status != ResultStatus::Success)
        return;
    // With no rewards there is no screen whose closing would carry the chain on, so the next step
    // is taken directly.
    if (payload.rewards.empty()) {
        TryUnlockArea();
        return;
    }
    ShowRewards(payload.rewards, /*overHome=*/true, AfterRewards::UnlockArea);
}

// The chain pauses while the screen is open: `next` waits in `afterRewards_` until
// OnRewardsViewDestroyed reads it. There is room for one pending step, so a second call before
// then would overwrite the first. With `overHome` false the canvas order is not touched.
void MainMenuFlowController::ShowRewards(const std::vector<std::shared_ptr<Reward>>& rewards, bool overHome,
                                         AfterRewards next) {
    HomeView* home = overHome ? homeView_.Get() : nullptr;
    AreaRewardsView* view =
        viewManager_->Show<AreaRewardsView>(rewardsViewReference, [&rewards, home](AreaRewardsView* shown) {
            shown->rewards = rewards;
            PlaceAbove(*shown, home);
        });
    rewardsView_ = view;
    afterRewards_ = next;
    view->DestroyEvent.Add(this, &MainMenuFlowController::OnRewardsViewDestroyed);
}

void MainMenuFlowController::OnRewardsViewDestroyed(Halvorn::UI::MenuBase* menu) {
    if (menu)
        menu->DestroyEvent.Remove(this, &MainMenuFlowController::OnRewardsViewDestroyed);
    rewardsView_ = nullptr;
    // A stopped flow must not open offers over whatever screen has taken its place.
    if (!started_)
        return;
    if (afterRewards_ == AfterRewards::UnlockArea)
        TryUnlockArea();
    else
        TryUnlockNextAreaGroup();
}

void MainMenuFlowController::TryUnlockArea() {
    // Null means the group has no further area to offer, which is where the chain passes from
    // areas to the group itself.
    const AreaItemDescription* next = areaGroupController_->GetNextAreaDescription();
    if (!next) {
        TryCompleteAreaGroup();
        return;
    }
    // Confirm can fire long after this method, so the controller is held by a Ref and tested then.
    // `next` is a plain pointer, so the description has to stay loaded while the offer is open.
    engine::Ref<AreaController> areas = areaController_;
    HomeView* home = homeView_.Get();
    // Declined, the area stays locked and is offered again at the next OnFlowReady.
    viewManager_->Show<ItemConfirmationView>(areaUnlockedViewReference,
                                             [next, areas, home](ItemConfirmationView* offer) {
                                                 offer->SetItemDescription(next);
                                                 PlaceAbove(*offer, home);
                                                 offer->Confirm.Add([next, areas] {
                                                     if (areas)
                                                         areas->TryUnlockArea(*next);
                                                 });
                                             });
}

void MainMenuFlowController::OnAreaUnlocked(engine::Object*, const UnlockAreaEventArgs& payload) {
    if (payload.status != ResultStatus::Success || !payload.area)
        return;
    // Must come before ShowHome: home's Shown tries to complete whichever area is active, and that
    // should be the new one.
    areaController_->SetActiveArea(payload.area);
    ShowHome();
}

void MainMenuFlowController::TryCompleteAreaGroup() {
    // Run without callbacks, because OnAreaGroupCompleted hears the result over the bus. With no
    // active group the chain ends here.
    if (const std::shared_ptr<AreaGroupItem>& group = areaGroupController_->activeAreaGroup())
        completeAreaGroupValidationCommand_->Run(*group->itemDescription(), nullptr, nullptr);
}

void MainMenuFlowController::OnAreaGroupCompleted(engine::Object*,
                                                  const CompleteAreaGroupEventArgs& payload) {
    if (payload.status != ResultStatus::Success) {
        // Complete before (a restart after the group's end): the way on is the next group.
        if (payload.failReason == CompleteAreaGroupFailReason::AreaAlreadyComplete)
            TryUnlockNextAreaGroup();
        return;
    }
    // As with an area, no rewards means no screen to wait for.
    if (payload.rewards.empty()) {
        TryUnlockNextAreaGroup();
        return;
    }
    ShowRewards(payload.rewards, /*overHome=*/false, AfterRewards::UnlockNextAreaGroup);
}

void MainMenuFlowController::TryUnlockNextAreaGroup() {
    const AreaGroupItemDescription* next = areaGroupController_->GetNextAreaGroupDescription();
    // The chain can come this way again after a restart, so a group that is already unlocked is
    // not offered a second time.
    if (!next || areaGroupController_->IsAreaGroupUnlocked(next->Id()))
        return;
    UnlockAreaGroupValidationCommand* unlock = unlockAreaGroupValidationCommand_;
    HomeView* home = homeView_.Get();
    viewManager_->Show<ItemConfirmationView>(
        areaGroupUnlockedViewReference, [next, unlock, home](ItemConfirmationView* offer) {
            offer->SetItemDescription(next);
            PlaceAbove(*offer, home);
            // Confirm needs only the command and the description, not this flow. If the flow is
            // still listening, OnAreaGroupUnlocked takes up the result.
            offer->Confirm.Add([next, unlock] { unlock->Run(*next, nullptr, nullptr); });
        });
}

void MainMenuFlowController::OnAreaGroupUnlocked(engine::Object*, const UnlockAreaGroupEventArgs& payload) {
    if (payload.status == ResultStatus::Fail)
        return;
    // The new group is not made active here: the town opens so that the player can choose it, and
    // OnAreaSelected then makes the switch.
    if (TownView* town = townView_.Get(); Live(town)) {
        PlaceAbove(*town, homeView_.Get());
        town->Show(homeView_.Get());
    }
}
