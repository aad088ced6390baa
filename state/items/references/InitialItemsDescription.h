#pragma once

#include <memory>
#include <vector>

#include "foundation/descriptions/Description.h"
#include "state/items/references/ItemReferenceDescription.h"

// The items of a new profile: one record per initial item reference, in order, then the records
// drawn by each random reference.
class InitialItemsDescription : public Halvorn::Descriptions::Description {
  public:
    std::vector<std::shared_ptr<IItemReferenceDescription>> initialItems;
    std::vector<std::shared_ptr<RandomItemsReferenceDescription>> randomItemsReferences;

    // Every record takes its uid from the pool, so a new pool gives 1, 2, 3... in this order. A
    // reference to a description the balance data does not hold makes no record and is logged.
    std::vector<std::shared_ptr<ItemNode>> CreateItemNodes(IdPoolInt32& uidPool) const;
};
