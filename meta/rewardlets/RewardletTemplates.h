#pragma once

// The flying icons of the rewards, one template per currency ("Rewardlets/Coins" flies to the
// counter tagged Hud.Coins, ...) and the two gift icons of mergeable rewards: to the board's
// rewards button and to the home screen's play button.
namespace RewardletTemplates {

// Registers (or replaces) every rewardlet template. Safe to call more than once.
void Register();

}  // namespace RewardletTemplates
