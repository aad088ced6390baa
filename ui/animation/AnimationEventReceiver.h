#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

// An identity that animation events pass to a receiver; it has no data.
class AnimationEventAsset : public engine::Object {};

// One receiver entry: the asset it answers and what it raises.
struct AnimationEventEntry {
    std::shared_ptr<const AnimationEventAsset> eventAsset;
    std::shared_ptr<engine::Event<>> entryEvent = std::make_shared<engine::Event<>>();
};

// Turns animation events into events set up in the template, keyed by an
// asset object.
class AnimationEventReceiver : public engine::Cloneable<AnimationEventReceiver> {
  public:
    AnimationEventReceiver() { receivesFrameCalls_ = false; }

    std::vector<AnimationEventEntry> entries;

    // The first entry for the asset raises its event; no entry, nothing.
    void OnAnimationEvent(const AnimationEventAsset* eventAsset);
};
