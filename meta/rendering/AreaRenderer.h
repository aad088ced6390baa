#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

class AreaItem;
class SiteDescription;
class SiteRenderer;

// The root of an area's template: gives each site renderer below it the area's site of its id
// and reports when a site has finished a change of look.
class AreaRenderer : public engine::Cloneable<AreaRenderer> {
  public:
    AreaRenderer() { receivesFrameCalls_ = false; }
    AreaRenderer(const AreaRenderer&) : AreaRenderer() {}

    // Raised when a site updated by UpdateSite has finished its change of look.
    engine::Event<> SiteUpdated;

    // Every site renderer below the renderer, in child order; found on first use and kept.
    const std::vector<engine::Ref<SiteRenderer>>& siteRenderers();
    const std::shared_ptr<AreaItem>& area() const { return area_; }
    void SetAreaProperty(const std::shared_ptr<AreaItem>& area) { SetArea(area, false); }
    // True once every site renderer has received its site.
    bool IsReady() const { return isReady_; }

    // The same area again does nothing. Otherwise the set-up of every site renderer whose site
    // the area has: at once, or (while active) one renderer after the other over frames.
    void SetArea(const std::shared_ptr<AreaItem>& area, bool runAsync);
    void SetAreaAsync(const std::shared_ptr<AreaItem>& area) { SetArea(area, true); }
    // Plays the change of look of that site; SiteUpdated follows once it is complete.
    void UpdateSite(const SiteDescription& siteDescription);
    bool HasSite(int siteId);

  private:
    SiteRenderer* FindSiteRenderer(int siteId);
    engine::Routine SetUpSitesRoutine();

    std::vector<engine::Ref<SiteRenderer>> siteRenderers_;
    bool siteRenderersFound_ = false;
    std::shared_ptr<AreaItem> area_;
    bool isReady_ = false;
};

// Registers the area, site and look renderers for template files to name. Harmless to call again.
void RegisterAreaRenderingComponents();
