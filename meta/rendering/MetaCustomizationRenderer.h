#pragma once

#include "engine/scene/Component.h"
#include "meta/rendering/SceneEvent.h"

// On the root of a site's look: plays the look's own part of a change of look when the site
// renderer brings it in.
class MetaCustomizationRenderer : public engine::Cloneable<MetaCustomizationRenderer> {
  public:
    MetaCustomizationRenderer() { receivesFrameCalls_ = false; }

    SceneEvent customizationStartedEvent;

    void StartCustomization() { customizationStartedEvent.Invoke(); }
    void RemapReferences(const engine::CloneMap& map) override { customizationStartedEvent.Remap(map); }
};
