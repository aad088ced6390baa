#pragma once

#include <memory>
#include <vector>

#include "state/accounts/IRemoteAchievements.h"

class ISocialPlatformManager;

// The remote achievements of every sign-in platform as one: ready when every
// member is (at once with none), and every call goes to each member in turn.
// It hears each member's first load only, and raises its own loaded event
// when that load leaves the whole ready.
class RemoteAchievementsWrapper : public IRemoteAchievements {
  public:
    explicit RemoteAchievementsWrapper(std::vector<std::shared_ptr<ISocialPlatformManager>> managers);
    ~RemoteAchievementsWrapper() override;
    RemoteAchievementsWrapper(const RemoteAchievementsWrapper&) = delete;
    RemoteAchievementsWrapper& operator=(const RemoteAchievementsWrapper&) = delete;

    std::vector<IRemoteAchievements*> socialPlatformAchievements;

    bool ready() const override;
    void LoadAchievements(const std::string& userId) override;
    void ReportProgress(const Achievement& achievement) override;
    void ResetAllAchievements() override;

  private:
    void OnAchievementsLoaded(bool success, IRemoteAchievements* member);

    // The managers own the members; kept so the members outlive the wrapper.
    std::vector<std::shared_ptr<ISocialPlatformManager>> managers_;
    // The members not heard yet.
    std::vector<IRemoteAchievements*> listening_;
};
