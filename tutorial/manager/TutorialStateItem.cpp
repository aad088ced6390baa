/*
 * Keeps the ids of finished tutorials in a list and copies that list to and from its save record.
 * Descriptions are reduced to their ids on the way in, so the record holds plain numbers.
 */
#include "tutorial/manager/TutorialStateItem.h"

#include <algorithm>

#include "foundation/util/Exceptions.h"
#include "tutorial/manager/TutorialDescription.h"

std::shared_ptr<BaseItem> TutorialStateItemDescription::CreateItem() const {
    return std::make_shared<TutorialStateItem>(this);
}

bool TutorialStateItem::IsCompleted(int tutorialDescriptionId) const {
    return std::find(completedIds.begin(), completedIds.end(), tutorialDescriptionId) != completedIds.end();
}

bool TutorialStateItem::IsCompleted(const TutorialDescription& tutorialDescription) const {
    return IsCompleted(tutorialDescription.Id());
}

void TutorialStateItem::Add(const TutorialDescription& tutorialDescription) {
    completedIds.push_back(tutorialDescription.Id());
}

std::unique_ptr<ItemNode> TutorialStateItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<TutorialStateItemNode>();
    node->completedIds = completedIds;
    return node;
}

void TutorialStateItem::ReadSaveDataImpl(const ItemNode& node) {
    // The record kind is checked before the list is touched, so a wrong record leaves the present
    // ids as they were.
    const auto* typed = dynamic_cast<const TutorialStateItemNode*>(&node);
    if (!typed)
        throw Halvorn::InvalidCastException("The node is not a TutorialStateItemNode.");
    // Reading replaces instead of merging: with 3 and 5 in memory, a record of 7 leaves just 7.
    completedIds.clear();
    completedIds.insert(completedIds.end(), typed->completedIds.begin(), typed->completedIds.end());
}
