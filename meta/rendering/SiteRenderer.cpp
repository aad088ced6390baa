/*
 * Changes the look of a site in two steps that share newStateInstance and stateInstance. The first
 * picks the look and builds it under newStateContainer; the second, OnAnimationComplete, empties
 * stateContainer, moves the look there and raises the refreshed event. A change without animation
 * runs straight into the second step. An animated one raises the refreshing event and leaves the
 * second step to the animation event bound in Awake or to another caller.
 */
#include "meta/rendering/SiteRenderer.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "foundation/sceneutil/SceneObjectUtils.h"
#include "meta/rendering/MetaCustomizationRenderer.h"
#include "state/meta_api/AreaItems.h"

// A copy takes over the template's settings but not the site, the service locator or the two look
// instances, so it shows no look of its own until it is given a site.
SiteRenderer::SiteRenderer(const SiteRenderer& other)
    : Cloneable<SiteRenderer>(other),
      siteId(other.siteId),
      stateContainer(other.stateContainer),
      newStateContainer(other.newStateContainer),
      customizationRefreshingEvent(other.customizationRefreshingEvent),
      customizationRefreshedEvent(other.customizationRefreshedEvent) {
    // Repeated here because the default constructor does not run for a copy.
    receivesFrameCalls_ = false;
}

void SiteRenderer::RemapReferences(const engine::CloneMap& map) {
    // The copied references still point at the original's containers until the map swaps them for
    // the copy's own.
    stateContainer = map.Map(stateContainer.Get());
    newStateContainer = map.Map(newStateContainer.Get());
    customizationRefreshingEvent.Remap(map);
    customizationRefreshedEvent.Remap(map);
}

void SiteRenderer::Awake() {
    // The site template's animation ends a change of look by an event of this name.
    if (auto* animation = GetComponent<engine::Animation>())
        animation->events.Bind("OnAnimationComplete", this, &SiteRenderer::OnAnimationEvent);
}

void SiteRenderer::SetSiteProperty(Site* site) {
    if (isActiveAndEnabled()) {
        StartRoutine(SetSiteAsync(site, true));
        return;
    }
    site_ = site;
    RefreshCustomization(true);
}

void SiteRenderer::SetSite(Site* site, bool animate) {
    site_ = site;
    RefreshCustomization(animate);
}

engine::Routine SiteRenderer::SetSiteAsync(Site* site, bool animate) {
    site_ = site;
    // Whoever waits on this routine resumes after the refresh routine. With animation that is when
    // the change has started, not when the new look is in place.
    co_yield RefreshCustomizationRoutine(animate);
}

const MetaCustomizationDescription* SiteRenderer::GetCurrentCustomization() const {
    if (!site_ || !site_->description)
        return nullptr;
    // A complete site without a completed look gives null and does not fall back to the default
    // one.
    return site_->isComplete ? site_->description->completedCustomization.get()
                             : site_->description->defaultCustomization.get();
}

void SiteRenderer::Instantiate(const MetaCustomizationDescription& customization) {
    // Stands in while no locator has been assigned, so there is a reference to pass on.
    static Halvorn::ServiceLocator noServices;
    Halvorn::IServiceLocator& services = serviceLocator_ ? *serviceLocator_ : noServices;
    // The template library reads a look's file once and builds every instance from it; the
    // instance is the look's only holder and goes with the containers.
    newStateInstance = ServiceLocatorExtensions::Instantiate(services, customization.templateReference,
                                                             newStateContainer.Get(), false);
}

void SiteRenderer::RefreshCustomization(bool animate) {
    // Without a look nothing is built, yet the change still runs to its end and empties the state
    // container.
    if (const MetaCustomizationDescription* customization = GetCurrentCustomization())
        Instantiate(*customization);
    if (animate)
        OnCustomizationAnimationEvent();
    else
        OnAnimationComplete();
}

void SiteRenderer::RefreshCustomizationAsync(bool animate) {
    StartRoutine(RefreshCustomizationRoutine(animate));
}

engine::Routine SiteRenderer::RefreshCustomizationRoutine(bool animate) {
    // The look is picked before the wait, so a site completed during that frame still gets the
    // look chosen here.
    if (const MetaCustomizationDescription* customization = GetCurrentCustomization()) {
        // The look is brought in on the next frame, as a load the frame loop completes.
        co_yield engine::NextFrame{};
        Instantiate(*customization);
    }
    if (animate)
        OnCustomizationAnimationEvent();
    else
        OnAnimationComplete();
}

void SiteRenderer::OnCustomizationAnimationEvent() {
    // A look without its own renderer is accepted; the refreshing event below is raised either
    // way.
    if (engine::GameObject* incoming = newStateInstance.Get())
        if (auto* look = incoming->GetComponent<MetaCustomizationRenderer>())
            look->StartCustomization();
    customizationRefreshingEvent.Invoke();
}

void SiteRenderer::OnAnimationComplete() {
    // Must come before the new look is moved in, or that look would be destroyed with the old one.
    if (engine::Transform* container = stateContainer.Get())
        SceneObjectUtils::DestroyAllChildren(*container);
    stateInstance = newStateInstance.Get();
    newStateInstance = nullptr;
    if (engine::GameObject* look = stateInstance.Get())
        if (engine::Transform* container = stateContainer.Get())
            look->transform()->SetParent(container, false);
    // Raised last, so listeners find the new look in stateInstance and newStateInstance already
    // cleared.
    customizationRefreshedEvent.Invoke();
}
