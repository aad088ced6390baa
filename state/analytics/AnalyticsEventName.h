#pragma once

#include <string_view>

#include "engine/core/EnumNames.h"

// Names of analytics events. Balance data stores members by value, so the
// positions are fixed (a member's value is its place in the list: add new ones
// at the end); the collection endpoint receives the member names.
OSTREL_NAMED_ENUM(AnalyticsEventName, int, Undefined, gameLaunchSuccess, gameAttributeUpdate, matchStart,
                  matchEnd, matchLeave, transaction, transactionFail, transactionCancel, gemTransaction,
                  options, error, uiInteraction, chestOpen, cosmeticPurchased, cosmeticUnlock, challengeStart,
                  challengeExit, challengeRankChange, challengeFinished, gameAccountLinked, gameAccountSwitch,
                  gameAccountRestore, customiseAccessoriesExit, customiseSnakeExit, addFriend, removeFriend,
                  notificationLocalOpened, notificationPushOpened, tutorialStep, clientDevice,
                  attributionUpdate, newPlayer, levelUp, adView, snakeMasteryMilestone, questComplete,
                  questDiscarded, questTimerSkipped, achievementUnlocked, matchDeath, unlockMode, joinLobby,
                  createLobby, enterGameLobby, quitGameLobby, backgroundGame, foregroundGame, lobbyStartGame,
                  csCreditSuccess, heroLevelUp, levelStart, levelWaveFinish, levelFinish, levelLeave,
                  customiseConstruction, customisationUnlock, powerUpPurchased, livesPurchased, unlockSite,
                  roundStart, roundEnd, pieceFavouriteChanged, piecePackPurchased, boxOpened,
                  seasonLevelReached, matchHeartbeat, boardJoin, boardExit, orderCompleted, inventorySlot,
                  itemSold, slotPurchase, energyPurchased, generatorRecharged, xpClaimed, resourceClaimed,
                  areaUnlocked, taskUnlocked, taskCompleted, areaCompleted, rewardReady, rewardCollected,
                  timedEventTierReached, timedEventEnd, timedEventEndRewardCollected)

static_assert(engine::EnumMemberCount<AnalyticsEventName>() == 86, "AnalyticsEventName has 86 members");
