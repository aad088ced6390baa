#include "board/templates/SlotViewTemplate.h"

#include <utility>

#include <vector>
#include "board/templates/TemplateParts.h"

#include "board/behaviours/SellBehaviours.h"
#include "board/behaviours/ShowNearbySlotsBehaviour.h"
#include "board/gestures/OnDragMover.h"
#include "board/gestures/SelectableSlotBehaviour.h"
#include "board/gestures/SlotDropListener.h"
#include "board/gestures/SlotPointerInput.h"
#include "board/gestures/TapListener.h"
#include "board/views/BoardItemDisplay.h"
#include "board/views/BoardSound.h"
#include "board/views/MergeableBehaviour.h"
#include "board/views/SlotCurtainDisplay.h"
#include "board/views/SlotDisplay.h"
#include "board/views/SlotHighlight.h"
#include "board/views/SlotListeners.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/items/ItemIconDisplays.h"

namespace SlotViewTemplate {
namespace {

using engine::UiNode;

TemplateParts<Parts>& AddedParts() {
    static TemplateParts<Parts> parts;
    return parts;
}

// A picture of an item description, filling its node less the inset; it catches the pointer
// when asked to.
ItemDescriptionDisplay* DescriptionPicture(UiNode& node, float inset, bool catchesPointer) {
    if (catchesPointer && !node.object()->GetComponent<engine::Graphic>())
        node.object()->AddComponent<engine::NonDrawingGraphic>();
    auto* display = node.object()->AddComponent<ItemDescriptionDisplay>();
    UiNode picture = node.Child("Picture").Stretch(inset, inset, inset, inset);
    auto* image = picture.object()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    picture.object()->AddComponent<SpriteItemComponentDescriptionDisplay>();
    return display;
}

void Background(Parts& parts) {
    auto* image = parts.root.object()->AddComponent<engine::Image>();
    image->color = parts.look->backgroundColor;
    if (parts.look->background) {
        image->SetSprite(parts.look->background);
        image->type = engine::Image::Type::Sliced;
        image->color = engine::Color::white();
    }
}

// The item view: drawn on its own canvas so a drag can lift it above everything.
void ItemView(Parts& parts) {
    UiNode item = parts.root.Child("Item").Stretch();
    parts.item = item;
    // The item catches the pointer over its whole cell, whatever its picture.
    item.object()->AddComponent<engine::NonDrawingGraphic>();
    auto* canvas = item.object()->AddComponent<engine::Canvas>();
    auto* group = item.object()->AddComponent<engine::CanvasGroup>();
    auto* itemDisplay = item.object()->AddComponent<BoardItemDisplay>();
    itemDisplay->resetPositionTweenDuration = parts.look->returnSeconds;
    parts.itemDisplay = itemDisplay;
    parts.slotDisplay->itemDisplay = itemDisplay;
    UiNode description = item.Child("Description").Stretch();
    itemDisplay->itemDescriptionDisplay = DescriptionPicture(description, parts.look->itemInset, false);

    auto* mover = item.object()->AddComponent<OnDragMover>();
    mover->slotDisplay = parts.slotDisplay;
    mover->canvas = canvas;
    mover->canvasGroup = group;
    mover->rectTransform = item.rect();
    item.object()->AddComponent<MergeableBehaviour>()->slotDisplay = parts.slotDisplay;
    item.object()->SetActive(false);
}

// The lock and the curtain, over the item; both start hidden and show as their slot says.
void LockAndCurtain(Parts& parts) {
    UiNode lock = parts.root.Child("Lock").Stretch();
    parts.root.object()->AddComponent<SlotLockDisplay>()->lockDisplay = DescriptionPicture(lock, 0, true);
    lock.object()->SetActive(false);
    UiNode curtain = parts.root.Child("Curtain").Stretch();
    // The fog hides what lies under it.
    curtain.object()->AddComponent<engine::Image>()->color = parts.look->backgroundColor;
    parts.root.object()->AddComponent<SlotCurtainDisplay>()->curtainDisplay =
        DescriptionPicture(curtain, 0, true);
    curtain.object()->SetActive(false);
}

// Drops onto the slot, taps on it and its selection. The tap listener hears a click before the
// selection does, so the tap that selects an item does not use it.
void Gestures(Parts& parts) {
    engine::GameObject* root = parts.root.object();
    root->AddComponent<SlotDropListener>()->slotDisplay = parts.slotDisplay;
    auto* tap = root->AddComponent<TapListener>();
    auto* selectable = root->AddComponent<engine::Selectable>();
    auto* selection = root->AddComponent<SelectableSlotBehaviour>();
    selection->slotDisplay = parts.slotDisplay;
    selection->selectable = selectable;
    auto* input = root->AddComponent<SlotPointerInput>();
    input->tapListener = tap;
    input->selection = selection;

    UiNode frame = parts.root.Child("Selected").Stretch(-3, -3, -3, -3);
    auto* image = frame.object()->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->color = parts.look->selectionColor;
    if (parts.look->selectionFrame) {
        image->SetSprite(parts.look->selectionFrame);
        image->type = engine::Image::Type::Sliced;
    }
    // Under the item, round it.
    frame.object()->SetSiblingIndex(0);
    frame.object()->SetActive(false);
    const engine::Ref<engine::GameObject> shown(frame.object());
    selection->OnSelected.Add([shown] {
        if (engine::GameObject* object = shown.Get())
            object->SetActive(true);
    });
    selection->OnDeselected.Add([shown] {
        if (engine::GameObject* object = shown.Get())
            object->SetActive(false);
    });
}

void Reveal(Parts& parts) {
    parts.root.object()->AddComponent<ShowNearbySlotsBehaviour>()->slotDisplay = parts.slotDisplay;
}

// The overlay of a slot a tutorial step does not point at.
void Highlight(Parts& parts) {
    UiNode overlay = parts.root.Child("Highlight").Stretch();
    auto* image = overlay.object()->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->color = parts.look->highlightColor;
    if (parts.look->highlight) {
        image->SetSprite(parts.look->highlight);
        image->color = engine::Color::white();
    }
    parts.root.object()->AddComponent<SlotHighlight>()->highlightImage = overlay.object();
    overlay.object()->SetActive(false);
}

// The marks of the item's place in its family (whether it merges with its kind, whether it is
// the family's top).
void MergeMarks(Parts& parts) {
    parts.item.Child("CanMerge").object()->AddComponent<ItemMergeableVisibility>();
    parts.item.Child("MaxLevel").object()->AddComponent<MergeableMaxedOutDisplay>();
}

BoardSound* Sound(Parts& parts, const std::string& name, const std::string& address) {
    auto* sound = parts.root.Child(name).object()->AddComponent<BoardSound>();
    sound->clipAddress = address;
    return sound;
}

// A handler of a slot listener's state that skips the state told at binding: only changes
// play.
std::function<void(bool)> OnChangeTo(bool wanted, std::function<void()> action) {
    auto bound = std::make_shared<bool>(false);
    return [bound, wanted, action = std::move(action)](bool state) {
        if (*bound && state == wanted)
            action();
        *bound = true;
    };
}

// The feedback of the slot: the item's punch and sound after a merge onto it or an undone sale,
// the darker background of a locked slot, the sounds of its unlock and of its fog clearing.
void Feedback(Parts& parts) {
    engine::GameObject* root = parts.root.object();
    BoardItemDisplay* item = parts.itemDisplay;
    const engine::Ref<BoardItemDisplay> itemRef(item);
    const auto punch = [itemRef] {
        if (BoardItemDisplay* live = itemRef.Get())
            live->OnDropped();
    };
    BoardSound* merge = Sound(parts, "MergeSound", parts.look->mergeSound);
    parts.item.object()->GetComponent<MergeableBehaviour>()->OnMerged.Add([punch, merge] {
        punch();
        merge->Play();
    });
    root->AddComponent<ItemUnsoldListener>()->OnUnsold.Add(punch);

    auto* background = root->GetComponent<engine::Image>();
    const engine::Color open = background->color;
    const engine::Color locked = open * parts.look->lockedTint;
    auto* lockTint = root->AddComponent<LockSlotListener>();
    lockTint->OnSlotLockChanged.Add(
        [background, open, locked](bool isLocked) { background->color = isLocked ? locked : open; });

    BoardSound* unlock = Sound(parts, "UnlockSound", parts.look->unlockSound);
    auto* unlocked = root->AddComponent<LockSlotListener>();
    unlocked->inverse = true;
    unlocked->OnSlotLockChanged.Add(OnChangeTo(true, [unlock] { unlock->Play(); }));
    BoardSound* reveal = Sound(parts, "RevealSound", parts.look->revealSound);
    root->AddComponent<VisibilitySlotListener>()->OnSlotVisibilityChanged.Add(
        OnChangeTo(true, [reveal] { reveal->Play(); }));
}

}  // namespace

std::unique_ptr<engine::GameObject> Build(const Look& look) {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("Slot");
    Parts parts{UiNode(root.get()), UiNode(root.get()), nullptr, nullptr, &look};
    parts.root.Size(look.size.x, look.size.y);
    parts.slotDisplay = root->AddComponent<SlotDisplay>();
    Background(parts);
    ItemView(parts);
    LockAndCurtain(parts);
    Gestures(parts);
    Reveal(parts);
    Highlight(parts);
    MergeMarks(parts);
    Feedback(parts);
    AddedParts().BuildAll(parts);
    return root;
}

void AddPart(const std::string& name, std::function<void(Parts&)> build) {
    AddedParts().Add(name, std::move(build));
}

void RemovePart(const std::string& name) {
    AddedParts().Remove(name);
}

}  // namespace SlotViewTemplate
