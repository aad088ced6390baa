#pragma once

#include <cstdint>

#include "foundation/serialization/INode.h"

// Save form of an appointment: the start as milliseconds since 1970-01-01 UTC
// (0 when not started) and the duration in milliseconds.
class AppointmentNode : public Halvorn::Serialization::INode {
  public:
    std::int64_t startTime = 0;
    float duration = 0;
    bool skipped = false;
};
