#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiBuilder.h"

class BoardItemDisplay;
class SlotDisplay;

// The slot view of the board: the slot's background, its item view (dragged by the pointer,
// with the item's merge behaviour), the lock and the curtain over it (both catch the pointer,
// so a locked or hidden item cannot be dragged), and the gestures: drops, taps and selection.
// Each part is built by its own function; a later board feature adds its part with AddPart.
namespace SlotViewTemplate {

// How the slot view looks; the board screen's template fills it from the house style.
struct Look {
    engine::Vector2 size{96, 96};
    std::shared_ptr<const engine::Sprite> background;
    engine::Color backgroundColor = engine::Color::FromBytes(0x2B, 0x3A, 0x55);
    // Drawn round the selected slot.
    std::shared_ptr<const engine::Sprite> selectionFrame;
    engine::Color selectionColor = engine::Color::FromBytes(0xE8, 0xB8, 0x4A);
    // Drawn over a slot that a tutorial step marks as not highlighted.
    std::shared_ptr<const engine::Sprite> highlight;
    engine::Color highlightColor = engine::Color::FromBytes(0x10, 0x18, 0x28, 0xB0);
    // The item's margin inside the slot.
    float itemInset = 4;
    // Seconds for an item to glide back to its slot.
    float returnSeconds = 0.15f;
    // The tint of a locked slot's background.
    engine::Color lockedTint = engine::Color::FromBytes(0x9A, 0xA9, 0xB8);
    // The sounds of a merge onto the slot, of its unlock and of its fog clearing (content
    // addresses; none: silent).
    std::string mergeSound;
    std::string unlockSound;
    std::string revealSound;
};

// What the parts of a slot view are built on.
struct Parts {
    engine::UiNode root;
    engine::UiNode item;
    SlotDisplay* slotDisplay = nullptr;
    BoardItemDisplay* itemDisplay = nullptr;
    const Look* look = nullptr;
};

// Builds a fresh slot view.
std::unique_ptr<engine::GameObject> Build(const Look& look);

// A part a later feature adds to every slot view built from now on (after the board's own
// parts, in the order added). A part added again under the same name replaces the first.
void AddPart(const std::string& name, std::function<void(Parts&)> build);
void RemovePart(const std::string& name);

}  // namespace SlotViewTemplate
