#pragma once

#include <memory>
#include <string>
#include <vector>

#include "state/context/DescriptionRef.h"
#include "state/costs/CostsDescription.h"
#include "state/items/ItemComponentDescription.h"
#include "state/items/ItemDescription.h"
#include "state/outcomes/Outcome.h"

// One generation of a producer: its stock of units (also what one completed recharge adds),
// how long the recharge lasts and the weighted outcomes each unit drops.
class Generation : public engine::Object {
  public:
    // Seconds.
    float refillTimeLapse = 0.0f;
    int capacity = 0;
    std::vector<std::shared_ptr<Outcome>> possibleDrops;
};

// A mixer's generation: the ingredients it must receive before it recharges.
class RecipeGeneration : public Generation {
  public:
    CostsDescription recipe;
};

// Balance data of a board item that makes other items: a sequence of generations, the price of
// one production, where the produced items may land and how long the producer lives.
class ProducerItemComponentDescription : public ItemComponentDescription {
  public:
    // Cycles the producer lives; 0 or less: for ever.
    int lifetimeCycles = 0;
    // The item that takes the producer's slot when its life ends; none (or the empty item):
    // the producer is destroyed.
    DescriptionRef<ItemDescription> deathReplacement;
    // The largest Chebyshev distance at which produced items land; 0 or less: anywhere.
    int range = -1;
    CostsDescription generationCosts;

    bool hasCost() const { return generationCosts.count() > 0; }
    virtual std::vector<const Generation*> generations() const = 0;

    // The item descriptions of every outcome of every generation, in order, each once.
    std::vector<const ItemDescription*> GetPotentialProductions() const;
    // What is wrong with the producer as balance data ("" when nothing).
    virtual std::string Problem() const;
};

// A generator walks through its own generations; its cycle timer returns it to the first.
class GeneratorItemComponentDescription : public ProducerItemComponentDescription {
  public:
    // Seconds; 0 or less: no cycle timer.
    float cycleLength = 0.0f;
    // The generations in order (written "generations" in balance data).
    std::vector<Generation> generationList;

    std::vector<const Generation*> generations() const override;
    std::string Problem() const override;
};

// Produces one outcome per tap on its selected slot.
class TapGeneratorItemComponentDescription : public GeneratorItemComponentDescription {
  public:
    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
};

// Produces on its own while it has units and room.
class AutoGeneratorItemComponentDescription : public GeneratorItemComponentDescription {
  public:
    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
};
