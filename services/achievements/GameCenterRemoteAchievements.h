#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "services/achievements/GameCenterAchievementsPlugin.h"
#include "services/achievements/RemoteAchievements.h"

// Achievement progress on Game Center: loaded through the native bridge,
// reported through the engine's active social platform (the result is not
// used). Reports made while not ready are dropped.
class GameCenterRemoteAchievements : public RemoteAchievements {
  public:
    // The bridge's single instance unless another is given.
    explicit GameCenterRemoteAchievements(GameCenterAchievementsPlugin* plugin = nullptr);
    ~GameCenterRemoteAchievements() override;

    std::shared_ptr<GameCenterAchievementsPlugin::AchievementMap> achievements;

    bool supportsGetProgress() const override { return true; }
    float GetProgress(const Achievement& achievement) const override;
    void LoadAchievements(const std::string& userId) override;
    void ResetAllAchievements() override {}

  protected:
    void ReportProgressImpl(const Achievement& achievement) override;

  private:
    void LoadAchievementsCallback(std::shared_ptr<GameCenterAchievementsPlugin::AchievementMap> loaded);
    GameCenterAchievementsPlugin* bridge();

    engine::Ref<GameCenterAchievementsPlugin> plugin_;
};
