#pragma once

namespace Halvorn {
class ServiceLocator;
}
class MainController;

// The app's main controller for a test, as the first scene holds it before it starts: the one
// instance, not started, handing out the test's locator to the components that reach their
// services through it. Ends with a reset of the scenes.
class TestMainController {
  public:
    explicit TestMainController(Halvorn::ServiceLocator& locator);
    ~TestMainController();
    TestMainController(const TestMainController&) = delete;
    TestMainController& operator=(const TestMainController&) = delete;

    MainController* controller = nullptr;
};
