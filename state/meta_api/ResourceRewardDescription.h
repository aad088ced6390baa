#pragma once

#include <vector>

#include "state/meta_api/RewardDescription.h"

// A fixed count of a resource item.
class ResourceRewardDescription : public BaseResourceRewardDescription {
  public:
    int count = 1;

    int GetCount() const override { return count; }

  protected:
    std::shared_ptr<Reward> CreateRewardImpl(LocalUser& user) const override;
    std::shared_ptr<Reward> CreateRewardImpl(LocalUserNode& userNode) const override;
};

// A count of a resource drawn uniformly between `min` and `max`, both included.
class ResourceRangeRewardDescription : public BaseResourceRewardDescription {
  public:
    int min = 0;
    int max = 0;

    int GetCount() const override { return min; }

  protected:
    std::shared_ptr<Reward> CreateRewardImpl(LocalUser& user) const override;
    std::shared_ptr<Reward> CreateRewardImpl(LocalUserNode& userNode) const override;
};

// A count drawn between `min` and `max` (both included) first, then one of the resources picked
// by its weight.
class WeightedResourceRangeRewardDescription : public RewardDescription {
  public:
    int min = 0;
    int max = 0;
    std::vector<DescriptionRef<ItemDescription>> resourceItemDescriptions;
    // One per resource.
    std::vector<int> weights;

    int GetCount() const override { return min; }
    // The entry names no single resource.
    std::string GetName() const override { return {}; }
    // Weights that add up to 0 or less leave nothing to pick.
    std::string Problem() const override;

  protected:
    std::shared_ptr<Reward> CreateRewardImpl(LocalUser& user) const override;
    std::shared_ptr<Reward> CreateRewardImpl(LocalUserNode& userNode) const override;

  private:
    std::shared_ptr<Reward> Roll() const;
};
