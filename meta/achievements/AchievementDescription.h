#pragma once

#include <memory>
#include <string>

#include "foundation/descriptions/Description.h"
#include "state/meta_api/RewardsDescription.h"

class Achievement;

// Balance data of one achievement: the progress value that completes it, what it pays and its
// ids on the phones' game services.
class AchievementDescription : public Halvorn::Descriptions::Description {
  public:
    int completeValue = 0;
    RewardsDescription rewards;
    std::string googlePlayGameServicesId;
    std::string gameCenterId;

    // The text key of the achievement's details: "<name>_description".
    std::string detailText() const;

    // Orders by completeValue, ascending (negative: this one first).
    virtual int CompareTo(const AchievementDescription& other) const;
    // A new live achievement of this description.
    virtual std::shared_ptr<Achievement> CreateAchievement() const = 0;
};
