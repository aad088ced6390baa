#pragma once

namespace engine {
class Scene;
}

// The "MainMenu" scene: its scene context over the town, and the main-menu,
// board and task-complete flows wired to each other and to the screens they
// show. The views themselves are made by the flows through the view manager.
void BuildMainMenuScene(engine::Scene& scene);

// The addresses the scene's references name.
namespace MainMenuScene {
inline constexpr const char* kTown = "BalanceData/Areas/Town_Mirewick";
inline constexpr const char* kInitialAreaGroup = "BalanceData/Areas/Group_LanternQuay";

// What the main menu adds to the board game view: the home button takes the
// player back, and the task button sits in the bottom corner. Safe to call again.
void AddBoardParts();
// The name those parts are added under (a board screen shown outside the main menu goes without).
inline constexpr const char* kBoardParts = "MainMenu";
}  // namespace MainMenuScene
