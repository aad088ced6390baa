#pragma once

#include "engine/core/Object.h"
#include "services/ads/AdProviderDescriptions.h"
#include "services/ads/IAdProvider.h"

class FakeAdView;

// The placeholder network: ready at once, it shows its description's view
// template full screen; a rewarded ad has no skip button. Its description is
// never active, so the game never makes one.
class FakeAdProvider : public AdProvider<FakeAdProviderDescription> {
  public:
    explicit FakeAdProvider(const FakeAdProviderDescription* description);

    void TryShowRewardedAd(ShowCallback callback) override;
    void TryShowInterstitialAd(ShowCallback callback) override;
    void Destroy() override {}

    // The view of the ad being shown; null when none.
    FakeAdView* currentView() const { return view_.Get(); }

  private:
    void Show(bool skippable, ShowCallback callback);
    engine::Ref<FakeAdView> view_;
};
