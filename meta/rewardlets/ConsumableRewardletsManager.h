#pragma once

#include "board/consumables/IConsumableRewardletsManager.h"
#include "meta/rewardlets/ItemRewardletsManager.h"

// Plays the icons of what a consumed item gives, under the tag "Consumable". Only an item with
// a template for that tag shows one: the default template is not used here.
class AccountManager;

class ConsumableRewardletsManager : public ItemRewardletsManager, public IConsumableRewardletsManager {
  public:
    static constexpr const char* Tag = "Consumable";

    // Only the account manager's player is needed, to roll the consumed item's rewards.
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    RewardletBase* CreateAndEnqueue(const ItemDescription* itemDescription, engine::Vector3 startPosition);
    // Rolls each reward of the item's consumable component and plays an icon for each one that
    // comes out. The rolls only choose the icons: the consume command pays its own rewards.
    void CreateEnqueueAndPlay(const ItemDescription& itemDescription, engine::Vector3 startPosition) override;
    void Play() override;

  private:
    AccountManager* accountManager_ = nullptr;
};
