/*
 * Makes the level item's record, rows and description known to reflection, and adds a content rule
 * that reports a level item without rows. The types and assets of items and rewards that these
 * build on are registered first.
 */
#include "meta/level/PlayerLevelRegistration.h"

#include <string>

#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/ContentCheck.h"
#include "meta/level/PlayerLevelItem.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemRecordTypes.h"
#include "state/meta_api/RewardRegistration.h"

namespace {

// The level item starts at its lowest row, so it needs one.
std::string LevelItemWithoutRowsProblem(
    const Halvorn::Descriptions::Description& description,
    const Halvorn::AssetManagement::Content::ContentCheck::DescriptionLookup&) {
    const auto* level = dynamic_cast<const PlayerLevelItemDescription*>(&description);
    // An empty text means no problem, so descriptions of other kinds pass too.
    if (!level || !level->levels.empty())
        return {};
    return "the player level item " + std::to_string(level->Id()) + " has no level rows";
}

}  // namespace

void RegisterPlayerLevelTypes() {
    // The lambda runs once, when the static is first initialised. Later calls skip it, so neither
    // the types nor the rule are added twice.
    static const bool registered = [] {
        RegisterItemRecordTypes();
        RegisterItemDataAssets();
        RegisterRewardDataAssets();
        engine::Reflect<PlayerLevelItemNode>("PlayerLevelItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("level", &PlayerLevelItemNode::level);
        engine::Reflect<PlayerLevelDescription>("PlayerLevelDescription")
            .Field("level", &PlayerLevelDescription::level)
            .Field("exp", &PlayerLevelDescription::exp)
            .Field("rewards", &PlayerLevelDescription::rewards);
        engine::Reflect<PlayerLevelItemDescription>("PlayerLevelItemDescription")
            .Base<ItemDescription>()
            .Field("levels", &PlayerLevelItemDescription::levels);
        Halvorn::AssetManagement::Content::ContentCheck::AddDescriptionRule(&LevelItemWithoutRowsProblem);
        return true;
    }();
    (void)registered;
}
