/*
 * Builds the framework's message overlay, quit confirmation and item tooltip in code and registers
 * their builders as prefabs. Each builder creates a detached root, adds the view or widget
 * component, lays out children with the shared style helpers and stores pointers to those children
 * in the component. The root is returned as a unique pointer, so the caller owns the whole tree.
 */
#include "ui/templates/BuiltInViewTemplates.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/messages/ConfirmationView.h"
#include "ui/messages/GenericMessageView.h"
#include "ui/purchase/PurchaseView.h"
#include "ui/templates/ViewStyle.h"
#include "ui/tooltips/Tooltip.h"
#include "ui/widgets/MenuKeyButtonShortcut.h"

namespace BuiltInViewTemplates {
namespace {

using HouseStyle::TextRole;

using ViewStyle::LocalizedButton;

// Fades the message panel in, holds it and fades it out.
std::shared_ptr<engine::AnimationClip> MessageClip() {
    auto clip = std::make_shared<engine::AnimationClip>("Show", kMessageSeconds);
    // With 1.6 seconds in all, the panel is fully visible from 0.2 to 1.3 and gone at 1.6. The
    // hold shrinks with kMessageSeconds, which has to stay above 0.5 for the keys to remain in
    // order.
    engine::AnimationCurve alpha({{0, 0}, {0.2f, 1}, {kMessageSeconds - 0.3f, 1}, {kMessageSeconds, 0}});
    // The curves find their target by the child name "Panel", so renaming the child in
    // GenericMessageOverlay means renaming it here too.
    clip->AddCurve(alpha, "Panel", "alpha");
    // The panel grows from 85% to full size during the same 0.2 seconds as the fade in.
    clip->AddCurve(engine::AnimationCurve::EaseInOut(0, 0.85f, 0.2f, 1), "Panel", "localScale.x");
    clip->AddCurve(engine::AnimationCurve::EaseInOut(0, 0.85f, 0.2f, 1), "Panel", "localScale.y");
    return clip;
}

std::unique_ptr<engine::GameObject> GenericMessageOverlay() {
    // Drawn above the screens and overlays, and never in the pointer's way.
    auto root = ViewStyle::ViewRoot("GenericMessageOverlay", 100);
    // Relies on ViewRoot having added the canvas group to the root.
    root->GetComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* view = root->AddComponent<GenericMessageView>();
    view->viewType = ViewType::Fixed;
    engine::UiNode ui(root.get());
    ui.Stretch();
    engine::UiNode panel = ViewStyle::Panel(ui, "Panel");
    panel.AnchorAt({0.5f, 0.62f}).Size(ViewStyle::kPanelWidth, 150);
    // The panel's own group is what the clip's alpha curve drives; it starts at 0 so that nothing
    // shows before the clip runs.
    panel.object()->AddComponent<engine::CanvasGroup>()->alpha = 0;
    engine::UiNode message = ViewStyle::Label(panel, "Message", "", TextRole::Body);
    message.Preferred(-1, 86);
    view->label = message.Get<engine::TextGraphic>();
    auto* animation = root->AddComponent<engine::Animation>();
    // The clip waits to be started; the view gets the animation through showAnimation below.
    animation->playAutomatically = false;
    animation->clip = MessageClip();
    view->showAnimation = animation;
    return root;
}

std::unique_ptr<engine::GameObject> QuitConfirmationOverlay() {
    // Order 50 puts the question below the message overlay's 100, so a message can still appear
    // over it.
    auto root = ViewStyle::ViewRoot("QuitConfirmationOverlay", 50);
    auto* view = root->AddComponent<ConfirmationView>();
    view->viewType = ViewType::Overlay;
    engine::UiNode ui(root.get());
    ui.Stretch();
    ViewStyle::Shade(ui);
    engine::UiNode panel = ViewStyle::Panel(ui, "Panel");
    panel.AnchorAt({0.5f, 0.5f}).Size(ViewStyle::kPanelWidth, 400);
    ViewStyle::LocalizedLabel(panel, "Title", "UI_QuitTitle", TextRole::Heading).Preferred(-1, 72);
    ViewStyle::LocalizedLabel(panel, "Body", "UI_QuitBody", TextRole::Body).Preferred(-1, 110);
    engine::UiNode buttons = panel.Row("Buttons", ViewStyle::kSpacing);
    buttons.Preferred(-1, ViewStyle::kButtonHeight).ChildAlignment(engine::TextAnchor::MiddleCenter);
    engine::UiNode no = LocalizedButton(buttons, "No", "UI_No");
    // Both answers go to the view's own handlers: this one cancels, the other button confirms.
    no.OnClick(view, &ConfirmationView::OnCancel);
    // Escape (the back key on the desktop) answers no while this is the front menu.
    no.object()->AddComponent<MenuKeyButtonShortcut>()->menuBase = view;
    LocalizedButton(buttons, "Yes", "UI_Yes").OnClick(view, &ConfirmationView::OnConfirm);
    return root;
}

// The tooltip is a plain widget without a canvas of its own, so it starts from a bare detached
// object instead of ViewRoot.
std::unique_ptr<engine::GameObject> ItemTooltip() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("ItemTooltip");
    engine::UiNode ui(root.get());
    ui.Size(360, 170);
    auto* tooltip = root->AddComponent<Tooltip>();
    engine::UiNode frame = ViewStyle::TooltipFrame(ui, "Frame");
    frame.Stretch();
    engine::UiNode title = ViewStyle::Label(frame, "Title", "", TextRole::Heading);
    title.Preferred(-1, 48);
    engine::UiNode text = ViewStyle::Label(frame, "Description", "", TextRole::Small);
    text.Preferred(-1, 70);
    // Both labels are created empty; the tooltip component receives their text graphics to fill
    // in.
    tooltip->title = title.Get<engine::TextGraphic>();
    tooltip->description = text.Get<engine::TextGraphic>();
    return root;
}

}  // namespace

void Register() {
    // Passes the builder functions themselves, not finished objects.
    engine::PrefabRegistry::Register(kGenericMessageOverlay, GenericMessageOverlay);
    engine::PrefabRegistry::Register(kQuitConfirmationOverlay, QuitConfirmationOverlay);
    engine::PrefabRegistry::Register(kItemTooltip, ItemTooltip);
    // The purchase view's template is registered along with these, so one call covers them all.
    PurchaseViewTemplate::Register();
}

}  // namespace BuiltInViewTemplates
