#pragma once

#include <string_view>

#include "engine/core/EnumNames.h"

// Parameter keys of analytics events. Balance data stores members by value,
// so the positions are fixed (a member's value is its place in the list: add
// new ones at the end); the wire key is the member name.
OSTREL_NAMED_ENUM(
    AnalyticsEventParameter, int, clientVersion, spentCoins, spentEarnedGems, spentPurchasedGems,
    productsSpent, productsReceived, loadTime, deviceIDFA, deviceIDFV, deviceAdvertisingID, deviceAndroidID,
    transactionLTV, transactionName, transactionType, transactionID, transactionUISource, transactionCount,
    iapOfferID, iapOfferDaysLeft, playerName, facebookLoggedIn, gameCenterLoggedIn, googlePlayLoggedIn,
    quitGame, fpsAverage, fpsMedian, fpsP95, frozenFramesPercentage, rttMedian, rttP95Max, rttP95Median,
    downloadBandwidthMedian, downloadBandwidthP95, uploadBandwidthMedian, uploadBandwidthP95,
    packetLossMedian, packetLossP95, setMusic, setSound, UIName, UIAction, UIType, errorCode, errorMessage,
    graphics, setLanguage, reward, openMethod, xpLevel, balanceXP, secretID, itemName, coinBalance,
    gemBalancePaid, gemBalancePromo, accountSwitched, orphaned, userIDSwitch, accountRestored, friendID,
    friendSource, notificationAge, notificationName, setNotifications, stepName, stepTime, miscOption,
    firstSession, tapsSinceLastStep, acquisitionChannel, attrAdgroup, attrCampaign, attrCreative, attrNetwork,
    attrTrackerName, attrTrackerToken, deviceModel, deviceType, operatingSystem, operatingSystemVersion,
    timezoneOffset, userLanguage, manufacturer, UNDEFINED, connectionType, levelUpName, adType,
    ad_impressionId, adunit_name, adunit_format, adunit, publisher_revenue, revenue_precision, network_name,
    network_placement_id, adunit_country, adgroup_id, adgroup_name, adgroup_type, adgroup_priority,
    productName, testBucket, timeRemaining, adSkipped, deviceRAM, deviceResolution, achievementName, platform,
    abTest, serverId, vipMessage, attrAdid, sessionID, level, turnsTaken, balanceEnergy, balanceStars,
    balanceTickets, balanceBubblegum, balancePieceSteal, balanceAtomiser, balanceMassSwitch, balanceFreeze,
    inMatch, districtName, siteName, designName, rivalName, rivalLevel, matchNumber, npcOpponent,
    aiDifficulty, matchType, piecesPlacedRival, piecesPlacedPlayer, wentFirst, playerTurnTimeUsed,
    rivalTurnTimeUsed, playerPieceRotation, rivalPieceRotated, playerPieceMovement, rivalPieceMovement,
    powerup_steal_used, powerup_bubblegum_used, powerup_atomiser_used, powerup_massSwitch_used, matchTime,
    playerWon, towerHeight, aiBehaviour, restartsUsed, loopsUsed, trophiesEarnedRival, trophiesEarnedPlayer,
    minesFiredPlayer, minesFiredRival, endRank, roundTime, knockoutRound, pieceFavourite, balanceKeyYellow,
    balanceKeyRed, balanceKeyPurple, spentKeyYellow, spentKeyRed, spentKeyPurple, seasonLevel,
    remainingLivesPlayer, remainingLivesRival, restartNumber, loopNumber, playerTurn, timeSinceJoin,
    boardSessionId, boardType, generatorCount, emptyTiles, lockCount, curtainCount, maxItemLevel,
    filledTilesByItem, coolDownTimeLeft, curtainCleared, lockCleared, itemsGenerated, mergeCounts,
    ordersCompleted, itemsUnstashed, itemsStashed, unlockableTiles, orderName, orderId, itemId, itemLevel,
    availableMerges, availableActions, inventorySlot, movesTaken, column, row, secondsTillNextEnergy,
    generatorName, generatorLevel, generatorCountSameType, levelProgress, resourceCategory, areaName, taskID,
    areaProgress, taskName, stars, tasksInArea, familyID, hintAppeared, hintFollowed, rewardOrder, rewardType,
    maxLevelInFamily, dailyRewardTimer, purchaseOrder, energyCostRestTimer, eventTimeLeft, balanceEventToken,
    rewardTier)

static_assert(engine::EnumMemberCount<AnalyticsEventParameter>() == 224,
              "AnalyticsEventParameter has 224 members");
