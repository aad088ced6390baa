/*
 * Declares balance data that turns into rewards for a board: waiting mergeable items, more order
 * places, or more star orders. The protected creation overrides come in pairs, one for the live
 * user and one for the save record, and both must produce equivalent rewards or the two models
 * would drift apart. A board is referenced by its description, not by the player's own board
 * object.
 */
#pragma once

#include "board/model/RewardedMergeables.h"
#include "state/context/DescriptionRef.h"
#include "state/meta_api/ResourceRewardDescription.h"

class BoardItemDescription;

// Balance data of the rewards that change a board.

// Mergeable items for a board's rewarded list.
class MergeableRewardDescription : public ResourceRewardDescription {
  public:
    DescriptionRef<BoardItemDescription> boardDescription;
    // Data that leaves the type out yields a task reward.
    RewardType rewardType = RewardType::task;

  protected:
    std::shared_ptr<Reward> CreateRewardImpl(LocalUser& user) const override;
    std::shared_ptr<Reward> CreateRewardImpl(LocalUserNode& userNode) const override;
};

class OrderCapacityRewardDescription : public RewardDescription {
  public:
    int count = 0;
    DescriptionRef<BoardItemDescription> boardItemDescription;
    // The two flags are independent: both may be set, and with neither set the reward changes no
    // capacity.
    bool regularOrderCapacity = false;
    bool starOrderCapacity = false;

    int GetCount() const override { return count; }
    std::string GetName() const override { return {}; }

  protected:
    std::shared_ptr<Reward> CreateRewardImpl(LocalUser& user) const override;
    std::shared_ptr<Reward> CreateRewardImpl(LocalUserNode& userNode) const override;
};

class StarOrderRewardDescription : public RewardDescription {
  public:
    int count = 0;
    DescriptionRef<BoardItemDescription> boardItemDescription;

    int GetCount() const override { return count; }
    std::string GetName() const override { return {}; }

  protected:
    std::shared_ptr<Reward> CreateRewardImpl(LocalUser& user) const override;
    std::shared_ptr<Reward> CreateRewardImpl(LocalUserNode& userNode) const override;
};

// Registers the three with reflection as balance data. Harmless to call more than once.
void RegisterBoardRewardDataAssets();
