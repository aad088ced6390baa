#pragma once

#include "engine/core/EnumNames.h"

// Connection problems that the error event reports by their member names.
OSTREL_NAMED_ENUM(AnalyticsErrorMessage, int, DisconnectedInactivity, DisconnectedServerInternet,
                  FailedJoinLobby, MaintenanceMode, NoNetworkConnection)

static_assert(engine::EnumMemberCount<AnalyticsErrorMessage>() == 5, "AnalyticsErrorMessage has 5 members");
