#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"
#include "meta/rendering/SceneEvent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class MetaCustomizationDescription;
class Site;

// Draws one site of an area in the look of its state: the default look before completion, the
// completed look after. A change of look brings the new look in under `newStateContainer`; it
// replaces the old one under `stateContainer` when OnAnimationComplete is called, at once for a
// change without animation, else by the site template's animation once it has played.
class SiteRenderer : public engine::Cloneable<SiteRenderer>, public Halvorn::IServiceConsumer {
  public:
    SiteRenderer() { receivesFrameCalls_ = false; }
    SiteRenderer(const SiteRenderer& other);

    // The id of the site description drawn.
    int siteId = 0;
    engine::Ref<engine::Transform> stateContainer;
    engine::Ref<engine::Transform> newStateContainer;
    // Raised when an animated change of look starts (the template starts its animation here).
    SceneEvent customizationRefreshingEvent;
    // Raised when any change of look is complete.
    SceneEvent customizationRefreshedEvent;
    engine::Ref<engine::GameObject> stateInstance;
    engine::Ref<engine::GameObject> newStateInstance;

    Site* site() const { return site_; }
    // Sets the site with an animated change: over frames while active, else at once.
    void SetSiteProperty(Site* site);
    void SetSite(Site* site, bool animate);
    engine::Routine SetSiteAsync(Site* site, bool animate);
    void RefreshCustomization(bool animate);
    void RefreshCustomizationAsync(bool animate);
    engine::Routine RefreshCustomizationRoutine(bool animate);
    // The completed look of a complete site, else its default look; none without a site.
    const MetaCustomizationDescription* GetCurrentCustomization() const;
    // The first half of a change of look: the incoming look starts its own part.
    void OnCustomizationAnimationEvent();
    // The second half: the incoming look replaces the old one.
    void OnAnimationComplete();

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override {
        serviceLocator_ = &serviceLocator;
    }
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    // The look's template built under newStateContainer.
    void Instantiate(const MetaCustomizationDescription& customization);
    void OnAnimationEvent(const engine::AnimationEvent&) { OnAnimationComplete(); }

    Site* site_ = nullptr;
    Halvorn::IServiceLocator* serviceLocator_ = nullptr;
};
