/*
 * Models a producer that is filled with ingredients instead of by time alone. TryAddIngredient
 * collects units for the current recipe and raises ingredientsUpdated, AllIngredientsWereAdded
 * tells when the recipe is complete, and the generation overrides forget the units once stock is
 * filled or used up. SetNextGeneration draws the next recipe from those not yet used in this pass.
 * The units given and the recipes used are kept in two lists, which the save record carries with
 * the recipe index.
 */
#include "board/producers/MixerItemComponent.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "foundation/util/Exceptions.h"
#include "foundation/util/IListExtension.h"
#include "state/items/components/StackableComponent.h"

// --- balance data ---

std::vector<const Generation*> MixerItemComponentDescription::generations() const {
    std::vector<const Generation*> all;
    all.reserve(recipeGenerations.size());
    // The loop variable must stay a reference: the pointers lead into recipeGenerations and hold
    // only until that vector changes.
    for (const RecipeGeneration& generation : recipeGenerations) all.push_back(&generation);
    return all;
}

void MixerItemComponentDescription::SetGenerations(const std::vector<const Generation*>& candidates) {
    // Copies are gathered first because the candidates may point into recipeGenerations itself, as
    // those from generations() do.
    std::vector<RecipeGeneration> kept;
    for (const Generation* candidate : candidates)
        if (const auto* recipe = dynamic_cast<const RecipeGeneration*>(candidate))
            kept.push_back(*recipe);
    recipeGenerations = std::move(kept);
}

std::shared_ptr<ItemComponent> MixerItemComponentDescription::CreateItemComponent() const {
    return std::make_shared<MixerItemComponent>(this);
}

std::string MixerItemComponentDescription::Problem() const {
    if (recipeGenerations.empty())
        return "a mixer needs at least one recipe generation";
    return ProducerItemComponentDescription::Problem();
}

// --- the live mixer ---

MixerItemComponent::MixerItemComponent(const ItemComponentDescription* description)
    : ProducerItemComponent(description) {}

const MixerItemComponentDescription* MixerItemComponent::mixerDescription() const {
    return dynamic_cast<const MixerItemComponentDescription*>(ItemComponent::description());
}

const RecipeGeneration* MixerItemComponent::currentRecipe() const {
    return dynamic_cast<const RecipeGeneration*>(currentGeneration());
}

const ResourceCostDescription* MixerItemComponent::GetCostDescription(int itemDescriptionId) const {
    const RecipeGeneration* recipe = currentRecipe();
    return recipe ? recipe->recipe.FindResourceCost(itemDescriptionId) : nullptr;
}

ResourceCostDescription MixerItemComponent::CreateResourceCost(const ResourceCostDescription& cost) const {
    // Stays 0 for an item not given yet. With two wax blocks asked for and one given, the result
    // is one wax block.
    int added = 0;
    for (const auto& [id, count] : ingredientsAddedIdsDictionary_)
        if (id == cost.resourceItemDescription.id())
            added = count;
    return ResourceCostDescription(cost.resourceItemDescription, added);
}

std::vector<ResourceCostDescription> MixerItemComponent::ingredientsAdded() const {
    std::vector<ResourceCostDescription> added;
    for (const auto& [id, count] : ingredientsAddedIdsDictionary_)
        if (const ResourceCostDescription* cost = GetCostDescription(id))
            added.emplace_back(cost->resourceItemDescription, count);
    return added;
}

bool MixerItemComponent::TryAddIngredient(int itemDescriptionId) {
    const ResourceCostDescription* cost = GetCostDescription(itemDescriptionId);
    if (!cost)
        return false;
    auto entry =
        std::find_if(ingredientsAddedIdsDictionary_.begin(), ingredientsAddedIdsDictionary_.end(),
                     [itemDescriptionId](const auto& held) { return held.first == itemDescriptionId; });
    if (entry != ingredientsAddedIdsDictionary_.end()) {
        // For a cost of 2, the first call adds an entry with 1, the second raises it to 2 and the
        // third is refused without an event.
        if (entry->second >= cost->count)
            return false;
        ++entry->second;
    } else {
        ingredientsAddedIdsDictionary_.emplace_back(cost->resourceItemDescription.id(), 1);
    }
    // Raised after the unit is counted, so a listener that asks AllIngredientsWereAdded gets the
    // new state.
    ingredientsUpdated.Invoke(*this);
    return true;
}

bool MixerItemComponent::IsResourceAdded(const ResourceCostDescription& cost) const {
    const auto added = ingredientsAdded();
    return std::any_of(added.begin(), added.end(), [&cost](const ResourceCostDescription& given) {
        return given.resourceItemDescription.id() == cost.resourceItemDescription.id() &&
               given.count >= cost.count;
    });
}

bool MixerItemComponent::AllIngredientsWereAdded() const {
    const RecipeGeneration* recipe = currentRecipe();
    if (!recipe)
        return false;
    const auto required = recipe->recipe.resourceCosts();
    // Compares kinds, not units. One cup and one wax block pass this test for a recipe of one cup
    // and two wax blocks, and fail below because 1 is less than 2.
    if (ingredientsAdded().size() != required.size())
        return false;
    return std::all_of(required.begin(), required.end(), [this](const ResourceCostDescription* cost) {
        return cost && IsResourceAdded(*cost);
    });
}

void MixerItemComponent::OnGenerationEmpty() {
    ingredientsAddedIdsDictionary_.clear();
    // Every emptied recipe costs a lifetime cycle.
    ConsumeCycle();
    ProducerItemComponent::OnGenerationEmpty();
}

void MixerItemComponent::GenerationFilled() {
    // Must be cleared before the event below: a listener that still saw a complete recipe could
    // start mixing again.
    ingredientsAddedIdsDictionary_.clear();
    ProducerItemComponent::GenerationFilled();
    ingredientsUpdated.Invoke(*this);
}

void MixerItemComponent::SetNextGeneration() {
    const MixerItemComponentDescription* typed = mixerDescription();
    const int recipes = typed ? static_cast<int>(typed->recipeGenerations.size()) : 0;
    // Begins a new pass once every recipe was used. With three recipes and {2, 0} used, only 1 is
    // left; the call after that clears the list and all three are open again, so the last recipe
    // of a pass may be drawn twice running.
    if (static_cast<int>(_generationsSetIndex.size()) >= recipes)
        _generationsSetIndex.clear();
    std::vector<int> candidates;
    for (int index = 0; index < recipes; ++index)
        if (std::find(_generationsSetIndex.begin(), _generationsSetIndex.end(), index) ==
            _generationsSetIndex.end())
            candidates.push_back(index);
    // Reached only with no recipes at all, since a full list was cleared above.
    if (candidates.empty()) {
        engine::Log::Error("A mixer without recipes cannot draw one; it stops.", "MixerItemComponent");
        UnsetGeneration();
        return;
    }
    if (candidates.size() > 1)
        IListExtension::Shuffle(candidates);
    currentGenerationIndex = candidates.front();
    // Recorded here alone, so a recipe set in another way, such as at set-up, does not count as
    // used.
    _generationsSetIndex.push_back(currentGenerationIndex);
    SetCurrentGenerationInComponents();
}

void MixerItemComponent::SetCurrentGenerationInComponents() {
    ProducerItemComponent::SetCurrentGenerationInComponents();
    // Stock present after the base call means the recipe has already been mixed, so its
    // ingredients are spent.
    if (stackableComponent && !stackableComponent->IsEmpty())
        ingredientsAddedIdsDictionary_.clear();
}

void MixerItemComponent::SetNode(ProducerItemComponentNode& node) const {
    node.currentGenerationIndex = currentGenerationIndex;
    // Another node kind still gets the index, where the generator's SetNode would throw.
    if (auto* mixerNode = dynamic_cast<MixerItemComponentNode*>(&node)) {
        mixerNode->currentGenerationsUsed = _generationsSetIndex;
        // Emptied first so a reused node keeps no old entries. The map sorts by id, so the order
        // in which ingredients were given is lost on saving.
        mixerNode->ingredientsAdded.clear();
        for (const auto& [id, count] : ingredientsAddedIdsDictionary_)
            mixerNode->ingredientsAdded[id] = count;
    }
}

std::unique_ptr<Halvorn::Serialization::INode> MixerItemComponent::ToNode() const {
    auto node = std::make_unique<MixerItemComponentNode>();
    SetNode(*node);
    return node;
}

void MixerItemComponent::FromNode(const Halvorn::Serialization::INode& node) {
    const auto* typed = dynamic_cast<const MixerItemComponentNode*>(&node);
    // Checked before any field is read, so a wrong record changes nothing.
    if (!typed)
        throw Halvorn::InvalidCastException("The record of a mixer must be a MixerItemComponentNode.");
    ReadGenerationIndex(typed->currentGenerationIndex);
    _generationsSetIndex = typed->currentGenerationsUsed;
    ingredientsAddedIdsDictionary_.assign(typed->ingredientsAdded.begin(), typed->ingredientsAdded.end());
}
