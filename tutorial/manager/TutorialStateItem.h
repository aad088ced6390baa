#pragma once

#include <memory>
#include <vector>

#include "state/items/BaseItem.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemNode.h"

class TutorialDescription;

// The saved form of the player's tutorial state: the completed tutorial ids in completion order.
class TutorialStateItemNode : public ItemNode {
  public:
    std::vector<int> completedIds;
};

// The description of the player's one tutorial state item; the manager and the completion
// command find it by class in the description database.
class TutorialStateItemDescription : public ItemDescription {
  public:
    std::shared_ptr<BaseItem> CreateItem() const override;
};

// The player's record of finished tutorials: exactly one per player. The list only grows.
class TutorialStateItem : public BaseItemOf<TutorialStateItemDescription> {
  public:
    explicit TutorialStateItem(const TutorialStateItemDescription* description) : BaseItemOf(description) {}

    // Ids of completed tutorials, in completion order.
    std::vector<int> completedIds;

    bool IsCompleted(int tutorialDescriptionId) const;
    bool IsCompleted(const TutorialDescription& tutorialDescription) const;
    // Appends the tutorial's id (no duplicate test: the completion command refuses a second one).
    void Add(const TutorialDescription& tutorialDescription);

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    // Fails with Halvorn::InvalidCastException for another record kind, which fails the loading of
    // the user (a damaged save).
    void ReadSaveDataImpl(const ItemNode& node) override;
};
