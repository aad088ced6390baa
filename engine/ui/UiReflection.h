#pragma once

namespace engine {

// Registers the UI components that template files may name ("Image, Engine")
// with their fields, properties and methods, and the enumerations they use.
// Safe to call more than once.
void RegisterUiComponents();

}  // namespace engine
