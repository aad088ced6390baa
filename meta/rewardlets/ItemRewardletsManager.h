#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "foundation/locator/IServiceConsumer.h"
#include "meta/rewardlets/RewardletBase.h"
#include "meta/rewardlets/RewardletFactory.h"
#include "meta/rewardlets/RewardletsManager.h"

namespace engine {
class Transform;
}
class ItemDescription;

// What the three rewardlet managers share: the factory, made when they receive their services,
// the creation of an item's icon for a tag, and activating an icon right before it plays.
class ItemRewardletsManager : public RewardletsManager<RewardletBase>, public Halvorn::IServiceConsumer {
  public:
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    // Activates the icon (its initializer sets its start and target), then plays it.
    void PlayRewardlet(RewardletBase& rewardlet, int index) override;

  protected:
    enum class TemplateLookup { TaggedOrDefault, TaggedOnly };

    // Creates the item's icon for the tag under the parent (the scene root for none) at the
    // local start position and queues it. Nothing happens for an item without rewardlet data,
    // without a template for the tag, or with an invalid template address.
    RewardletBase* CreateAndEnqueueItem(const ItemDescription* itemDescription, const std::string& tag,
                                        engine::Vector3 startPosition, TemplateLookup lookup,
                                        engine::Transform* parent);

    std::unique_ptr<RewardletFactory> factory_;
};
