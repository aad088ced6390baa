/*
 * Unlocks and completes sites on the live player. Each Try method asks its Can method, deducts the
 * costs, sets the site's flag, applies the rewards and passes those same rewards to the validation
 * service. The announcement comes last, so listeners see the site already changed. A successful
 * unlock raises SiteUnlocked and a refused one just returns false, while completion posts an event
 * on the bus for both outcomes.
 */
#include "meta/areas/SiteController.h"

#include "foundation/events/EventBus.h"
#include "meta/areas/MetaRequirements.h"
#include "state/user/LocalUser.h"

SiteController::SiteController(LocalUser* localUser, EventBus* eventBus)
    : localUser(localUser), eventBus(eventBus) {}

IValidationService* SiteController::validationService() const {
    return localUser ? localUser->validationService : nullptr;
}

Site* SiteController::FindSite(int siteId) const {
    for (const auto& area : localUser->FindItems<AreaItem>())
        if (Site* site = area->FindSiteById(siteId))
            return site;
    return nullptr;
}

// False also covers a site that no held area has, so it does not prove that a locked site exists.
bool SiteController::IsSiteUnlocked(int siteId) const {
    const Site* site = FindSite(siteId);
    return site && site->isUnlocked;
}

bool SiteController::CanUnlockSite(const SiteDescription& siteDescription) const {
    // A site no held area has cannot change, like an area the player does not hold.
    if (!FindSite(siteDescription.Id()) || IsSiteUnlocked(siteDescription.Id()))
        return false;
    if (!MetaRequirementMet(siteDescription.unlockRequirement, *localUser))
        return false;
    return siteDescription.unlockCosts.CanAfford(*localUser);
}

bool SiteController::TryUnlockSite(const SiteDescription& siteDescription) {
    ResourceCostList paid;
    // The deduction stands last so that short-circuiting keeps a refused site from costing
    // anything. If it fails, the method leaves before the flag or the rewards are touched.
    if (!CanUnlockSite(siteDescription) || !siteDescription.unlockCosts.TryDeduct(*localUser, paid))
        return false;
    // CanUnlockSite has already found this id, which is why the result is used without a null
    // test.
    Site* site = FindSite(siteDescription.Id());
    site->isUnlocked = true;
    const MetaRewards rewards = siteDescription.unlockRewards.ApplyRewards(*localUser);
    validationService()->UnlockSite(siteDescription, &rewards);
    OnSiteUnlocked(site, rewards);
    return true;
}

bool SiteController::IsSiteComplete(int siteId) const {
    const Site* site = FindSite(siteId);
    return site && site->isComplete;
}

bool SiteController::CanCompleteSite(const SiteDescription& siteDescription,
                                     CompleteSiteFailReason& failReason) const {
    // Tested first so that a finished site gets its own reason even if its requirement or cost
    // would fail too. A site no area holds counts as not complete, passes this test and is
    // reported below as RequirementsNotMet.
    if (IsSiteComplete(siteDescription.Id())) {
        failReason = CompleteSiteFailReason::SiteAlreadyComplete;
        return false;
    }
    if (!FindSite(siteDescription.Id()) ||
        !MetaRequirementMet(siteDescription.completeRequirement, *localUser)) {
        failReason = CompleteSiteFailReason::RequirementsNotMet;
        return false;
    }
    const bool affordable = siteDescription.completeCosts.CanAfford(*localUser);
    // With this line failReason is written on every path, so a caller need not preset it.
    failReason = affordable ? CompleteSiteFailReason::None : CompleteSiteFailReason::CannotAfford;
    return affordable;
}

bool SiteController::TryCompleteSite(const SiteDescription& siteDescription) {
    CompleteSiteFailReason reason = CompleteSiteFailReason::None;
    if (!CanCompleteSite(siteDescription, reason)) {
        OnCompletedSiteFailed(siteDescription, reason);
        return false;
    }
    ResourceCostList paid;
    if (!siteDescription.completeCosts.TryDeduct(*localUser, paid)) {
        OnCompletedSiteFailed(siteDescription, CompleteSiteFailReason::CannotAfford);
        return false;
    }
    Site* site = FindSite(siteDescription.Id());
    site->isComplete = true;
    // Applied once and kept, so the validation service and the event both receive what the player
    // actually got.
    const MetaRewards rewards = siteDescription.completeRewards.ApplyRewards(*localUser);
    validationService()->CompleteSite(siteDescription, &rewards);
    OnSiteCompleted(site, rewards);
    return true;
}

void SiteController::OnSiteUnlocked(Site* site, const MetaRewards& rewards) {
    SiteUnlocked(site, rewards);
}

void SiteController::OnSiteCompleted(Site* site, const MetaRewards& rewards) {
    eventBus->Post(this, CompleteSiteEventArgs(site, rewards));
}

void SiteController::OnCompletedSiteFailed(const SiteDescription& siteDescription,
                                           CompleteSiteFailReason failReason) {
    eventBus->Post(this, CompleteSiteEventArgs(&siteDescription, failReason));
}
