#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/device/Device.h"
#include "services/ads/AdState.h"
#include "services/ads/IAdProvider.h"

namespace Halvorn {
namespace Descriptions {
class IDescriptionDatabase;
}
namespace Time {
class IGameDateTime;
}
}  // namespace Halvorn
class IVideoAdDescription;
class InterstitialVideoAdItemDescription;
class LocalUser;

// The ad service the main controller holds: interstitial and rewarded video
// ads through the ad networks the balance data names. A network is used once
// it has initialised, in the order its placement's group lists it. Without a
// network an interstitial answers true (the caller goes on as after an ad)
// and a rewarded ad (false, none). A result that arrives while the app is in
// the background is delivered when it returns.
class AdManager : public engine::Object {
  public:
    enum class AdType { Interstitial, Rewarded };
    using InterstitialCallback = std::function<void(bool completed)>;
    using RewardedCallback = IAdProvider::ShowCallback;

    AdManager(Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase,
              Halvorn::Time::IGameDateTime* gameDateTime,
              engine::RuntimePlatform platform = engine::Device::Platform());
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    engine::Event<bool> AdViewedEvent;
    engine::Event<> AdClickedEvent;
    engine::Event<AdType> AdStartedEvent;

    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;
    // The initialised providers, by their description's id.
    std::map<int, std::shared_ptr<IAdProvider>> adProviders;
    const InterstitialVideoAdItemDescription* interstitialVideoAdDescription = nullptr;
    bool forceInterstitials = false;
    bool backgrounded = false;
    AdState adState;
    std::shared_ptr<LocalUser> localUser;

    void TryShowInterstitial(InterstitialCallback callback);
    void TryShowRewardedVideoAd(const IVideoAdDescription* description, RewardedCallback callback);
    bool HasAdProviderAvailable(const IVideoAdDescription* description) const;
    void OnApplicationBackground();
    void OnApplicationForeground();
    void Destroy();

  private:
    IAdProvider* FindAvailableAdProvider(const IVideoAdDescription* description) const;
    void OnShownVideoAd(bool completed, std::shared_ptr<IImpressionData> impressionData);
    void Detach(IAdProvider& provider);
    IAdProvider::ShowCallback ResultHandler();

    // Every provider made, initialised or not, so one that initialises later is still alive.
    std::vector<std::shared_ptr<IAdProvider>> created_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
