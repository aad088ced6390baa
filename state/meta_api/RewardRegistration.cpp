/*
 * Describes the reward classes to reflection by name, in two independent sets: the nodes written
 * to saves and the descriptions read as balance data. Each set is registered in the initializer of
 * a function-local static, so the first call does the work and later calls fall straight through.
 * The data set also installs RewardsProblem as a content rule, which passes on what chests and
 * bucket entries report about their own rewards. Neither function calls the other, so code that
 * needs both sets has to call both.
 */
#include "state/meta_api/RewardRegistration.h"

#include <string>

#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/ContentCheck.h"
#include "state/items/ItemRecordTypes.h"
#include "state/meta_api/BucketRewards.h"
#include "state/meta_api/ChestItemDescription.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "state/meta_api/RewardNodes.h"
#include "state/meta_api/RewardsDescription.h"

namespace {

// Chests and buckets must not hold a reward that can never give anything.
std::string RewardsProblem(const Halvorn::Descriptions::Description& description,
                           const Halvorn::AssetManagement::Content::ContentCheck::DescriptionLookup&) {
    // A chest answers with all its problems joined into one text, while a bucket stops at its
    // first faulty entry.
    if (const auto* chest = dynamic_cast<const ChestItemDescription*>(&description))
        return chest->rewards.Problem();
    if (const auto* bucket = dynamic_cast<const BucketRewardsItemDescription*>(&description)) {
        for (const auto& entry : bucket->rewardsEntries) {
            const std::string problem = entry.Problem();
            // The entry's id goes in front, as in "bucket entry 2: a weighted range reward whose
            // weights add up to 0 has no resource to pick".
            if (!problem.empty())
                return "bucket entry " + std::to_string(entry.id) + ": " + problem;
        }
    }
    // Reached by a bucket without problems and by every description of another kind; the empty
    // text means there is nothing to report.
    return {};
}

}  // namespace

void RegisterRewardRecordTypes() {
    // The language runs this initializer once, even when threads arrive together. The lambda
    // returns true only to give the static a value.
    static const bool registered = [] {
        // Goes first because BucketRewardsItemNode below names ItemNode as its base, and this
        // function does not register that type itself.
        RegisterItemRecordTypes();
        engine::Reflect<RewardNode>("RewardNode, GameLogic").Base<Halvorn::Serialization::INode>();
        // The fields are listed in the order the class declares them. The serializer writes in
        // field order, so moving or renaming one changes the saved form.
        engine::Reflect<ResourceRewardNode>("ResourceRewardNode, GameLogic")
            .Base<RewardNode>()
            .Field("count", &ResourceRewardNode::count)
            .Field("id", &ResourceRewardNode::id);
        engine::Reflect<OrderCapacityRewardNode>("OrderCapacityRewardNode, GameLogic")
            .Base<RewardNode>()
            .Field("count", &OrderCapacityRewardNode::count)
            .Field("boardId", &OrderCapacityRewardNode::boardId)
            .Field("regularOrderCapacity", &OrderCapacityRewardNode::regularOrderCapacity)
            .Field("starOrderCapacity", &OrderCapacityRewardNode::starOrderCapacity);
        engine::Reflect<StarOrderRewardNode>("StarOrderRewardNode, GameLogic")
            .Base<RewardNode>()
            .Field("count", &StarOrderRewardNode::count)
            .Field("boardId", &StarOrderRewardNode::boardId);
        // The base is INode, as in the class itself, so this node does not count as a RewardNode.
        engine::Reflect<MergeableRewardNode>("MergeableRewardNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("itemId", &MergeableRewardNode::itemId)
            .Field("count", &MergeableRewardNode::count)
            .Field("boardId", &MergeableRewardNode::boardId);
        // A bucket's draws are saved as entry id and count only; reading the item back finds the
        // entry's description again through the id.
        engine::Reflect<BucketRewardEntryNode>("BucketRewardEntryNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("id", &BucketRewardEntryNode::id)
            .Field("count", &BucketRewardEntryNode::count);
        engine::Reflect<BucketRewardsItemNode>("BucketRewardsItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("rewardEntries", &BucketRewardsItemNode::rewardEntries);
        return true;
    }();
    (void)registered;
}

void RegisterRewardDataAssets() {
    static const bool registered = [] {
        // Added inside the run-once block, so repeated calls do not install the rule a second
        // time.
        Halvorn::AssetManagement::Content::ContentCheck::AddDescriptionRule(&RewardsProblem);
        // The chance is registered once here, and the concrete rewards below get it through their
        // Base chain.
        engine::Reflect<RewardDescription>("RewardDescription").Field("chance", &RewardDescription::chance);
        engine::Reflect<BaseResourceRewardDescription>("BaseResourceRewardDescription")
            .Base<RewardDescription>()
            .Field("resourceItemDescription", &BaseResourceRewardDescription::resourceItemDescription);
        engine::Reflect<ResourceRewardDescription>("ResourceRewardDescription")
            .Base<BaseResourceRewardDescription>()
            .Field("count", &ResourceRewardDescription::count);
        engine::Reflect<ResourceRangeRewardDescription>("ResourceRangeRewardDescription")
            .Base<BaseResourceRewardDescription>()
            .Field("min", &ResourceRangeRewardDescription::min)
            .Field("max", &ResourceRangeRewardDescription::max);
        // Derives from RewardDescription directly because it holds a list of resources rather than
        // the single one of BaseResourceRewardDescription.
        engine::Reflect<WeightedResourceRangeRewardDescription>("WeightedResourceRangeRewardDescription")
            .Base<RewardDescription>()
            .Field("min", &WeightedResourceRangeRewardDescription::min)
            .Field("max", &WeightedResourceRangeRewardDescription::max)
            .Field("resourceItemDescriptions",
                   &WeightedResourceRangeRewardDescription::resourceItemDescriptions)
            .Field("weights", &WeightedResourceRangeRewardDescription::weights);
        engine::Reflect<RewardsDescription>("RewardsDescription")
            .Field("rewards", &RewardsDescription::rewards);
        engine::Reflect<ChestItemDescription>("ChestItemDescription")
            .Base<ItemDescription>()
            .Field("rewards", &ChestItemDescription::rewards);
        // The base supplies the "rewards" list. The data name is "weight" although the member is
        // weight_, so renaming the member must leave the string alone.
        engine::Reflect<BucketRewardsEntryDescription>("BucketRewardsEntryDescription")
            .Base<RewardsDescription>()
            .Field("id", &BucketRewardsEntryDescription::id)
            .Field("weight", &BucketRewardsEntryDescription::weight_);
        engine::Reflect<BucketRewardsItemDescription>("BucketRewardsItemDescription")
            .Base<ItemDescription>()
            .Field("rewardsEntries", &BucketRewardsItemDescription::rewardsEntries)
            .Field("resetCount", &BucketRewardsItemDescription::resetCount);
        return true;
    }();
    (void)registered;
}
