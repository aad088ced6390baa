#pragma once

#include <string>

#include "engine/scene/BoundCall.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/locator/IServiceConsumer.h"
#include "foundation/locator/IServiceLocator.h"
#include "ui/items/ItemViews.h"
#include "ui/overlays/OverlayRectTransform.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"
#include "ui/views/ViewManager.h"

// A prompt over a tagged button inside the first view of type TView (shown or not): a tap on it
// raises clickedEvent (the script binds its reaction there) and then presses the button below.
// It finishes no step by itself.
template <class TView>
class ViewTutorialButtonPrompt : public OverlayRectTransform,
                                 public engine::IPointerClickHandler,
                                 public Halvorn::IServiceConsumer {
  public:
    std::string targetTagName;
    engine::BoundCalls<> clickedEvent;
    ViewManager* viewManager = nullptr;
    Halvorn::UI::UITagManager* tagManager = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override {
        viewManager = serviceLocator.GetService<ViewManager>();
        tagManager = serviceLocator.GetService<Halvorn::UI::UITagManager>();
    }

    void OnPointerClick(engine::PointerEventData& data) override {
        (void)data;
        clickedEvent.Invoke();
        if (engine::RectTransform* target = targetTransform())
            engine::EventSystem::ExecuteSubmit(target->gameObject());
    }

  protected:
    engine::RectTransform* FindTarget() override {
        if (!viewManager || !tagManager)
            return nullptr;
        TView* view = viewManager->FindView<TView>(false);
        if (!view)
            return nullptr;
        Halvorn::UI::UITag* tag = tagManager->FindUITagInHierarchy(targetTagName, *view->transform(), false);
        return tag ? dynamic_cast<engine::RectTransform*>(tag->transform()) : nullptr;
    }
};

// The prompt over a button of the item description view (the item's info overlay).
class ItemInfoViewTutorialButtonPrompt : public ViewTutorialButtonPrompt<ItemDescriptionView> {};
