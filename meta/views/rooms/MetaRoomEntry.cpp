/*
 * Writes the state of one area row into its widgets. The setters work independently and skip a
 * widget that is not set, so a template may leave parts out and the calls may come in any order.
 * Locked against unlocked and complete against uncompleted are two separate container pairs, both
 * switched through ShowOneOf.
 */
#include "meta/views/rooms/MetaRoomEntry.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/assets/utils/AssetReferenceExtensions.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "ui/widgets/ProgressBar.h"

void ShowOneOf(engine::GameObject* shown, engine::GameObject* hidden) {
    if (shown)
        shown->SetActive(true);
    if (hidden)
        hidden->SetActive(false);
}

void MetaRoomEntry::SetAreaName(const std::string& name) {
    if (LocalizeTextBase* label = areaNameLabel.Get())
        label->value(name);
}

void MetaRoomEntry::SetIsUnlocked(bool value) {
    // Swapping the arguments flips the pair: false shows lockedContainer and hides
    // unlockedContainer.
    value ? ShowOneOf(unlockedContainer.Get(), lockedContainer.Get())
          : ShowOneOf(lockedContainer.Get(), unlockedContainer.Get());
}

void MetaRoomEntry::SetIsComplete(bool value) {
    value ? ShowOneOf(completedContainer.Get(), uncompletedContainer.Get())
          : ShowOneOf(uncompletedContainer.Get(), completedContainer.Get());
}

void MetaRoomEntry::SetSpriteReference(Halvorn::AssetManagement::AssetReference& reference) {
    engine::Image* thumbnail = areaThumbnail.Get();
    if (!thumbnail || !reference.RuntimeKeyIsValid())
        return;
    // A standard exception from the load is logged and goes no further, so one bad thumbnail does
    // not stop the caller from filling the remaining rows.
    try {
        Halvorn::AssetManagement::Utils::ImageExtensions::LoadSprite(*thumbnail, reference);
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("An area thumbnail cannot be loaded: ") + error.what());
    }
}

void MetaRoomEntry::SetProgress(float value) {
    if (ProgressBar* bar = areaProgressBar.Get())
        bar->SetProgress(value);
}
