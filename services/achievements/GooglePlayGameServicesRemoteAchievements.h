#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/social/Social.h"
#include "services/achievements/RemoteAchievements.h"

// Achievement progress on Google Play Games through the engine's active
// social platform. Per achievement at most one report is under way and at
// most one waits behind it: reports made meanwhile merge into the waiting
// one, which goes out with the percentage of the moment the first completes.
// Reports made while not ready are dropped.
class GooglePlayGameServicesRemoteAchievements : public RemoteAchievements {
  public:
    GooglePlayGameServicesRemoteAchievements() = default;
    ~GooglePlayGameServicesRemoteAchievements() override;

    std::shared_ptr<std::vector<engine::AchievementState>> achievements;
    // Per achievement id: 1 while a report is under way, 2 while another waits behind it.
    std::map<std::string, int> reportProgressQueues;

    bool supportsGetProgress() const override { return true; }
    float GetProgress(const Achievement& achievement) const override;
    void LoadAchievements(const std::string& userId) override;
    void ResetAllAchievements() override {}

  protected:
    void ReportProgressImpl(const Achievement& achievement) override;

  private:
    void Send(const Achievement& achievement);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
