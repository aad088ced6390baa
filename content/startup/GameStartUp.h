#pragma once

// Composes the game's start-up: the two scenes ("ApplicationLoading" with the
// launcher, the main controller and the loading screen; "MainMenu"), the
// corruption menu's template, and the services that the shell's start-up
// takes from the layers above it. Safe to call more than once.
void InstallGameStartUp();

// For scripted sessions about other screens, after InstallGameStartUp: the start puts a manager
// that knows no tutorials in the tutorial manager's place, so no tutorial leads the new player.
void InstallWithoutTutorials();

// The name the loading screen and the main menu show.
inline constexpr const char* kGameTitle = "Ostrel";
