#pragma once

#include <string_view>

// The identity of every offline profile: user id, analytics id and secret are
// one placeholder, and the friend code another. The build constants
// (GameConstants) name the same values.
struct OfflineIdentity {
    static constexpr std::string_view USER_ID = "OfflineUserId";
    static constexpr std::string_view FRIEND_CODE = "123456789";
};
