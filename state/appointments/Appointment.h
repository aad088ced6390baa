#pragma once

#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "foundation/serialization/INode.h"
#include "state/costs/ResourceCostDescription.h"

class AppointmentCostDescription;
class AppointmentNode;
class CostDescription;
class LocalUser;

// The one timer of the game: it starts at an instant, lasts a duration in
// seconds, and is completed when the duration has passed or when it was
// skipped. Callers pass the current time (the game clock's UTC time); the
// appointment never reads a clock itself.
class Appointment : public engine::Object, public Halvorn::Serialization::INodeSerializable {
  public:
    using DateTime = engine::DateTime;

    engine::Event<Appointment&> Reseted;
    engine::Event<Appointment&> Started;
    engine::Event<Appointment&> Skipped;

    // The epoch (1970-01-01 UTC) while not started.
    DateTime startTime;
    // Seconds.
    float duration = 0;

    Appointment();
    explicit Appointment(float duration);

    bool skipped() const { return skipped_; }
    void skipped(bool value) { skipped_ = value; }

    // Back to unset: not skipped, start at the epoch, duration 0.
    void Reset(bool dispatchEvent);
    bool HasStarted() const;
    bool IsActive(DateTime now) const;
    bool IsCompleted(DateTime now) const;
    void Start(DateTime now, float duration, float progress);
    // Starts again at now, resuming the given fraction (clamped to 0..1) done.
    void Restart(DateTime now, float progress);

    float GetTimeLeft(DateTime now) const;
    // Seconds since the start; negative when now lies before it, 0 when not started.
    double GetElapsedTime(DateTime now) const;
    // Start + duration; none when not started or skipped.
    std::optional<DateTime> GetCompleteTime() const;

    void ForceSkip();

    // Pays the skip price in cash (promotional first, then paid) and skips.
    // deductedCosts receives what was taken, for the command to mirror on the
    // save record; it is left empty when the skip is refused. A missing
    // description means the default price (id 10001).
    bool TryBuySkip(LocalUser& user, DateTime now, ResourceCostList& deductedCosts);
    bool TryBuySkip(LocalUser& user, DateTime now, const AppointmentCostDescription* description,
                    ResourceCostList& deductedCosts);

    // The cash price of skipping now; none when completed or not started.
    std::shared_ptr<CostDescription> GetSkipCost(DateTime now) const;
    std::shared_ptr<CostDescription> GetSkipCost(DateTime now,
                                                 const AppointmentCostDescription* description) const;

    // Skipping by advertisement, for little time left. Nothing in the game uses it.
    bool TrySkipWithAd(DateTime now, const AppointmentCostDescription* description);
    bool CanSkipWithAd(DateTime now, const AppointmentCostDescription* description) const;

    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    // The same record, typed.
    std::unique_ptr<AppointmentNode> ToAppointmentNode() const;
    // Reads an AppointmentNode; another kind of record throws InvalidCastException. Raises no event.
    void FromNode(const Halvorn::Serialization::INode& node) override;

  private:
    bool skipped_ = false;
};
