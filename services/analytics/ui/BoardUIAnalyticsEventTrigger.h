#pragma once

#include "ui/analytics/UIAnalyticsEventTrigger.h"

// A UI trigger on the board screen: while a board is shown, its events name the screen
// "Play Board" and carry the board's type.
class BoardUIAnalyticsEventTrigger : public UIAnalyticsEventTrigger {
  public:
    static constexpr const char* PLAY_BOARD = "Play Board";

    BoardUIAnalyticsEventTrigger() = default;
    BoardUIAnalyticsEventTrigger(const BoardUIAnalyticsEventTrigger& other) = default;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<BoardUIAnalyticsEventTrigger>(*this);
    }

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;

  protected:
    void AddParameters(AnalyticsEvent& analyticsEvent) override;

  private:
    Halvorn::IServiceLocator* serviceLocator = nullptr;
};
