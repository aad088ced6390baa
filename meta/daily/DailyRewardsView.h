#pragma once

#include "meta/views/rewards/RewardsView.h"

class DailyRewardsController;

// The daily chest's screen: what a chest holds, and the button that opens it.
class DailyRewardsView : public RewardsView {
  public:
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    // The redeem button's handler: opens one chest, then closes the screen (also when none waited).
    void OnRedeem();

  private:
    DailyRewardsController* dailyRewardsController_ = nullptr;
};
