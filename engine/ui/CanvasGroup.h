#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Settings shared by a UI subtree: its alpha multiplies every graphic below,
// a group that is not interactable disables the selectables below, and one
// that does not block raycasts lets the pointer through to what is behind.
// ignoreParentGroups stops the groups above from counting.
class CanvasGroup : public Cloneable<CanvasGroup> {
  public:
    CanvasGroup() { receivesFrameCalls_ = false; }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on an object and its parents.
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);
};

}  // namespace engine
