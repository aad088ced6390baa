#pragma once

#include <vector>

#include "board/producers/ProducerItemComponent.h"

// Balance data of a mixer: producers filled with ingredients, one recipe per generation.
class MixerItemComponentDescription : public ProducerItemComponentDescription {
  public:
    std::vector<RecipeGeneration> recipeGenerations;

    std::vector<const Generation*> generations() const override;
    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
};

// The live mixer. For now it stays on its recipe: a new recipe is never drawn, so a run-out
// mixer stops recharging.
class MixerItemComponent : public ProducerItemComponent {
  public:
    using ProducerItemComponent::ProducerItemComponent;

    void SetNextGeneration() override { UnsetGeneration(); }
    void SetNode(ProducerItemComponentNode& node) const override {
        node.currentGenerationIndex = currentGenerationIndex;
    }
};
