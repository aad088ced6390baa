#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/views/View.h"

// Creates every injected view from its template, keeps the live views in
// creation order, and decides what showing a view does to the views on
// screen: one current screen (a new one closes the old one) and one current
// overlay (a new one waits, inactive, until the current one has hidden
// itself, unless it forces it out at once). Going back from an overlay
// brings back the overlay it was opened over.
class ViewManager : public engine::Object, public Halvorn::IServiceConsumer {
  public:
    using TemplateReference = Halvorn::AssetManagement::AssetReference;
    template <class T>
    using SetupHandler = std::function<void(T*)>;

    ViewManager() = default;
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;
    ~ViewManager() override;

    engine::Event<View*> ViewCreated;
    engine::Event<View*> ViewShown;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override {
        serviceLocator_ = &serviceLocator;
    }

    View* currentScreen() const { return currentScreen_.Get(); }
    View* currentOverlay() const { return currentOverlay_.Get(); }
    View* nextOverlay() const { return nextOverlay_.Get(); }
    // The live views created here, in creation order.
    std::vector<View*> allViews() const;

    // Instantiates the template with services injected, inactive, then runs
    // the set-up steps. Throws InvalidOperationException when the template's
    // root has no T.
    template <class T>
    T* CreateView(const TemplateReference& templateReference, SetupHandler<T> setup = nullptr) {
        View* view = Instantiate(templateReference.runtimeKey, /*byAddress=*/false, TypeCheck<T>());
        T* typed = dynamic_cast<T*>(view);
        SetUp(view, setup ? [&setup, typed](View*) { setup(typed); } : SetupHandler<View>());
        return typed;
    }
    View* CreateView(const std::string& address, SetupHandler<View> setup = nullptr);

    void Show(View& view);
    template <class T>
    T* Show(const TemplateReference& templateReference, SetupHandler<T> setup = nullptr) {
        T* view = CreateView<T>(templateReference, std::move(setup));
        Show(*view);
        return view;
    }
    View* Show(const std::string& address, SetupHandler<View> setup = nullptr);
    void ShowFixedView(View& view);
    void ShowScreen(View& view);
    void ShowOverlay(View& view);

    // The first view, in creation order, whose class is the type or derives
    // from it; with requireActive, only an active and enabled one.
    View* FindView(const std::function<bool(View&)>& isOfType, bool requireActive) const;
    template <class T>
    T* FindView(bool requireActive) const {
        return dynamic_cast<T*>(FindView(TypeCheck<T>(), requireActive));
    }
    template <class T>
    bool IsViewActive() const {
        return FindView<T>(true) != nullptr;
    }
    // The view whose class is the class of the template's view.
    View* FindView(const TemplateReference& templateReference, bool requireActive);
    bool IsViewActive(const TemplateReference& templateReference) {
        return FindView(templateReference, true);
    }
    template <class TView>
    TView* FindOrCreateView(const TemplateReference& templateReference, bool requireActive) {
        if (TView* found = FindView<TView>(requireActive))
            return found;
        return CreateView<TView>(templateReference);
    }
    View* FindOrCreateView(const TemplateReference& templateReference, bool requireActive);
    // Walking from the newest view, the first that is active and enabled.
    View* GetTopCurrentView() const;

    void Back(View& requestingView);
    void BackOverlay(View& requestingView);

  private:
    using TypeCheckFn = std::function<bool(View&)>;
    template <class T>
    static TypeCheckFn TypeCheck() {
        if constexpr (std::is_same_v<T, View>)
            return [](View&) { return true; };
        else
            return [](View& v) { return dynamic_cast<T*>(&v) != nullptr; };
    }
    View* Instantiate(const std::string& address, bool byAddress, const TypeCheckFn& isOfType);
    void SetUp(View* view, const SetupHandler<View>& setup);
    void ShowCurrentOverlay(View& view);
    void OnCurrentOverlayHidden(View* view);
    void OnViewDestroyed(Halvorn::UI::MenuBase* menu);
    std::type_index TemplateViewClass(const std::string& address);

    Halvorn::IServiceLocator* serviceLocator_ = nullptr;
    engine::Ref<View> currentScreen_;
    engine::Ref<View> currentOverlay_;
    engine::Ref<View> nextOverlay_;
    // Holds handles: a view destroyed before it ever woke raises no destroy
    // event, and reads as gone all the same.
    mutable std::list<engine::Ref<View>> allViews_;
    std::map<std::string, std::type_index> templateClasses_;
    engine::Event<View*>::Id overlayHiddenSubscription_ = 0;
};
