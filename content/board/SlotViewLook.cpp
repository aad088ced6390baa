// The slot view of the game's board: the board's slot view template in the house style.
#include "board/templates/SlotViewTemplate.h"
#include "content/board/BoardTemplates.h"
#include "engine/scene/PrefabRegistry.h"
#include "ui/style/HouseStyle.h"
#include "ui/templates/ViewStyle.h"

namespace BoardTemplates {
namespace {

// The frame drawn round the selected slot.
constexpr HouseStyle::Frame kSelectionFrame{"Sprites/Board/SlotHighlight", {28, 28, 28, 28}};

}  // namespace

void RegisterSlotView() {
    engine::PrefabRegistry::Register(kSlotView, [] {
        SlotViewTemplate::Look look;
        look.size = {kCellSize, kCellSize};
        look.backgroundColor = HouseStyle::Palette::Slot;
        look.selectionFrame = ViewStyle::FrameSprite(kSelectionFrame);
        look.selectionColor = engine::Color::white();
        if (!look.selectionFrame)
            look.selectionColor = HouseStyle::Palette::Gold;
        engine::Color shade = HouseStyle::Palette::Night;
        shade.a = 0.7f;
        look.highlightColor = shade;
        look.itemInset = 6;
        look.mergeSound = kMergeSound;
        look.unlockSound = kUnlockSound;
        look.revealSound = kRevealSound;
        return SlotViewTemplate::Build(look);
    });
}

}  // namespace BoardTemplates
