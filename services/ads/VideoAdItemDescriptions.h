#pragma once

#include <memory>
#include <vector>

#include "services/ads/AdProviderDescriptions.h"
#include "services/ads/AdType.h"
#include "state/context/DescriptionRef.h"
#include "state/items/ItemDescription.h"
#include "state/meta_api/BucketRewards.h"
#include "state/meta_api/RewardsDescription.h"
#include "state/requirements/RequirementGroup.h"

// An ad placement the ad manager can show.
class IVideoAdDescription {
  public:
    virtual ~IVideoAdDescription() = default;
    virtual const AdProviderGroupDescription* adProviderGroupDescription() const = 0;
};

// An ad placement as an item: the networks that may fill it, when the player
// may see it, and its analytics kind.
class VideoAdItemDescription : public ItemDescription, public IVideoAdDescription {
  public:
    DescriptionRef<AdProviderGroupDescription> adProviderGroup;
    RequirementGroup requirements;
    AdType analyticsType = AdType::tokenMultiply;

    const AdProviderGroupDescription* adProviderGroupDescription() const override {
        return adProviderGroup.get();
    }
};

// Interstitials, at least `resetTime` seconds apart.
class InterstitialVideoAdItemDescription : public VideoAdItemDescription {
  public:
    int resetTime = 0;
    std::shared_ptr<BaseItem> CreateItem() const override;
};

// A gift paid for watching ads: `viewsPerReset` views per period of `resetDuration` seconds.
class GiftVideoAdItemDescription : public VideoAdItemDescription {
  public:
    DescriptionRef<BucketRewardsItemDescription> bucketRewards;
    RewardsDescription rewards;
    int resetDuration = 0;
    int viewsPerReset = 0;
    std::shared_ptr<BaseItem> CreateItem() const override;
};

// Multiplies the resource rewards of eligible items after a view.
class BoostVideoAdItemDescription : public VideoAdItemDescription {
  public:
    std::vector<DescriptionRef<ItemDescription>> eligibleItems;
    float boostFactor = 1;
    std::shared_ptr<BaseItem> CreateItem() const override;

    // New resource rewards of the eligible resources, each count times the
    // factor rounded to the nearest (halves to the even one); other rewards are left out.
    std::vector<std::shared_ptr<Reward>> BoostRewards(
        const std::vector<std::shared_ptr<Reward>>& rewards) const;
};
