#pragma once

#include "engine/core/Object.h"
#include "meta/areas/MetaEvents.h"

class EventBus;
class LocalUser;

// The service that unlocks and completes the sites of the player's areas: it changes the live
// site and then hands the change to the validation service for the save record.
class SiteController : public engine::Object {
  public:
    SiteController(LocalUser* localUser, EventBus* eventBus);

    SiteDelegate SiteUnlocked;
    LocalUser* localUser = nullptr;
    EventBus* eventBus = nullptr;
    IValidationService* validationService() const;

    virtual bool IsSiteUnlocked(int siteId) const;
    virtual bool CanUnlockSite(const SiteDescription& siteDescription) const;
    virtual bool TryUnlockSite(const SiteDescription& siteDescription);
    virtual bool IsSiteComplete(int siteId) const;
    virtual bool CanCompleteSite(const SiteDescription& siteDescription,
                                 CompleteSiteFailReason& failReason) const;
    virtual bool TryCompleteSite(const SiteDescription& siteDescription);
    virtual void OnSiteUnlocked(Site* site, const MetaRewards& rewards);
    virtual void OnSiteCompleted(Site* site, const MetaRewards& rewards);
    virtual void OnCompletedSiteFailed(const SiteDescription& siteDescription,
                                       CompleteSiteFailReason failReason);

    // The site of that id in the first of the player's areas that has it, or none.
    Site* FindSite(int siteId) const;
};
