#pragma once

#include <chrono>

namespace engine {

// Where the runtime reads real time from: the system's steady clock in play,
// a manual clock in tests so frames and time are stepped exactly.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary origin; never goes backwards.
    virtual double Now() const = 0;
    // Blocks until Now() reaches the given reading (the real clock sleeps; the manual one jumps).
    virtual void WaitUntil(double reading) = 0;
};

class RealClock final : public Clock {
  public:
    double Now() const override;
    void WaitUntil(double reading) override;

  private:
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
  public:
    double Now() const override { return now_; }
    void WaitUntil(double reading) override {
        if (reading > now_)
            now_ = reading;
    }
    // Negative amounts are ignored: time does not run backwards.
    void Advance(double seconds) {
        if (seconds > 0)
            now_ += seconds;
    }

  private:
    double now_ = 0;
};

}  // namespace engine
