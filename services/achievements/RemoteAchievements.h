#pragma once

#include <string>

#include "state/accounts/IRemoteAchievements.h"

// What every game service's achievements share: a load for a player that
// makes them ready, and reports that are skipped while the service already
// holds the progress.
class RemoteAchievements : public IRemoteAchievements {
  public:
    // Progress the service holds this close below the local value counts as reported.
    static constexpr float kReportedTolerance = 0.001f;

    std::string userId;

    bool ready() const override { return ready_; }
    void LoadAchievements(const std::string& userId) override;
    void ReportProgress(const Achievement& achievement) override;

    virtual bool supportsGetProgress() const = 0;
    // The percentage the service holds for the achievement (0 when it holds none).
    virtual float GetProgress(const Achievement& achievement) const = 0;

  protected:
    virtual void ReportProgressImpl(const Achievement& achievement) = 0;
    // A load finished: success makes the object ready (a failure leaves it as it was).
    void OnAchievementsLoaded(bool success);
    // The service holds at least the local percentage (less the tolerance).
    bool IsReported(const Achievement& achievement) const;

    bool ready_ = false;
};
