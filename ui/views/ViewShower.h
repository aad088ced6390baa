#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/views/MenuBase.h"

class View;
class ViewManager;

// Placed in a screen's template: shows one view through the view manager
// (or fills a view already in the scene), remembers it, and closes it again
// when asked or when the shower is destroyed. Subclasses fill the view in
// SetView.
class ViewShower : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    ViewShower() { receivesFrameCalls_ = false; }

    Halvorn::AssetManagement::AssetReference menuAssetReference;
    // A view already in the scene, or the view last created here.
    engine::Ref<Halvorn::UI::MenuBase> viewToShow;
    bool isShown() const { return isShown_; }
    ViewManager* manager() const { return manager_.Get(); }

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;

    // Fills the remembered view when there is one; otherwise has the view
    // manager create it (SetView runs before it is shown) and show it.
    void Show();
    // Always creates the view; SetView runs first, then the handler.
    void Show(std::function<void(View*)> setup);
    virtual void SetView(Halvorn::UI::MenuBase* view);
    void Close();

    // Takes its services from the main controller's locator; it is injected
    // again when its scene's objects are given services.
    void Awake() override;
    void OnDestroy() override { Close(); }

  private:
    engine::Ref<ViewManager> manager_;
    bool isShown_ = false;
};
