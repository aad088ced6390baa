/*
 * Builds rewards from balance data and tells reflection which fields that data has. Each
 * description answers a request for a live user or a save record with the same freshly made
 * reward, since neither overload reads its argument. The mergeable reward keeps plain pointers to
 * the item and board descriptions, so those must outlive it, while the other two rewards carry
 * only the board's id. The registration function links the data to these types and must run before
 * the data is read through reflection.
 */
#include "board/rewards/BoardRewardDescriptions.h"

#include "board/model/BoardItemDescription.h"
#include "board/rewards/BoardRewards.h"
#include "engine/reflection/Reflect.h"
#include "state/items/ItemDataAssets.h"

std::shared_ptr<Reward> MergeableRewardDescription::CreateRewardImpl(LocalUser&) const {
    return std::make_shared<MergeableReward>(resourceItemDescription.get(), count, boardDescription.get(),
                                             rewardType);
}

std::shared_ptr<Reward> MergeableRewardDescription::CreateRewardImpl(LocalUserNode&) const {
    return std::make_shared<MergeableReward>(resourceItemDescription.get(), count, boardDescription.get(),
                                             rewardType);
}

std::shared_ptr<Reward> OrderCapacityRewardDescription::CreateRewardImpl(LocalUser&) const {
    return std::make_shared<OrderCapacityReward>(count, boardItemDescription.id(), regularOrderCapacity,
                                                 starOrderCapacity);
}

std::shared_ptr<Reward> OrderCapacityRewardDescription::CreateRewardImpl(LocalUserNode&) const {
    return std::make_shared<OrderCapacityReward>(count, boardItemDescription.id(), regularOrderCapacity,
                                                 starOrderCapacity);
}

std::shared_ptr<Reward> StarOrderRewardDescription::CreateRewardImpl(LocalUser&) const {
    return std::make_shared<StarOrderReward>(count, boardItemDescription.id());
}

std::shared_ptr<Reward> StarOrderRewardDescription::CreateRewardImpl(LocalUserNode&) const {
    return std::make_shared<StarOrderReward>(count, boardItemDescription.id());
}

// The work sits in the initializer of a function-local static, so the language runs it once, on
// the first call, even when several threads arrive together; later calls only pass over it.
void RegisterBoardRewardDataAssets() {
    static const bool registered = [] {
        RegisterItemDataAssets();
        engine::ReflectEnumMembers<RewardType>("RewardType");
        // Only the two fields this class adds are listed. The item and the count used in
        // CreateRewardImpl are inherited members, so they are left to the base named here.
        engine::Reflect<MergeableRewardDescription>("MergeableRewardDescription")
            .Base<ResourceRewardDescription>()
            .Field("boardDescription", &MergeableRewardDescription::boardDescription)
            .Field("rewardType", &MergeableRewardDescription::rewardType);
        // This base is the plain RewardDescription, and the class declares its own count, so the
        // count has to be registered here.
        engine::Reflect<OrderCapacityRewardDescription>("OrderCapacityRewardDescription")
            .Base<RewardDescription>()
            .Field("count", &OrderCapacityRewardDescription::count)
            .Field("boardItemDescription", &OrderCapacityRewardDescription::boardItemDescription)
            .Field("regularOrderCapacity", &OrderCapacityRewardDescription::regularOrderCapacity)
            .Field("starOrderCapacity", &OrderCapacityRewardDescription::starOrderCapacity);
        engine::Reflect<StarOrderRewardDescription>("StarOrderRewardDescription")
            .Base<RewardDescription>()
            .Field("count", &StarOrderRewardDescription::count)
            .Field("boardItemDescription", &StarOrderRewardDescription::boardItemDescription);
        return true;
    }();
    (void)registered;
}
