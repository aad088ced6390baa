#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "meta/rewardlets/ItemRewardletsManager.h"

class RewardsQueue;

// Plays on the home screen the icons of rewards that another screen queued ("Home"), under its
// own transform, one every timeBetweenRewardlets seconds (all at once for 0), and raises
// RewardletsCompleted once when the last has landed (at once when nothing was queued).
class MainMenuRewardletsManager : public ItemRewardletsManager {
  public:
    static constexpr const char* HomeTag = "Home";

    engine::Event<> RewardletsCompleted;
    float timeBetweenRewardlets = 0;
    RewardsQueue* rewardsQueue = nullptr;

    bool hasSpacing() const { return timeBetweenRewardlets > 0; }

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    // Takes the tag's queued rewards and makes an icon for each one with an item, at its start
    // position (the origin for none).
    void SetupRewardlets(const std::string& tag);
    // The item's template for the tag, else its default one, under this manager.
    RewardletBase* CreateAndEnqueue(const std::string& tag, const ItemDescription* itemDescription,
                                    engine::Vector3 startPosition);
    void Play() override;

  private:
    bool AnyPlaying() const;
    engine::Routine PlaySpaced();
    engine::Routine WaitForLanding();
};
