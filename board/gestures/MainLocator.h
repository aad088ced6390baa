#pragma once

namespace Halvorn {
class ServiceLocator;
}

// The main controller's service locator, or null while no app start runs. Slot-side components
// that were not given services take theirs from it on first use, as the game's scene components
// do.
Halvorn::ServiceLocator* MainControllerLocator();
