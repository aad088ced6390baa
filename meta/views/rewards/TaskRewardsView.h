#pragma once

#include "meta/views/rewards/RewardsView.h"

class RewardsQueue;

// The rewards of a completed task. Closing it queues each reward to fly
// "Home" from where the screen showed it; the home screen plays them.
class TaskRewardsView : public RewardsView {
  public:
    static constexpr const char* kHomeTag = "Home";

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnClose() override;

  private:
    void QueueRewardlets();

    RewardsQueue* rewardsQueue_ = nullptr;
    bool queued_ = false;
};
