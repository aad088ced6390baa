#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "ui/views/View.h"

class Reward;
class RewardsViewEntry;

namespace engine {
class RectTransform;
}

// The rewards of a completed area or group, revealed in two presses: the
// first Next lays the rewards out and flies them in one after the other, the
// second closes the screen.
class AreaRewardsView : public View {
  public:
    engine::Ref<engine::RectTransform> rewardsContainer;
    // The entry's template (a prefab name).
    std::string entryTemplate;
    engine::Event<> rewardsShowStartEvent;
    engine::Event<> rewardsShowEndEvent;
    // Set by the main-menu flow before the screen is shown.
    std::vector<std::shared_ptr<Reward>> rewards;

    bool shownRewards() const { return shownRewards_; }
    const std::vector<engine::Ref<RewardsViewEntry>>& rewardEntries() const { return rewardEntries_; }

    // The button's entry point.
    void Next();
    // Bound in the template to what the start event leads to.
    void ShowRewards();

  private:
    engine::Routine Reveal();

    std::vector<engine::Ref<RewardsViewEntry>> rewardEntries_;
    bool shownRewards_ = false;
};
