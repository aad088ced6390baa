/*
 * Keeps a panel of ingredient counters in step with one mixer. Binding an item drops the previous
 * listeners, holds on to the new mixer and its item, and subscribes Refresh to the mixer's two
 * events. Refresh rebuilds the whole panel from the mixer's current state, so it can be called at
 * any time, bound or not.
 */
#include "board/producers/RecipeDisplay.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/util/TextFormat.h"
#include "state/items/components/StackableComponent.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/items/ItemDescriptionGroupDisplay.h"

RecipeDisplay::~RecipeDisplay() {
    StopListening();
}

void RecipeDisplay::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    StopListening();
    ItemComponentConsumer::SetObjectToConsume(item);
    if (!hasItemComponent()) {
        gameObject()->SetActive(false);
        if (ItemDescriptionGroupDisplay* group = itemDescriptionGroupDisplay.Get())
            group->DestroyItemViews();
        return;
    }
    shown_ = itemComponent();
    // Shares ownership of the item while its mixer is held as a raw pointer, so that the listeners
    // can still be removed later.
    shownItem_ = std::move(item);
    updatedId_ = shown_->ingredientsUpdated.Add([this](MixerItemComponent&) { Refresh(); });
    emptyId_ = shown_->generationEmpty.Add([this](const Generation*) { Refresh(); });
    Refresh();
}

void RecipeDisplay::SetObjectToConsume(const ItemDescription*) {
    if (enabled() && shown_)
        Refresh();
}

void RecipeDisplay::Refresh() {
    ItemDescriptionGroupDisplay* group = itemDescriptionGroupDisplay.Get();
    if (group)
        group->DestroyItemViews();
    const RecipeGeneration* recipe = shown_ ? shown_->currentRecipe() : nullptr;
    // A full set of ingredients hides the panel even while the stock is still empty.
    const bool waiting = recipe && shown_->stackableComponent && shown_->stackableComponent->IsEmpty() &&
                         !shown_->AllIngredientsWereAdded();
    gameObject()->SetActive(waiting);
    if (!waiting || !group)
        return;
    const auto costs = recipe->recipe.resourceCosts();
    std::vector<const ItemDescription*> ingredients;
    for (const ResourceCostDescription* cost : costs)
        ingredients.push_back(cost->resourceItemDescription.get());
    group->SetItemViews(ingredients);
    const auto views = group->displays();
    // Views and costs are matched by position; the double bound covers a group that shows fewer
    // views than there are ingredients.
    for (std::size_t index = 0; index < views.size() && index < costs.size(); ++index) {
        auto* label = views[index]->GetComponentInChildren<engine::TextGraphic>(true);
        if (!label)
            continue;
        const ResourceCostDescription given = shown_->CreateResourceCost(*costs[index]);
        label->SetText(
            TextFormat::Format(COUNTER_FORMAT, {FormatArg(given.count), FormatArg(costs[index]->count)}));
    }
}

void RecipeDisplay::OnDestroy() {
    StopListening();
}

// Clearing shown_ makes a repeated call do nothing, as when OnDestroy is followed by the
// destructor.
void RecipeDisplay::StopListening() {
    if (shown_) {
        shown_->ingredientsUpdated.Remove(updatedId_);
        shown_->generationEmpty.Remove(emptyId_);
    }
    shown_ = nullptr;
    shownItem_ = nullptr;
}
