#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "foundation/assets/content/AssetReference.h"

class AreaItemDescription;
class LocalizeTextBase;
class ProgressBar;

namespace engine {
class Image;
}

// One area in the rooms list: locked or open, complete or not, its name,
// thumbnail and progress.
class MetaRoomEntry : public engine::Component {
  public:
    MetaRoomEntry() { receivesFrameCalls_ = false; }

    engine::Event<MetaRoomEntry*> Clicked;
    engine::Ref<engine::GameObject> lockedContainer;
    engine::Ref<engine::GameObject> unlockedContainer;
    engine::Ref<engine::GameObject> uncompletedContainer;
    engine::Ref<engine::GameObject> completedContainer;
    engine::Ref<LocalizeTextBase> areaNameLabel;
    engine::Ref<ProgressBar> areaProgressBar;
    engine::Ref<engine::Image> areaThumbnail;
    const AreaItemDescription* areaItemDescription = nullptr;

    void SetAreaName(const std::string& name);
    void SetIsUnlocked(bool value);
    void SetIsComplete(bool value);
    // Loads the sprite into the thumbnail when the reference names one; otherwise nothing changes.
    void SetSpriteReference(Halvorn::AssetManagement::AssetReference& reference);
    void SetProgress(float value);

    // The entry's button.
    void OnClick() { Clicked.Invoke(this); }
};

// Shows one of two containers and hides the other (either may be missing).
void ShowOneOf(engine::GameObject* shown, engine::GameObject* hidden);
