#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Halvorn {
class ServiceLocator;
}

class MainController;

// The places in the main controller's fixed start-up order where the layers
// above the shell (tutorial, ads, the user interface, dialogue, tooltips, the
// item controllers and hints) build their services. Each later subsystem
// registers its installer for its place; an empty place builds nothing.
enum class StartUpSlot {
    Tutorial,         // after the offline services
    Ads,              // after the social platforms
    Ui,               // menu factory, UI tags, generic messages
    Dialogue,         // over the menu factory
    Tooltips,         // the tooltip manager object under the controller
    ItemControllers,  // recharge and timed-event controllers
    Hints,            // with every hint description
    Debug,            // last: the debug configuration, only when a developer setting asks for it
};

// What one app start built in those places. It owns what it is given and
// ends it at the tear-down: the tear-down actions first (in reverse order,
// so a controller unsubscribes before what it listens to goes), then the
// owned objects, newest first. After a restart nothing of the old start reacts.
class StartUpServices {
  public:
    explicit StartUpServices(Halvorn::ServiceLocator& serviceLocator) : serviceLocator_(serviceLocator) {}
    ~StartUpServices() { TearDown(); }
    StartUpServices(const StartUpServices&) = delete;
    StartUpServices& operator=(const StartUpServices&) = delete;

    Halvorn::ServiceLocator& serviceLocator() const { return serviceLocator_; }

    // Keeps the object for this start and, when asked, registers it with the locator.
    template <class T>
    T* Own(std::shared_ptr<T> object, bool registerService = true) {
        T* raw = object.get();
        owned_.push_back(std::move(object));
        if (registerService)
            Register(raw);
        return raw;
    }
    void Register(engine::Object* service);
    // Runs at the tear-down of this start (scene objects to destroy, events to leave).
    void OnTearDown(std::function<void()> action) { tearDown_.push_back(std::move(action)); }
    void TearDown();

    // Installers by place, process-wide; the composition sets them once.
    using Installer = std::function<void(MainController& controller, StartUpServices& services)>;
    static void SetInstaller(StartUpSlot slot, Installer installer);
    static void ClearInstallers();
    void Install(StartUpSlot slot, MainController& controller);

  private:
    static std::map<StartUpSlot, Installer>& Installers();

    Halvorn::ServiceLocator& serviceLocator_;
    std::vector<std::shared_ptr<void>> owned_;
    std::vector<std::function<void()>> tearDown_;
};
