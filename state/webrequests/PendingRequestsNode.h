#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/serialization/INode.h"

// One unsent request as it is kept across app stops: its class name and its
// own text (WebServiceRequest::ToString).
class PendingRequestNode : public Halvorn::Serialization::INode {
  public:
    std::optional<std::string> type;
    std::optional<std::string> data;
};

// The record kept in the preference PendingRequests: the request id to go on
// from and the storable requests of the queue, in queue order.
class PendingRequestsNode : public Halvorn::Serialization::INode {
  public:
    std::uint32_t startRequestId = 0;
    std::vector<std::shared_ptr<PendingRequestNode>> pendingRequests;
};
