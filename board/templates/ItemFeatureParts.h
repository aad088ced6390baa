#pragma once

// The parts the board's item features add to every slot view: the consumable's tap behaviour,
// the producer's behaviour controller, a mixer's recipe view and a producer's timer and marker
// on the item view, and the producer's skip button. Added once; slot views built afterwards
// carry them.
namespace ItemFeatureParts {

// The template of one ingredient of a recipe view.
inline constexpr const char* kIngredientTemplate = "Templates/Board/RecipeIngredient";

void Add();
void Remove();

}  // namespace ItemFeatureParts
