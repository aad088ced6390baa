#include "board/producers/MixerItemComponent.h"

std::vector<const Generation*> MixerItemComponentDescription::generations() const {
    std::vector<const Generation*> all;
    all.reserve(recipeGenerations.size());
    for (const RecipeGeneration& generation : recipeGenerations) all.push_back(&generation);
    return all;
}

std::shared_ptr<ItemComponent> MixerItemComponentDescription::CreateItemComponent() const {
    return std::make_shared<MixerItemComponent>(this);
}
