#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/serialization/INode.h"

namespace engine {
class Transform;
}
class BaseItem;
class IdPoolInt32;
class ItemDescription;
class LocalUser;
class LocalUserNode;

// One rolled reward, ready to be applied: first to the live player model, then, unchanged, to
// the save record, so both receive exactly the same. Its save node exists for completeness; the
// game keeps what a reward gave in its effects, not the reward itself.
class Reward : public engine::Object, public Halvorn::Serialization::INodeSerializable {
  public:
    using Items = std::vector<std::shared_ptr<BaseItem>>;

    Reward() = default;
    Reward(const ItemDescription* itemDescription, int count)
        : itemDescription(itemDescription), count(count) {}

    // The rewarded item; none for the order-capacity kinds.
    const ItemDescription* itemDescription = nullptr;
    int count = 0;

    // The asset name of the rewarded item's description; empty without one.
    virtual std::string name() const;
    virtual bool CreateIcon(engine::Transform& parent) const;
    virtual bool CreateSpriteIcon(engine::Transform& parent) const;
    virtual bool CreateIcon(engine::Transform& iconParent, engine::Transform& spriteIconParent) const;
    // Applies the reward to the live model: the items it touched, or none for kinds that touch
    // no item.
    virtual std::optional<Items> Apply(LocalUser& user) = 0;
    // Applies the reward to the save record, taking uids for new item records from the pool.
    virtual void Apply(LocalUserNode& userNode, IdPoolInt32& uidPool) = 0;

    // Adds the other reward's count to this one when this reward is of the other's class (or of
    // a class derived from it) and both reward the same item description id.
    bool TryAdd(const Reward& reward);

  protected:
    // Whether `candidate` is of this reward's class or of a class derived from it.
    virtual bool ClassIncludes(const Reward& candidate) const = 0;
};

// What one applied reward gave: the reward and the items its live Apply answered.
struct RewardResult {
    std::shared_ptr<Reward> reward;
    std::optional<Reward::Items> items;
};

// Each reward class answers ClassIncludes with this one line.
#define OSTREL_REWARD_CLASS(Class)                                \
  protected:                                                      \
    bool ClassIncludes(const Reward& candidate) const override {  \
        return dynamic_cast<const Class*>(&candidate) != nullptr; \
    }                                                             \
                                                                  \
  public:
