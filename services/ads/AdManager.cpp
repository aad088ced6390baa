/*
 * Chooses an ad provider for each show request, keeps the view in adState until its result may be
 * handed over, and then runs the caller's callback and the events. The constructor creates the
 * providers from the description database and puts each into adProviders once it is initialised,
 * so lookups by group see only usable ones. Both show methods start adState first and then call
 * the provider, whose answer comes back through ResultHandler to OnShownVideoAd. The background
 * and foreground calls decide whether that answer is finalised at once or held.
 */
#include "services/ads/AdManager.h"

#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/time/IGameDateTime.h"
#include "services/ads/AdProviderDescriptions.h"
#include "services/ads/VideoAdItems.h"
#include "state/user/LocalUser.h"

AdManager::AdManager(Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase,
                     Halvorn::Time::IGameDateTime* gameDateTime, engine::RuntimePlatform platform)
    : gameDateTime(gameDateTime) {
    // Without a database both the interstitial description and adProviders stay empty, so later
    // requests take the no-provider path.
    if (!descriptionDatabase)
        return;
    interstitialVideoAdDescription =
        descriptionDatabase->FindDescription<InterstitialVideoAdItemDescription>();
    for (const AdProviderDescription* description :
         descriptionDatabase->FindDescriptions<AdProviderDescription>()) {
        if (!description->active() || !description->Supports(platform))
            continue;
        std::shared_ptr<IAdProvider> provider = description->CreateAdProvider();
        if (!provider)
            continue;
        created_.push_back(provider);
        // Passing this as the owner is what lets Detach remove the handler later.
        provider->AdClickedEvent.Add([this] { AdClickedEvent.Invoke(); }, this);
        if (provider->initialized()) {
            adProviders[description->Id()] = provider;
        } else {
            provider->InitializedEvent.Add(
                [this](IAdProvider* initialised) {
                    // The event passes a raw pointer, so the owning one is looked up in created_.
                    // Capturing the shared pointer in the provider's own event would make it keep
                    // itself alive.
                    for (const auto& made : created_)
                        if (made.get() == initialised && initialised->description())
                            adProviders[initialised->description()->Id()] = made;
                },
                this);
        }
    }
}

AdManager::~AdManager() {
    // Others may still hold a provider after the manager is gone, and its handlers capture this.
    for (const auto& provider : created_) Detach(*provider);
}

void AdManager::Detach(IAdProvider& provider) {
    provider.InitializedEvent.RemoveOwner(this);
    provider.AdClickedEvent.RemoveOwner(this);
}

IAdProvider* AdManager::FindAvailableAdProvider(const IVideoAdDescription* description) const {
    const AdProviderGroupDescription* group =
        description ? description->adProviderGroupDescription() : nullptr;
    if (!group)
        return nullptr;
    // Walks the group and not the map, because the map is sorted by id and would lose the group's
    // priority.
    for (const auto& entry : group->adProviders) {
        const auto found = adProviders.find(entry.id());
        if (found != adProviders.end())
            return found->second.get();
    }
    return nullptr;
}

bool AdManager::HasAdProviderAvailable(const IVideoAdDescription* description) const {
    return FindAvailableAdProvider(description) != nullptr;
}

IAdProvider::ShowCallback AdManager::ResultHandler() {
    // The provider may answer after the manager is destroyed; the weak pointer has expired by then
    // and the answer is dropped.
    return [this, alive = std::weak_ptr<bool>(alive_)](bool completed,
                                                       std::shared_ptr<IImpressionData> impression) {
        if (!alive.expired())
            OnShownVideoAd(completed, std::move(impression));
    };
}

void AdManager::TryShowInterstitial(InterstitialCallback callback) {
    IAdProvider* provider = FindAvailableAdProvider(interstitialVideoAdDescription);
    if (!provider || !localUser || !gameDateTime) {
        if (callback)
            callback(true);
        return;
    }
    auto item = localUser->FindOrCreateItem<InterstitialVideoAdItem>(*interstitialVideoAdDescription);
    const engine::DateTime now = gameDateTime->NowUtc();
    IRequirementContext* context = localUser->GetDefaultRequirementContext();
    // Forcing bypasses only the requirements; the item's CanView check below still applies. A
    // missing context counts as not satisfied.
    const bool allowed =
        forceInterstitials || (context && interstitialVideoAdDescription->requirements.IsSatisfied(*context));
    if (!item || !item->CanView(now) || !allowed) {
        // An interstitial that is not shown answers as one that was.
        if (callback)
            callback(true);
        return;
    }
    // View runs whatever the completed flag says, so an ad left early also starts the wait. It
    // comes before the callback, which may ask for another interstitial.
    adState.Start([this, item, callback](bool completed, std::shared_ptr<IImpressionData>) {
        if (gameDateTime)
            item->View(gameDateTime->NowUtc());
        if (callback)
            callback(completed);
        AdViewedEvent.Invoke(completed);
    });
    AdStartedEvent.Invoke(AdType::Interstitial);
    provider->TryShowInterstitialAd(ResultHandler());
}

void AdManager::TryShowRewardedVideoAd(const IVideoAdDescription* description, RewardedCallback callback) {
    IAdProvider* provider = FindAvailableAdProvider(description);
    if (!provider) {
        if (callback)
            callback(false, nullptr);
        return;
    }
    adState.Start([this, callback](bool completed, std::shared_ptr<IImpressionData> impression) {
        if (callback)
            callback(completed, std::move(impression));
        AdViewedEvent.Invoke(completed);
    });
    // The state is started before the provider is called, so an immediate answer already finds its
    // callback there.
    AdStartedEvent.Invoke(AdType::Rewarded);
    provider->TryShowRewardedAd(ResultHandler());
}

void AdManager::OnShownVideoAd(bool completed, std::shared_ptr<IImpressionData> impressionData) {
    adState.Complete(completed, std::move(impressionData));
    if (!backgrounded)
        adState.FinalizeViewing();
}

void AdManager::OnApplicationBackground() {
    if (adState.viewing)
        backgrounded = true;
}

void AdManager::OnApplicationForeground() {
    // A result that came while in the background waits in the state; deliver it now.
    if (adState.viewing || adState.completed) {
        // Cleared before finalising, so that an ad started from the callback is not held back as
        // well.
        backgrounded = false;
        adState.FinalizeViewing();
    }
}

void AdManager::Destroy() {
    for (auto& [id, provider] : adProviders) {
        Detach(*provider);
        provider->Destroy();
    }
    // Reaches the providers that never initialised too, so none can add itself to adProviders
    // afterwards.
    for (const auto& provider : created_) Detach(*provider);
}
