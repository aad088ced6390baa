#pragma once

#include <array>
#include <string_view>

// The game's preference keys. The key stored on the device is the member's
// name, spelled exactly; the values (0 to 46, in declaration order) are never
// stored.
#define OSTREL_PREF_NAMES(X)            \
    X(ControlType)                      \
    X(ActionFlipped)                    \
    X(JoystickStatic)                   \
    X(Sound)                            \
    X(Music)                            \
    X(PlayerName)                       \
    X(GameQuality)                      \
    X(LanguageCode)                     \
    X(FirstLaunch)                      \
    X(AssetBundleManifest)              \
    X(InstallationId)                   \
    X(SessionToken)                     \
    X(PendingRequests)                  \
    X(LastUserId)                       \
    X(LastWeeklyChallengeRank)          \
    X(DoubleTapBoost)                   \
    X(AllowNotifications)               \
    X(NotificationChannels)             \
    X(Notifications)                    \
    X(HapticFeedback)                   \
    X(LastBackgroundTime)               \
    X(AnalyticsId)                      \
    X(GooglePubSubAnalyticsEventQueue)  \
    X(InterstitialStartTime)            \
    X(GamesPlayedToday)                 \
    X(GamesPlayedTodayDate)             \
    X(TransactionUISources)             \
    X(TestBucket)                       \
    X(NewsState)                        \
    X(PersonalizedAds)                  \
    X(Secret)                           \
    X(AttributionInterstitialAdCounter) \
    X(AttributionRewardedAdCounter)     \
    X(RewardedAdStartTime)              \
    X(DeathTipShowCount)                \
    X(AppleSignInUserInfo)              \
    X(FacebookLocalUserNode)            \
    X(FacebookAddFriendsCacheIds)       \
    X(FacebookAddFriendsStartTime)      \
    X(FriendUserIdsViewed)              \
    X(FriendInviteMessageIdsViewed)     \
    X(ShopOffer_LastTimedShopOffer)     \
    X(Game_Region)                      \
    X(Popup_History)                    \
    X(GDPR_NEVER)                       \
    X(AdViews)                          \
    X(DisplayRttIndicator)

enum class PrefName : int {
#define OSTREL_PREF_MEMBER(name) name,
    OSTREL_PREF_NAMES(OSTREL_PREF_MEMBER)
#undef OSTREL_PREF_MEMBER
};

static_assert(static_cast<int>(PrefName::DisplayRttIndicator) == 46, "PrefName has 47 members");

inline constexpr std::array<std::string_view, 47> kPrefNameKeys = {
#define OSTREL_PREF_KEY(name) #name,
    OSTREL_PREF_NAMES(OSTREL_PREF_KEY)
#undef OSTREL_PREF_KEY
};

// The stored key of a member: its name. Empty for a value outside the enumeration.
constexpr std::string_view PrefKey(PrefName pref) {
    const auto index = static_cast<int>(pref);
    return index >= 0 && index < static_cast<int>(kPrefNameKeys.size()) ? kPrefNameKeys[index]
                                                                        : std::string_view();
}
