#pragma once

#include "engine/core/EnumNames.h"

// The server's error codes: the error text of an answer is the member's name.
OSTREL_NAMED_ENUM(WebServiceError, int, Unknown, BalanceVersionInvalid, ClientVersionAheadOfServer,
                  ClientVersionBehindServer, ClientVersionInvalid, MaintenanceActive, RequestIdAhead,
                  RequestIdBehind, RequestTimeAhead, RequestTimeBehind, SessionNotActive,
                  LoadingDescriptionMissing, LoadingItemMissing, LoadingUidInvalid)

static_assert(engine::EnumMemberCount<WebServiceError>() == 14, "WebServiceError has 14 members");

// The code an error text names; Unknown when it names none.
inline WebServiceError WebServiceErrorOf(std::string_view errorText) {
    return engine::ParseEnumMember<WebServiceError>(errorText).value_or(WebServiceError::Unknown);
}
