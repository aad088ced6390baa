#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/i18n/ILocalization.h"
#include "foundation/locator/IServiceConsumer.h"

class ItemDescription;

// A small panel next to an item icon with the item's localized title and
// description. It scrolls itself into view inside a horizontal scroll view,
// draws above its parent's canvas, and can hide itself after a while.
class Tooltip : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    Tooltip() { receivesFrameCalls_ = false; }
    ~Tooltip() override;

    engine::Ref<engine::TextGraphic> title;
    engine::Ref<engine::TextGraphic> description;
    const ItemDescription* itemDescription = nullptr;
    // Above 0: the tooltip hides itself this long after it was shown.
    float showDuration = 0;
    engine::Event<> onShow;
    engine::Event<> onHide;
    bool hasUpdatedText = false;
    bool setInactiveOnAwake = true;
    bool isShowing() const { return isShowing_; }

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Show();
    void Hide();
    virtual void SetDescriptionText(const ItemDescription* item);
    // Fills the texts once; a language load fills them again.
    void UpdateTooltipText();

    void Awake() override;
    void OnEnable() override { UpdateTooltipText(); }
    void OnDestroy() override { Unsubscribe(); }

  private:
    void OnLanguageLoaded();
    void Unsubscribe();
    void ScrollIntoView();
    void SortAboveParentCanvas();
    void RestoreScrollView();
    engine::Routine HideAfter(float seconds);

    engine::Ref<engine::ScrollRect> scrollRect_;
    bool originalInertia_ = true;
    engine::ScrollRect::MovementType originalMovementType_ = engine::ScrollRect::MovementType::Elastic;
    engine::Ref<Halvorn::I18n::ILocalization> localization_;
    engine::Event<>::Id languageSubscription_ = 0;
    bool isShowing_ = false;
};
