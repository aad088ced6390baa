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
inline constexpr const char* kTown = "Assets/AssetBundles/BalanceData/Town/Town_Mirewick.asset";
inline constexpr const char* kInitialAreaGroup =
    "Assets/AssetBundles/BalanceData/Town/Group_LanternQuay.asset";
inline constexpr const char* kGameView = "Views/Board/BoardGameView";
}  // namespace MainMenuScene
