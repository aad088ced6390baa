#pragma once

#include <string_view>

#include "engine/core/EnumNames.h"

// The game's preference keys. The key stored on the device is the member's
// name, spelled exactly; the values (0 to 46, in declaration order) are never
// stored.
OSTREL_NAMED_ENUM(PrefName, int, ControlType, ActionFlipped, JoystickStatic, Sound, Music, PlayerName,
                  GameQuality, LanguageCode, FirstLaunch, AssetBundleManifest, InstallationId, SessionToken,
                  PendingRequests, LastUserId, LastWeeklyChallengeRank, DoubleTapBoost, AllowNotifications,
                  NotificationChannels, Notifications, HapticFeedback, LastBackgroundTime, AnalyticsId,
                  GooglePubSubAnalyticsEventQueue, InterstitialStartTime, GamesPlayedToday,
                  GamesPlayedTodayDate, TransactionUISources, TestBucket, NewsState, PersonalizedAds, Secret,
                  AttributionInterstitialAdCounter, AttributionRewardedAdCounter, RewardedAdStartTime,
                  DeathTipShowCount, AppleSignInUserInfo, FacebookLocalUserNode, FacebookAddFriendsCacheIds,
                  FacebookAddFriendsStartTime, FriendUserIdsViewed, FriendInviteMessageIdsViewed,
                  ShopOffer_LastTimedShopOffer, Game_Region, Popup_History, GDPR_NEVER, AdViews,
                  DisplayRttIndicator)

static_assert(engine::EnumMemberCount<PrefName>() == 47, "PrefName has 47 members");

// The stored key of a member: its name. Empty for a value outside the enumeration.
constexpr std::string_view PrefKey(PrefName pref) {
    return engine::EnumMemberName(pref);
}
