#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/producers/ProducerItemComponent.h"

// Balance data of a mixer: producers filled with ingredients, one recipe per generation.
class MixerItemComponentDescription : public ProducerItemComponentDescription {
  public:
    std::vector<RecipeGeneration> recipeGenerations;

    std::vector<const Generation*> generations() const override;
    // Keeps the recipe generations among the given ones, in order.
    void SetGenerations(const std::vector<const Generation*>& candidates);
    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
    // A mixer without a recipe could never draw one.
    std::string Problem() const override;
};

// Save form of a mixer: its recipe, the recipes drawn in this pass and the ingredients given to
// the current recipe. Its lifetime left is not saved: a loaded mixer starts it again.
class MixerItemComponentNode : public ProducerItemComponentNode {
  public:
    std::vector<int> currentGenerationsUsed;
    // Item description id -> units given.
    std::map<std::int32_t, std::int32_t> ingredientsAdded;
};

// The live mixer. Items dropped on it are its current recipe's ingredients; once the recipe is
// complete its recharge (the mixing time) runs and it then produces like a tap generator. When
// its stock runs out it draws another recipe at random, each once per pass through the recipes.
class MixerItemComponent : public ProducerItemComponent {
  public:
    using IngredientMap = std::vector<std::pair<int, int>>;

    explicit MixerItemComponent(const ItemComponentDescription* description);

    // Raised after an ingredient was taken and after the stock was filled.
    engine::Event<MixerItemComponent&> ingredientsUpdated;

    const MixerItemComponentDescription* mixerDescription() const;
    // Units given per item description id, in the order first given.
    const IngredientMap& ingredientsAddedIdsDictionary() const { return ingredientsAddedIdsDictionary_; }
    std::vector<int> generationsSetIndex() const { return _generationsSetIndex; }
    const RecipeGeneration* currentRecipe() const;
    // The given ingredients that the current recipe asks for, in the order first given.
    std::vector<ResourceCostDescription> ingredientsAdded() const;

    // Takes one unit of an item as an ingredient: false when the recipe does not ask for it or
    // has all of it already.
    bool TryAddIngredient(int itemDescriptionId);
    bool AllIngredientsWereAdded() const;
    bool IsResourceAdded(const ResourceCostDescription& cost) const;
    // The current recipe's cost of that item, or none.
    const ResourceCostDescription* GetCostDescription(int itemDescriptionId) const;
    // The same item with the count given so far.
    ResourceCostDescription CreateResourceCost(const ResourceCostDescription& cost) const;

    engine::Component* CreateSceneObjectComponent(engine::GameObject& sceneObject) override;
    void OnGenerationEmpty() override;
    void GenerationFilled() override;
    // A recipe not drawn yet in this pass, at random; a new pass once all were drawn. Without
    // any recipe an error is logged and the mixer stops.
    void SetNextGeneration() override;
    void SetCurrentGenerationInComponents() override;
    void SetNode(ProducerItemComponentNode& node) const override;

    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    // Fails with Halvorn::InvalidCastException for another record kind.
    void FromNode(const Halvorn::Serialization::INode& node) override;

  private:
    IngredientMap ingredientsAddedIdsDictionary_;
    std::vector<int> _generationsSetIndex;
};
