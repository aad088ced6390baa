#pragma once

#include <memory>

namespace Halvorn {
class IServiceLocator;
}

// The one object of the process that carries the analytics observers (gameplay, application,
// meta) and the screens' UI triggers. The first start creates it and keeps it across scene
// loads; every later start injects it again from its own services, so it is never duplicated
// and the launch event goes out once per process.
struct AnalyticsObservers {
    // The answer lets go of the start's services when it is dropped, before they end.
    static std::shared_ptr<void> InjectStart(Halvorn::IServiceLocator& serviceLocator);
    // Destroys the object (tests that start the game more than once in a process).
    static void DestroyForTests();
};
