#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "state/analytics/AnalyticsEventName.h"
#include "state/analytics/AnalyticsEventParameter.h"
#include "state/requirements/RequirementGroup.h"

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
};
