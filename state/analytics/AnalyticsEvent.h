#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "foundation/json/JsonValue.h"
#include "state/analytics/AnalyticsEventName.h"
#include "state/analytics/AnalyticsEventParameter.h"
#include "state/analytics/AnalyticsValue.h"

class AnalyticsSuite;

// One analytics event: a name and its parameters in the order they were
// first set. The wire map (keys as member names, booleans as "True" and
// "False") is built on its first read and kept: parameters set afterwards do
// not reach it.
class AnalyticsEvent {
  public:
    using Parameter = std::pair<AnalyticsEventParameter, AnalyticsValue>;

    explicit AnalyticsEvent(AnalyticsEventName eventName);
    // An event named newName holding a copy of every parameter of the given
    // event; its suite is not copied.
    AnalyticsEvent(const AnalyticsEvent& analyticsEvent, AnalyticsEventName newName);
    virtual ~AnalyticsEvent() = default;

    AnalyticsEventName eventName;

    // Sets the parameter, replacing an earlier value in its place.
    void AddParam(AnalyticsEventParameter key, AnalyticsValue content);
    // The value, or null when the key is not set (a key set to null answers a null value).
    const AnalyticsValue* GetParam(AnalyticsEventParameter key) const;
    bool ContainsParam(AnalyticsEventParameter key) const { return GetParam(key) != nullptr; }
    // Stores the existing 32-bit integer (0 when the key is missing) plus addInt.
    // Throws InvalidCastException when the value is anything else.
    void IncrementParam(AnalyticsEventParameter key, int addInt);
    // Sets the key to the other event's value, null when the other event lacks it.
    void CopyParamFrom(AnalyticsEventParameter key, const AnalyticsEvent& analyticsEvent);
    // As CopyParamFrom, only when the other event's value is not null.
    void CopyNullCheckedParamFrom(AnalyticsEventParameter key, const AnalyticsEvent& analyticsEvent);
    // IncrementParam by the other event's value, when it holds one for the key.
    void IncrementParamFrom(AnalyticsEventParameter key, const AnalyticsEvent& analyticsEvent);

    const std::vector<Parameter>& parameters() const { return _eventParams; }

    // The converted map; the first read converts and keeps the result.
    const Halvorn::MiniJSON::JsonObject& eventParams();

    AnalyticsSuite* analyticsSuite() const { return analyticsSuite_; }
    void analyticsSuite(AnalyticsSuite* suite) { analyticsSuite_ = suite; }
    // Sends through the suite the event carries, or, without one, through
    // the suite of this process; with neither, nothing happens.
    void Send();

  protected:
    // Keys as member names, booleans as "True"/"False", everything else as it is.
    virtual Halvorn::MiniJSON::JsonObject ConvertParams() const;

    std::vector<Parameter> _eventParams;

  private:
    std::optional<Halvorn::MiniJSON::JsonObject> convertedEventParams_;
    AnalyticsSuite* analyticsSuite_ = nullptr;
};
