#pragma once

#include <map>
#include <string>

#include "services/ads/AdType.h"

// The attribution service's event tokens. Only AD_VIEW and AD_CLICK are
// tracked; the milestone and level tables are kept for the events the
// service account defines. The values are the account's placeholders.
class AttributionEventToken {
  public:
    static constexpr const char* AD_VIEW = "gz6pqe";
    static constexpr const char* AD_CLICK = "yw5ckd";
    static constexpr const char* IAP_PURCHASE = "k3rv8a";
    static constexpr const char* TUTORIAL_COMPLETE = "p7hx2m";
    static constexpr const char* AD_REWARDED_MILESTONE_10 = "r10m4q";
    static constexpr const char* AD_REWARDED_MILESTONE_25 = "r25n7w";
    static constexpr const char* AD_REWARDED_MILESTONE_50 = "r50c2e";
    static constexpr const char* AD_REWARDED_MILESTONE_100 = "r1h0t9";
    static constexpr const char* AD_INTERSTITIAL_MILESTONE_10 = "i10v6z";
    static constexpr const char* AD_INTERSTITIAL_MILESTONE_25 = "i25b3k";
    static constexpr const char* AD_INTERSTITIAL_MILESTONE_50 = "i50f8s";
    static constexpr const char* AD_INTERSTITIAL_MILESTONE_100 = "i1h0d5";
    static constexpr const char* REACH_PLAYER_LEVEL_3 = "pl3g7y";
    static constexpr const char* REACH_BATTLE_PASS_LEVEL_3 = "bp3a1u";
    static constexpr const char* REACH_BATTLE_PASS_LEVEL_5 = "bp5e4o";
    static constexpr const char* REACH_BATTLE_PASS_LEVEL_7 = "bp7i6j";
    static constexpr const char* REACH_BATTLE_PASS_LEVEL_10 = "bp10x2";
    static constexpr const char* REACH_BATTLE_PASS_LEVEL_15 = "bp15w8";
    static constexpr const char* REACH_BATTLE_PASS_LEVEL_20 = "bp20l3";

    // Per ad kind, the token of each view count.
    static const std::map<AdType, std::map<int, std::string>>& adMilestoneTokens();
    static const std::map<int, std::string>& reachPlayerLevelTokens();
    static const std::map<int, std::string>& reachBattlePassLevelTokens();
};
