#pragma once

#include "engine/core/Event.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/views/MenuBase.h"
#include "ui/views/ViewType.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class ViewManager;
class ViewCanvasSyncer;

// The base of every screen, overlay and fixed view the view manager shows.
// Adds show, hide and close events, a canvas group that is interactable while
// the view is up, and the hiding and closing behaviours that can hold a hide
// or a close back until, say, a leave animation has played.
class View : public Halvorn::UI::MenuBase, public Halvorn::IServiceConsumer {
  public:
    engine::Event<View*> Shown;
    // Raised whenever the view's object is disabled: hidden, deactivated with
    // a parent, or destroyed.
    engine::Event<View*> Hidden;
    // Raised just before the object is destroyed by a close that no closing
    // behaviour holds back; never by ForceClose.
    engine::Event<View*> Closed;

    ViewType viewType = ViewType::Screen;
    // Shown over another overlay, the other one is deactivated at once
    // instead of being asked to hide.
    bool forceHidePrevious = false;
    // Going back closes the overlay; when false it is only hidden.
    bool closeOnBack = true;

    ViewCanvasSyncer* canvasSyncer();
    Halvorn::IServiceLocator* serviceLocator() const { return serviceLocator_; }
    ViewManager* viewManager() const { return viewManager_; }
    // The canvas on the view's root (null when the template has none).
    engine::Canvas* canvas();
    // The canvas group on the view's root, added when missing.
    engine::CanvasGroup* canvasGroup();
    bool isHiding() const { return isHiding_; }
    // A close went through (or ForceClose ran): the object goes at the end of the frame.
    bool isDestroying() const { return destroying_; }
    bool interactable();
    void SetInteractable(bool value);

    // Keeps the locator and takes the view manager from it; subclasses call
    // it first and then take their own services.
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;

    // Deactivates at once, asking no hiding behaviour.
    void ForceHide() { MenuBase::OnHide(); }
    // Destroys at once, asking no closing behaviour and raising no Closed.
    void ForceClose();
    // Goes back through the view manager (the entry point of back controls).
    void Back();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnShow() override;
    void OnHide() override;
    void OnClose() override;

  private:
    void FindCanvas();

    Halvorn::IServiceLocator* serviceLocator_ = nullptr;
    ViewManager* viewManager_ = nullptr;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    engine::Ref<ViewCanvasSyncer> canvasSyncer_;
    bool canvasFound_ = false;
    bool isHiding_ = false;
    // Once the object's destruction was asked for, later closes do nothing.
    bool destroying_ = false;
};
