/*
 * Turns an item's rewardlet data into a queued icon and switches the icon on when its turn comes.
 * The item, a tag and a lookup mode give a template address, the factory builds the icon, and the
 * inherited queue keeps it until Play passes it to PlayRewardlet. AssignServices has to run first,
 * because it makes the factory; until then a request for an icon returns null.
 */
#include "meta/rewardlets/ItemRewardletsManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/assets/content/AssetReference.h"
#include "state/items/ItemDescription.h"
#include "state/meta_api/MetaComponentDescriptions.h"

void ItemRewardletsManager::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    factory_ = std::make_unique<RewardletFactory>(serviceLocator);
}

void ItemRewardletsManager::PlayRewardlet(RewardletBase& rewardlet, int index) {
    // Activating runs the icon's own components, which may destroy it, so a handle is tested
    // before the icon is played.
    const engine::Ref<RewardletBase> alive(&rewardlet);
    rewardlet.gameObject()->SetActive(true);
    if (alive)
        RewardletsManager::PlayRewardlet(rewardlet, index);
}

RewardletBase* ItemRewardletsManager::CreateAndEnqueueItem(const ItemDescription* itemDescription,
                                                           const std::string& tag,
                                                           engine::Vector3 startPosition,
                                                           TemplateLookup lookup, engine::Transform* parent) {
    if (!itemDescription || !factory_)
        return nullptr;
    const auto* rewardlets = itemDescription->FindComponentDescription<RewardletComponentDescription>();
    if (!rewardlets)
        return nullptr;
    const std::string* address = lookup == TemplateLookup::TaggedOnly
                                     ? rewardlets->GetRewardletReferenceOrNull(tag)
                                     : &rewardlets->GetRewardletReferenceOrDefault(tag);
    // Checked before the factory is asked, so an item without a usable template gives a quiet null
    // and no logged error.
    if (!address || !Halvorn::AssetManagement::AssetReference(*address).RuntimeKeyIsValid())
        return nullptr;
    RewardletBase* rewardlet = factory_->Create(*address, parent);
    if (!rewardlet)
        return nullptr;
    rewardlet->transform()->SetLocalPosition(startPosition);
    Queue(rewardlet);
    return rewardlet;
}
