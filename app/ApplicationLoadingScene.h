#pragma once

// Name of the first scene the executable loads.
inline constexpr const char* kFirstSceneName = "ApplicationLoading";

// Registers a built-in "ApplicationLoading" scene, unless content has
// registered its own under that name.
void RegisterBuiltInFirstScene();
