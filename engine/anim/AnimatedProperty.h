#pragma once

#include <string>

namespace engine {

class GameObject;

// Writes an animated value to a property of an object by its name:
// "localPosition.x" (.y, .z), "localScale.x" (.y, .z), "localEulerAngles.z",
// "anchoredPosition.x" (.y) and "sizeDelta.x" (.y) of a rect transform,
// "alpha" of a canvas group, and "color.r" (.g, .b, .a) of a graphic.
// False when the object lacks the component or the name is unknown.
bool SetAnimatedProperty(GameObject& object, const std::string& property, float value);

}  // namespace engine
