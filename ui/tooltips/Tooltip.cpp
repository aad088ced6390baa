/*
 * Shows and hides a tooltip panel and keeps its texts in the current language. Show scrolls a
 * surrounding horizontal scroll view, activates the object, whose OnEnable fills the texts, then
 * sorts it above the parent canvas and may start a timed hide. Hide gives the scroll view its
 * settings back and tells the onHide listeners. AssignServices has to run before texts can appear,
 * since they come from the localization service.
 */
#include "ui/tooltips/Tooltip.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/items/ItemDescription.h"

Tooltip::~Tooltip() {
    Unsubscribe();
}

void Tooltip::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    // The old service must lose its handler before localization_ is replaced, or the handler would
    // stay there with no id left to remove it.
    Unsubscribe();
    localization_ = serviceLocator.GetService<Halvorn::I18n::ILocalization>();
    languageSubscription_ = localization_->LanguageLoadedEvent().Add([this] { OnLanguageLoaded(); });
}

void Tooltip::Unsubscribe() {
    if (Halvorn::I18n::ILocalization* localization = localization_.Get())
        localization->LanguageLoadedEvent().Remove(languageSubscription_);
    languageSubscription_ = 0;
}

void Tooltip::Awake() {
    if (setInactiveOnAwake)
        gameObject()->SetActive(false);
}

void Tooltip::OnLanguageLoaded() {
    // Texts follow a language change, also on an open tooltip.
    hasUpdatedText = false;
    UpdateTooltipText();
}

void Tooltip::UpdateTooltipText() {
    Halvorn::I18n::ILocalization* localization = localization_.Get();
    // The flag is set only once service and item are both there, so a call that comes too early
    // leaves the work to a later one.
    if (hasUpdatedText || !localization || !itemDescription)
        return;
    hasUpdatedText = true;
    if (engine::TextGraphic* label = title.Get())
        label->SetText(localization->Get(itemDescription->tooltipTitle()));
    if (description)
        SetDescriptionText(itemDescription);
}

void Tooltip::SetDescriptionText(const ItemDescription* item) {
    Halvorn::I18n::ILocalization* localization = localization_.Get();
    if (engine::TextGraphic* label = description.Get(); label && localization && item)
        label->SetText(localization->Get(item->tooltipDescription()));
}

void Tooltip::Show() {
    if (isShowing_)
        return;
    // Cleared before activation, because an Awake that runs inside SetActive(true) would otherwise
    // switch the object off again.
    setInactiveOnAwake = false;
    ScrollIntoView();
    gameObject()->SetActive(true);
    if (!gameObject()->activeInHierarchy())
        return;
    SortAboveParentCanvas();
    isShowing_ = true;
    onShow.Invoke();
    StopAllRoutines();
    if (showDuration > 0)
        StartRoutine(HideAfter(showDuration));
}

void Tooltip::Hide() {
    if (!isShowing_)
        return;
    StopAllRoutines();
    RestoreScrollView();
    isShowing_ = false;
    gameObject()->SetActive(false);
    onHide.Invoke();
}

engine::Routine Tooltip::HideAfter(float seconds) {
    co_yield engine::WaitForSeconds(seconds);
    Hide();
}

namespace {

// Left and right world x of a rectangle.
std::pair<float, float> WorldSpan(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    float left = corners[0].x, right = corners[0].x;
    for (const auto& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
    }
    return {left, right};
}

}  // namespace

void Tooltip::ScrollIntoView() {
    engine::GameObject* parent = gameObject()->parent();
    engine::ScrollRect* scroll = parent ? parent->GetComponentInParent<engine::ScrollRect>(true) : nullptr;
    scrollRect_.Reset();
    if (!scroll || !scroll->horizontal)
        return;
    scrollRect_ = scroll;
    // Saved before any shift, so Hide can write the settings back even when the tooltip already
    // fitted.
    originalInertia_ = scroll->inertia;
    originalMovementType_ = scroll->movementType;
    const auto* own = dynamic_cast<const engine::RectTransform*>(transform());
    engine::RectTransform* viewport =
        scroll->viewport ? scroll->viewport.Get() : dynamic_cast<engine::RectTransform*>(scroll->transform());
    engine::RectTransform* content = scroll->content.Get();
    if (!own || !viewport || !content)
        return;
    // Both sides in world space, so a viewport away from the origin measures right.
    const auto [left, right] = WorldSpan(*own);
    const auto [viewLeft, viewRight] = WorldSpan(*viewport);
    // The right edge is tested first, so a tooltip too wide on both sides is aligned right. With a
    // view of 300 to 700, a tooltip at 250 to 610 gives a shift of 50.
    float shift = 0;
    if (right > viewRight)
        shift = -(right - viewRight);
    else if (left < viewLeft)
        shift = viewLeft - left;
    else
        return;
    // Clamped or elastic movement would pull the content back inside its bounds, and inertia could
    // carry it on.
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    engine::Vector3 position = content->position();
    position.x += shift;
    content->SetPosition(position);
}

// Gives back only the two settings; the content stays where it was scrolled.
void Tooltip::RestoreScrollView() {
    if (engine::ScrollRect* scroll = scrollRect_.Get()) {
        scroll->inertia = originalInertia_;
        scroll->movementType = originalMovementType_;
    }
}

void Tooltip::SortAboveParentCanvas() {
    // The search starts at the parent so that a canvas added to the tooltip by an earlier show is
    // not taken for it.
    engine::GameObject* parent = gameObject()->parent();
    const engine::Canvas* parentCanvas =
        parent ? parent->GetComponentInParent<engine::Canvas>(true) : nullptr;
    if (!parentCanvas)
        return;
    engine::Canvas* own = gameObject()->GetOrAddComponent<engine::Canvas>();
    own->overrideSorting = true;
    own->sortingLayerID = parentCanvas->sortingLayerID;
    own->SetSortingOrder(parentCanvas->sortingOrder() + 1);
}
