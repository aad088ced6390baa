/*
 * Holds the lookup tables from ad counts and levels to attribution event tokens, each built on the
 * first call and then shared by reference.
 */
#include "services/attribution/AttributionEventToken.h"

// Looked up by ad type, then by exact count: rewarded and 25 give a token, rewarded and 26 do not.
// An ad type without an entry makes at() throw, so use find().
const std::map<AdType, std::map<int, std::string>>& AttributionEventToken::adMilestoneTokens() {
    static const std::map<AdType, std::map<int, std::string>> tokens = {
        {AdType::rewarded,
         {{10, AD_REWARDED_MILESTONE_10},
          {25, AD_REWARDED_MILESTONE_25},
          {50, AD_REWARDED_MILESTONE_50},
          {100, AD_REWARDED_MILESTONE_100}}},
        {AdType::interstitial,
         {{10, AD_INTERSTITIAL_MILESTONE_10},
          {25, AD_INTERSTITIAL_MILESTONE_25},
          {50, AD_INTERSTITIAL_MILESTONE_50},
          {100, AD_INTERSTITIAL_MILESTONE_100}}},
    };
    return tokens;
}

const std::map<int, std::string>& AttributionEventToken::reachPlayerLevelTokens() {
    static const std::map<int, std::string> tokens = {{3, REACH_PLAYER_LEVEL_3}};
    return tokens;
}

const std::map<int, std::string>& AttributionEventToken::reachBattlePassLevelTokens() {
    // The keys are exact levels, not thresholds: a jump from 4 to 6 reaches the token for 5 only
    // if the caller looks up 5 as well.
    static const std::map<int, std::string> tokens = {
        {3, REACH_BATTLE_PASS_LEVEL_3},   {5, REACH_BATTLE_PASS_LEVEL_5},   {7, REACH_BATTLE_PASS_LEVEL_7},
        {10, REACH_BATTLE_PASS_LEVEL_10}, {15, REACH_BATTLE_PASS_LEVEL_15}, {20, REACH_BATTLE_PASS_LEVEL_20},
    };
    return tokens;
}
