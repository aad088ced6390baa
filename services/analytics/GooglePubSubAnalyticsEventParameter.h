#pragma once

#include "engine/core/EnumNames.h"

// The envelope keys that the collection platform adds to every event's wire
// object; the key on the wire is the member name. isDeveloper is never written.
OSTREL_NAMED_ENUM(GooglePubSubAnalyticsEventParameter, int, eventName, eventTimestamp, eventUUID, isDeveloper,
                  sessionID, userID)

static_assert(engine::EnumMemberCount<GooglePubSubAnalyticsEventParameter>() == 6,
              "GooglePubSubAnalyticsEventParameter has 6 members");
