/*
 * Creates views from templates, tracks the living ones and decides which screen and which overlay
 * is up. Creation goes from prefab to type check to setup and then ViewCreated; showing is a
 * separate step that branches on the view's type. At most one overlay is current, and a single
 * slot holds the one to come next. The current overlay's Hidden event drives the switch, so it may
 * finish long after the request. The service locator has to be set before a view is created.
 */
#include "ui/views/ViewManager.h"

#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "foundation/util/Exceptions.h"
#include "ui/views/ViewTemplates.h"

ViewManager::~ViewManager() {
    // Views live in their scenes and may outlast the manager: take back every
    // handler that points here.
    for (const engine::Ref<View>& ref : allViews_)
        if (View* view = ref.Get()) {
            view->DestroyEvent.RemoveOwner(this);
            view->Hidden.RemoveOwner(this);
        }
}

std::vector<View*> ViewManager::allViews() const {
    std::vector<View*> views;
    // Dead references are pruned first, so the pointers returned are non-null at the time of the
    // call. The result is a snapshot that does not keep its views alive.
    std::erase_if(allViews_, [](const engine::Ref<View>& ref) { return !ref; });
    for (const engine::Ref<View>& ref : allViews_) views.push_back(ref.Get());
    return views;
}

View* ViewManager::Instantiate(const std::string& address, bool byAddress, const TypeCheckFn& isOfType) {
    if (!serviceLocator_)
        throw Halvorn::InvalidOperationException("The view manager has no service locator.");
    (void)byAddress;  // our catalog references and addresses name templates the same way
    // The copy stays inactive, so the type check and SetUp come before the view is first shown.
    engine::GameObject* copy = ServiceLocatorExtensions::InstantiatePrefab(
        *serviceLocator_, ViewTemplates::PrefabAt(address), nullptr, false, /*keepInactive=*/true);
    View* view = copy->GetComponent<View>();
    if (!view || !isOfType(*view)) {
        engine::DestroyImmediate(copy);
        throw Halvorn::InvalidOperationException("The template " + address +
                                                 " has no view of the requested type on its root.");
    }
    return view;
}

void ViewManager::SetUp(View* view, const SetupHandler<View>& setup) {
    view->DestroyEvent.Add([this](Halvorn::UI::MenuBase* menu) { OnViewDestroyed(menu); }, this);
    // The manager does the switching itself; with these flags on, the menu base would also bring
    // back a previous menu on the same hide or close.
    view->showPreviousMenuOnHide = false;
    view->showPreviousMenuOnClose = false;
    allViews_.emplace_back(view);
    // Runs after the flags are set, so a setup handler can override them, and before ViewCreated,
    // so listeners see the finished view.
    if (setup)
        setup(view);
    ViewCreated.Invoke(view);
}

View* ViewManager::CreateView(const std::string& address, SetupHandler<View> setup) {
    View* view = Instantiate(address, /*byAddress=*/true, [](View&) { return true; });
    SetUp(view, setup);
    return view;
}

View* ViewManager::Show(const std::string& address, SetupHandler<View> setup) {
    View* view = CreateView(address, std::move(setup));
    Show(*view);
    return view;
}

void ViewManager::Show(View& view) {
    switch (view.viewType) {
        case ViewType::Screen:
            ShowScreen(view);
            break;
        case ViewType::Overlay:
            ShowOverlay(view);
            break;
        default:
            ShowFixedView(view);
            break;
    }
    ViewShown.Invoke(&view);
}

void ViewManager::ShowFixedView(View& view) {
    if (view.viewType == ViewType::Fixed)
        view.Show();
}

void ViewManager::ShowScreen(View& view) {
    if (view.viewType != ViewType::Screen)
        return;
    // Showing the current screen again does not close it. The new screen does not wait for the old
    // one, so both are up while a behaviour holds the close back.
    if (View* old = currentScreen_.Get(); old && old != &view)
        old->Close();
    currentScreen_ = &view;
    view.Show();
}

void ViewManager::ShowOverlay(View& view) {
    if (view.viewType != ViewType::Overlay)
        return;
    View* current = currentOverlay_.Get();
    if (!current) {
        ShowCurrentOverlay(view);
        return;
    }
    // Already current, so it is shown again without a second Hidden subscription.
    if (current == &view) {
        view.Show();
        return;
    }
    // There is one slot, so a later request replaces an earlier one: if a second and then a third
    // overlay are asked for while the first is still hiding, only the third follows it.
    nextOverlay_ = &view;
    if (view.forceHidePrevious) {
        // Its Hidden handler shows the waiting view within this call.
        current->ForceHide();
        return;
    }
    view.ForceHide();
    // A hide already under way is not asked for again; its end raises Hidden, which hands over to
    // the waiting view.
    if (!current->isHiding())
        current->Hide();
}

void ViewManager::ShowCurrentOverlay(View& view) {
    currentOverlay_ = &view;
    view.Show();
    overlayHiddenSubscription_ =
        view.Hidden.Add([this](View* hidden) { OnCurrentOverlayHidden(hidden); }, this);
}

void ViewManager::OnCurrentOverlayHidden(View* view) {
    // The subscription lasts for one turn as current overlay. Left in place, a later hide of this
    // view would clear whichever overlay is current by then.
    if (view)
        view->Hidden.Remove(overlayHiddenSubscription_);
    currentOverlay_.Reset();
    // Cleared before it is shown, so a view its show asks for keeps waiting.
    View* next = nextOverlay_.Get();
    nextOverlay_.Reset();
    if (next)
        ShowCurrentOverlay(*next);
}

void ViewManager::OnViewDestroyed(Halvorn::UI::MenuBase* menu) {
    menu->DestroyEvent.RemoveOwner(this);
    std::erase_if(allViews_, [menu](const engine::Ref<View>& ref) { return !ref || ref.Get() == menu; });
}

View* ViewManager::FindView(const std::function<bool(View&)>& isOfType, bool requireActive) const {
    for (View* view : allViews())
        if (isOfType(*view) && (!requireActive || view->isActiveAndEnabled()))
            return view;
    return nullptr;
}

std::type_index ViewManager::TemplateViewClass(const std::string& address) {
    if (auto found = templateClasses_.find(address); found != templateClasses_.end())
        return found->second;
    // Our templates are code: build one, detached, to learn its view's class.
    std::unique_ptr<engine::GameObject> probe =
        engine::PrefabRegistry::Build(ViewTemplates::PrefabAt(address));
    View* view = probe ? probe->GetComponent<View>() : nullptr;
    if (!view)
        throw Halvorn::InvalidOperationException("The template " + address + " has no view on its root.");
    // Applied to the object, typeid gives the class the template really built and not View. It is
    // cached by address, so later lookups need no probe.
    const std::type_index type(typeid(*view));
    templateClasses_.emplace(address, type);
    return type;
}

View* ViewManager::FindView(const TemplateReference& templateReference, bool requireActive) {
    const std::type_index type = TemplateViewClass(templateReference.runtimeKey);
    // Only the exact class matches, so a subclass is not found, while a view from another template
    // of the same class is.
    return FindView([type](View& v) { return std::type_index(typeid(v)) == type; }, requireActive);
}

View* ViewManager::FindOrCreateView(const TemplateReference& templateReference, bool requireActive) {
    if (View* found = FindView(templateReference, requireActive))
        return found;
    return CreateView<View>(templateReference);
}

View* ViewManager::GetTopCurrentView() const {
    const std::vector<View*> views = allViews();
    // Views are appended on creation, so the walk from the back finds the active view created
    // last, not the one shown last.
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if ((*it)->isActiveAndEnabled())
            return *it;
    return nullptr;
}

void ViewManager::Back(View& requestingView) {
    // The other branch names the base's Back explicitly, because View::Back would call this method
    // again without end.
    if (requestingView.viewType == ViewType::Overlay)
        BackOverlay(requestingView);
    else
        requestingView.MenuBase::Back(true);
}

void ViewManager::BackOverlay(View& requestingView) {
    // The cast gives null both when there is no previous menu and when that menu is not a view;
    // nothing is reopened then.
    View* previous = dynamic_cast<View*>(requestingView.PreviousMenu());
    if (requestingView.closeOnBack)
        requestingView.Close();
    else
        requestingView.Hide();
    // If the current overlay hid at once, no overlay is current any more and the previous one is
    // shown directly; if its hide is held back, the previous one waits for Hidden. ShowOverlay
    // ignores a previous view that is not an overlay.
    if (previous)
        ShowOverlay(*previous);
}
