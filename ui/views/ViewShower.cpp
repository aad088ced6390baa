/*
 * Gets the view manager from a service locator and uses it to create and show a view, which it
 * remembers for a later close. Both Show overloads go through SetView, for a new view inside the
 * set-up callback, so the handle and the shown flag are set before the view appears.
 */
#include "ui/views/ViewShower.h"

#include "foundation/locator/ServiceLocator.h"
#include "foundation/util/Exceptions.h"
#include "shell/main/MainController.h"
#include "ui/views/View.h"
#include "ui/views/ViewManager.h"

void ViewShower::Awake() {
    // Without a controller or locator the manager stays unset until AssignServices is called, and
    // a Show that has to create its view throws.
    if (MainController* controller = MainController::instance())
        if (Halvorn::ServiceLocator* locator = controller->serviceLocator())
            AssignServices(*locator);
}

void ViewShower::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    manager_ = serviceLocator.GetService<ViewManager>();
}

namespace {

ViewManager& Required(ViewManager* manager) {
    if (!manager)
        throw Halvorn::InvalidOperationException("The view shower has no view manager.");
    return *manager;
}

}  // namespace

void ViewShower::Show() {
    if (Halvorn::UI::MenuBase* view = viewToShow.Get()) {
        SetView(view);
        return;
    }
    Required(manager_.Get()).Show<View>(menuAssetReference, [this](View* view) { SetView(view); });
}

void ViewShower::Show(std::function<void(View*)> setup) {
    Required(manager_.Get()).Show<View>(menuAssetReference, [this, setup](View* view) {
        SetView(view);
        if (setup)
            setup(view);
    });
}

void ViewShower::SetView(Halvorn::UI::MenuBase* view) {
    isShown_ = true;
    viewToShow = view;
}

void ViewShower::Close() {
    if (!isShown_)
        return;
    // The handle is empty when the view was destroyed elsewhere; the flag is cleared all the same.
    if (Halvorn::UI::MenuBase* view = viewToShow.Get())
        view->Close();
    isShown_ = false;
}
