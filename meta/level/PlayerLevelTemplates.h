#pragma once

// The code templates of the level screen and its parts, by their template names.
namespace PlayerLevelTemplates {

inline constexpr const char* kPlayerLevelView = "Views/Economy/PlayerLevelView";
// One row of the rewards the next level-up pays.
inline constexpr const char* kLevelRewardRow = "Views/Economy/LevelRewardRow";
// What a level-up paid.
inline constexpr const char* kLevelRewardsView = "Views/Economy/LevelRewardsView";
// The level badge of the screens' top bar; it opens the level screen.
inline constexpr const char* kLevelButton = "Views/Economy/LevelButton";

inline constexpr const char* kLevelUpButtonTag = "LevelView.LevelUpButton";
inline constexpr const char* kLevelButtonTag = "Hud.LevelButton";

void Register();

}  // namespace PlayerLevelTemplates
