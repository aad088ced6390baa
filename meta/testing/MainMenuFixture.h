#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/testing/UiFixture.h"
#include "meta/flows/GameFlowController.h"
#include "meta/flows/MainMenuFlowController.h"
#include "meta/flows/TaskCompleteFlowController.h"
#include "meta/rewardlets/MainMenuRewardletsManager.h"
#include "meta/rewardlets/RewardsQueue.h"
#include "meta/testing/MetaWorld.h"
#include "shell/flows/FlowStack.h"
#include "shell/main/QuitHandler.h"
#include "ui/tags/UITagManager.h"
#include "ui/views/ViewManager.h"
#include "ui/views/testing/FakeLocalization.h"

class HomeView;
class MetaTasksView;
class MetaRoomsView;
class TownView;

namespace meta_testing {

// Counts its quits.
class CountingQuitHandler : public IQuitHandler {
  public:
    int quits = 0;
    void Quit() override { ++quits; }
};

// The main menu on a manual clock: the test town of MetaWorld with its
// controllers and commands, a view manager over the game's meta view
// templates, the rewards queue and the home rewardlets, the three flows on a
// scene object wired as the scene wires them, and a board stand-in (a screen
// with a home button) as the game view. Each area is drawn by a test
// template with one site renderer per site. Start() pushes the main flow.
class MainMenuFixture : public engine::testing::UiFixture {
  protected:
    MainMenuFixture();
    ~MainMenuFixture() override;

    // Gives the player stars (both models) and pushes the main-menu flow.
    void Start(int stars = 0);
    void GiveStars(int stars);
    // Gives every task of the test content these rewards (coins, one reward per count).
    void RewardEveryTask(std::vector<int> coinCounts);

    HomeView* home() const;
    MetaTasksView* tasks() const;
    MetaRoomsView* rooms() const;
    TownView* town() const;
    // The flow on top of the stack: "MainMenu", "Game", "TaskComplete" or "none".
    std::string Top() const;
    // The live views of that class, in creation order.
    template <class T>
    std::vector<T*> Views() const {
        std::vector<T*> found;
        for (View* view : viewManager.allViews())
            if (auto* typed = dynamic_cast<T*>(view); typed && !view->isDestroying())
                found.push_back(typed);
        return found;
    }
    // The active (shown) view of that class, or none.
    template <class T>
    T* Shown() const {
        for (T* view : Views<T>())
            if (view->gameObject()->activeInHierarchy())
                return view;
        return nullptr;
    }
    static bool IsShown(const View* view) { return view && view->gameObject()->activeInHierarchy(); }
    // A mouse click at the centre of the object on screen, through the event system.
    void Tap(const engine::GameObject* target);
    // The object of that name (a path such as "Panel/Buttons/Yes") under the view.
    static engine::GameObject* Part(const View* view, const std::string& path);
    void Seconds(double seconds) { runtime->StepFrames(static_cast<int>(seconds * 60 + 0.5), 1.0 / 60); }
    // Runs frames until the condition holds (at most `frames`); whether it held.
    bool FramesUntil(const std::function<bool()>& condition, int frames = 600);

    MetaWorld meta;
    ViewManager viewManager;
    FlowStack flowStack;
    RewardsQueue rewardsQueue;
    Halvorn::UI::UITagManager tagManager;
    ui_testing::FakeLocalization localization;
    CountingQuitHandler quitHandler;
    MainMenuRewardletsManager* rewardletsManager = nullptr;
    MainMenuFlowController* mainFlow = nullptr;
    GameFlowController* gameFlow = nullptr;
    TaskCompleteFlowController* taskCompleteFlow = nullptr;

    static constexpr const char* kGameView = "Test/MainMenu/GameView";

  private:
    std::vector<std::string> registered_;
};

}  // namespace meta_testing
