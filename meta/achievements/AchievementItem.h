#pragma once

#include <map>
#include <memory>
#include <vector>

#include "foundation/serialization/INode.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemNode.h"

class Achievement;
class AchievementDescription;

// The saved state of one achievement.
class AchievementNode : public Halvorn::Serialization::INode {
  public:
    int id = 0;
    int progress = 0;
    bool collected = false;
};

// The progress of one achievement, without its collected flag.
class AchievementProgressNode : public Halvorn::Serialization::INode {
  public:
    int id = 0;
    int progress = 0;
};

// The saved achievement item: one node per achievement the player has progressed.
class AchievementItemNode : public ItemNode {
  public:
    std::vector<std::shared_ptr<AchievementNode>> achievements;
};

// The item that keeps achievement progress in the save record.
class AchievementItemDescription : public ItemDescription {
  public:
    std::shared_ptr<BaseItem> CreateItem() const override;
};

// The live achievement item: the saved node of every achievement, by achievement id.
class AchievementItem : public BaseItemOf<AchievementItemDescription> {
  public:
    explicit AchievementItem(const AchievementItemDescription* description) : BaseItemOf(description) {}

    std::map<int, std::shared_ptr<AchievementNode>> progress;

    // The node of that achievement, or null.
    std::shared_ptr<AchievementNode> GetProgress(const AchievementDescription& achievementDescription) const;

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    // Fails with Halvorn::InvalidCastException for another record kind and with
    // Halvorn::ArgumentException when two nodes name the same achievement (a damaged save the
    // user service reports as such).
    void ReadSaveDataImpl(const ItemNode& node) override;
};

struct AchievementItemNodeExtensions {
    // The node of the achievement; when there is none, the achievement's save data is appended
    // to the item node's list and answered.
    static std::shared_ptr<AchievementNode> FindOrCreateAchievementNode(
        AchievementItemNode& achievementItemNode, const Achievement& achievement);
};
