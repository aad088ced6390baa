/*
 * Describes the achievement save nodes and balance data to the reflection system, once per
 * process. The item and reward registrations it builds on run first, then the save records, then
 * the descriptions.
 */
#include "meta/achievements/AchievementRegistration.h"

#include "engine/reflection/Reflect.h"
#include "meta/achievements/AchievementDescription.h"
#include "meta/achievements/AchievementItem.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemRecordTypes.h"
#include "state/meta_api/RewardRegistration.h"

void RegisterAchievementTypes() {
    // The initialiser of a function-local static runs once, even when threads call at the same
    // time, and later calls skip it. If a registration throws, the static stays uninitialised and
    // the next call starts again from the top.
    static const bool registered = [] {
        RegisterItemRecordTypes();
        RegisterItemDataAssets();
        RegisterRewardDataAssets();
        engine::Reflect<AchievementNode>("AchievementNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("id", &AchievementNode::id)
            .Field("progress", &AchievementNode::progress)
            .Field("collected", &AchievementNode::collected);
        engine::Reflect<AchievementProgressNode>("AchievementProgressNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("id", &AchievementProgressNode::id)
            .Field("progress", &AchievementProgressNode::progress);
        engine::Reflect<AchievementItemNode>("AchievementItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("achievements", &AchievementItemNode::achievements);
        engine::Reflect<AchievementItemDescription>("AchievementItemDescription").Base<ItemDescription>();
        // No base is named for this type, so the inherited id is listed among its own fields.
        engine::Reflect<AchievementDescription>("AchievementDescription")
            .Field("id", &AchievementDescription::id)
            .Field("completeValue", &AchievementDescription::completeValue)
            .Field("rewards", &AchievementDescription::rewards)
            .Field("googlePlayGameServicesId", &AchievementDescription::googlePlayGameServicesId)
            .Field("gameCenterId", &AchievementDescription::gameCenterId);
        return true;
    }();
    (void)registered;
}
