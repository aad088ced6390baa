#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "state/context/DescriptionRef.h"

namespace engine {
class Transform;
}
class ItemDescription;
class LocalUser;
class LocalUserNode;
class Reward;

// One possible reward, as balance data: it is created with the chance `chance` each time it is
// rolled. No description reads the player's state, so the save-side form makes the same reward.
class RewardDescription : public engine::Object {
  public:
    float chance = 1.0f;

    virtual void CreateIcon(engine::Transform& parent) const { (void)parent; }
    virtual int GetCount() const { return 1; }
    virtual std::string GetName() const = 0;

    // Rolls the chance; the reward, or none when the roll fails.
    std::shared_ptr<Reward> CreateReward(LocalUser& user) const;
    std::shared_ptr<Reward> CreateReward(LocalUserNode& userNode) const;

    // A value v is drawn uniformly in [0, 1]; the roll passes when the chance is above 0 and not
    // below v, so a chance of 1 always passes and 0 or less never does.
    static bool RollChance(float chance);

    // What is wrong with the entry as balance data, or an empty text.
    virtual std::string Problem() const { return {}; }

  protected:
    virtual std::shared_ptr<Reward> CreateRewardImpl(LocalUser& user) const = 0;
    virtual std::shared_ptr<Reward> CreateRewardImpl(LocalUserNode& userNode) const = 0;
};

// A reward of one resource item.
class BaseResourceRewardDescription : public RewardDescription {
  public:
    DescriptionRef<ItemDescription> resourceItemDescription;

    std::string GetName() const override;
    void CreateIcon(engine::Transform& parent) const override;
};
