#pragma once

#include <memory>
#include <vector>

#include "foundation/descriptions/Description.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "state/items/references/ItemReferenceDescription.h"

// The items of a new profile: one record per initial item reference, in order, then the records
// drawn by each random reference.
class InitialItemsDescription : public Halvorn::Descriptions::Description {
  public:
    std::vector<std::shared_ptr<IItemReferenceDescription>> initialItems;
    std::vector<std::shared_ptr<RandomItemsReferenceDescription>> randomItemsReferences;

    // Every record takes its uid from the pool, so a new pool gives 1, 2, 3... in this order.
    std::vector<std::shared_ptr<ItemNode>> CreateItemNodes(IdPoolInt32& uidPool) const;

    // Finds the item descriptions that the references name by id. Answers the ids that the
    // database does not know as item descriptions (those references then make no record).
    std::vector<int> ResolveReferences(Halvorn::Descriptions::IDescriptionDatabase& database);
};
