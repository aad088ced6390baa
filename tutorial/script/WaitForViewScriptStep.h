#pragma once

#include "engine/core/Event.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/views/tasks/MetaTasksView.h"
#include "tutorial/script/ScriptStep.h"
#include "ui/items/ItemViews.h"
#include "ui/views/View.h"
#include "ui/views/ViewManager.h"

// Finishes when a view of type TView is shown after the step started; a view already showing
// does not count. It listens to the view manager only while its object is enabled.
template <class TView>
class WaitForViewScriptStep : public ScriptStep {
  public:
    ViewManager* viewManager = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override {
        ScriptStep::AssignServices(serviceLocator);
        viewManager = serviceLocator.GetService<ViewManager>();
    }
    void OnEnable() override {
        if (viewManager && !viewShown_)
            viewShown_ = viewManager->ViewShown.Add(this, &WaitForViewScriptStep::OnViewShown);
    }
    void OnDisable() override { StopListening(); }
    virtual void OnViewShown(View* view) {
        if (!isRunning() || !dynamic_cast<TView*>(view))
            return;
        StopListening();
        Finish();
    }

  private:
    void StopListening() {
        if (viewManager && viewShown_)
            viewManager->ViewShown.Remove(viewShown_);
        viewShown_ = 0;
    }

    engine::Event<View*>::Id viewShown_ = 0;
};

// Waits for an item description view (the item info overlay) to be shown.
class WaitForInfoOverlayScriptStep : public WaitForViewScriptStep<ItemDescriptionView> {};

// Waits for the tasks view to be shown.
class WaitForTasksViewScriptStep : public WaitForViewScriptStep<MetaTasksView> {};
