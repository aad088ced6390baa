/*
 * Hands the sites of an area to the site renderers found below this component, either within the
 * call or through a routine that finishes with one renderer before it turns to the next. Both ways
 * walk the same kept list, look the site up by the renderer's id and set isReady_ last. A later
 * change of look goes through the one renderer of that site, whose refreshed event is passed on as
 * SiteUpdated.
 */
#include "meta/rendering/AreaRenderer.h"

#include "engine/log/Log.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/util/TextFormat.h"
#include "meta/rendering/LookPicture.h"
#include "meta/rendering/MetaCustomizationRenderer.h"
#include "meta/rendering/SiteRenderer.h"
#include "state/meta_api/AreaItems.h"

const std::vector<engine::Ref<SiteRenderer>>& AreaRenderer::siteRenderers() {
    if (!siteRenderersFound_) {
        for (SiteRenderer* renderer : GetComponentsInChildren<SiteRenderer>(true))
            siteRenderers_.emplace_back(renderer);
        // A flag marks the search as done, not the size of the list, so a template without site
        // renderers is not searched again. A renderer added after this point is not picked up.
        siteRenderersFound_ = true;
    }
    return siteRenderers_;
}

SiteRenderer* AreaRenderer::FindSiteRenderer(int siteId) {
    // A renderer destroyed since the search gives null here and is passed over. If two share an
    // id, the first in the list is taken.
    for (const auto& renderer : siteRenderers())
        if (SiteRenderer* live = renderer.Get(); live && live->siteId == siteId)
            return live;
    return nullptr;
}

bool AreaRenderer::HasSite(int siteId) {
    return FindSiteRenderer(siteId) != nullptr;
}

void AreaRenderer::SetArea(const std::shared_ptr<AreaItem>& area, bool runAsync) {
    // Compares the pointers, so a second AreaItem made from the same description counts as a new
    // area.
    if (area == area_)
        return;
    area_ = area;
    // A set-up still under way reads area_ afresh for each renderer, so it would go on with the
    // new area and set isReady_ by itself.
    StopAllRoutines();
    isReady_ = false;
    if (runAsync) {
        if (isActiveAndEnabled())
            StartRoutine(SetUpSitesRoutine());
        return;
    }
    for (const auto& renderer : siteRenderers()) {
        SiteRenderer* live = renderer.Get();
        // A renderer whose site the area lacks keeps what it shows.
        if (Site* site = live && area_ ? area_->FindSiteById(live->siteId) : nullptr)
            live->SetSite(site, false);
    }
    isReady_ = true;
}

engine::Routine AreaRenderer::SetUpSitesRoutine() {
    // The routine is suspended between renderers, so it walks a copy of the list and not the
    // member.
    const std::vector<engine::Ref<SiteRenderer>> renderers = siteRenderers();
    for (const auto& renderer : renderers) {
        SiteRenderer* live = renderer.Get();
        if (!live)
            continue;
        Site* site = area_ ? area_->FindSiteById(live->siteId) : nullptr;
        if (!site) {
            engine::Log::Error(TextFormat::Format("Site not found: {0}", live->siteId), name());
            continue;
        }
        // The next renderer waits until this site's routine has ended. Without animation that
        // means the look is already in place.
        co_yield live->SetSiteAsync(site, false);
    }
    isReady_ = true;
}

void AreaRenderer::UpdateSite(const SiteDescription& siteDescription) {
    SiteRenderer* renderer = FindSiteRenderer(siteDescription.Id());
    if (!renderer)
        return;
    // Listens once: the handler takes itself off before it reports.
    auto id = std::make_shared<engine::Event<>::Id>();
    // Add returns the id the handler needs to take itself off, so the handler reads it from shared
    // storage filled right afterwards.
    engine::Ref<SiteRenderer> listened(renderer);
    *id = renderer->customizationRefreshedEvent.listeners.Add([this, id, listened] {
        if (SiteRenderer* live = listened.Get())
            live->customizationRefreshedEvent.listeners.Remove(*id);
        SiteUpdated();
    });
    // Started after the listener is in place, so the completion cannot slip past it.
    renderer->RefreshCustomizationAsync(true);
}

void RegisterAreaRenderingComponents() {
    // The initialiser of a local static runs once, so later calls register nothing more. The
    // strings below are the names template files use, and changing one breaks the templates that
    // hold it.
    static const bool registered = [] {
        engine::Reflect<AreaRenderer>("AreaRenderer, GameLogic").Base<engine::Component>();
        engine::Reflect<SiteRenderer>("SiteRenderer, GameLogic")
            .Base<engine::Component>()
            .Field("siteId", &SiteRenderer::siteId)
            .Field("stateContainer", &SiteRenderer::stateContainer)
            .Field("newStateContainer", &SiteRenderer::newStateContainer)
            .Field("customizationRefreshingEvent", &SiteRenderer::customizationRefreshingEvent)
            .Field("customizationRefreshedEvent", &SiteRenderer::customizationRefreshedEvent)
            .Method("OnAnimationComplete", &SiteRenderer::OnAnimationComplete);
        engine::Reflect<MetaCustomizationRenderer>("MetaCustomizationRenderer, GameLogic")
            .Base<engine::Component>()
            .Field("customizationStartedEvent", &MetaCustomizationRenderer::customizationStartedEvent);
        engine::Reflect<LookPicture>("LookPicture, GameLogic")
            .Base<engine::Component>()
            .Field("spriteReference", &LookPicture::spriteReference);
        return true;
    }();
    (void)registered;
}
