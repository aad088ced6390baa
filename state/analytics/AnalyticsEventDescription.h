#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "state/analytics/AnalyticsEventName.h"
#include "state/analytics/AnalyticsEventParameter.h"
#include "state/requirements/RequirementGroup.h"

class AnalyticsEvent;
class IRequirementContext;

// One parameter value that balance data sets on an analytics event.
class AnalyticsEventParameterDescription : public engine::Object {
  public:
    AnalyticsEventParameter parameter = AnalyticsEventParameter::clientVersion;
    std::string value;
};

// Balance data about one analytics event: its name, parameter values to fill
// in, whether it is switched off, and the requirements under which it is sent.
// Constructible without arguments, all fields empty.
class AnalyticsEventDescription : public engine::Object {
  public:
    AnalyticsEventDescription() = default;
    explicit AnalyticsEventDescription(AnalyticsEventName eventName) : name(eventName) {}

    AnalyticsEventName name = AnalyticsEventName::Undefined;
    std::vector<std::shared_ptr<AnalyticsEventParameterDescription>> parameters;
    bool isDisabled = false;
    std::shared_ptr<RequirementGroup> requirements;

    // The event has this entry's name and every configured parameter matches:
    // the event's value reads as the configured text exactly, or, when the
    // event holds no value, the configured text is empty.
    bool IsMatching(const AnalyticsEvent& analyticsEvent) const;
    // Not switched off, and the requirements hold in the context (any event
    // passes them without a context).
    bool IsAnalyticsEventEnabled(IRequirementContext* requirementContext) const;
    // Sets the configured values on the event: with overrideParameters over
    // whatever it holds, otherwise only where it has no such key.
    void Populate(AnalyticsEvent& analyticsEvent, bool overrideParameters) const;
};
