/*
 * Makes the producer classes known to reflection by name, in two separate sets: balance data,
 * along with a content rule that reports faulty producers, and the records kept in a save. Each
 * set first registers the item types it builds on, then lists its own classes with the base ahead
 * of the derived, so a derived class names its base and adds only its own fields. Both functions
 * do their work inside the initializer of a local static.
 */
#include "board/producers/ProducerRegistration.h"

#include <string>

#include "board/producers/GeneratorItemComponent.h"
#include "board/producers/MixerItemComponent.h"
#include "board/producers/ProducerItemComponentDescription.h"
#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/ContentCheck.h"
#include "state/appointments/AppointmentTypes.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemRecordTypes.h"

namespace {

// Returns the first problem among the item's producers, prefixed with the item id so the entry can
// be found in the data; an empty string means nothing to report.
std::string ProducerProblem(const Halvorn::Descriptions::Description& description,
                            const Halvorn::AssetManagement::Content::ContentCheck::DescriptionLookup&) {
    // The rule is handed descriptions of other kinds too; those that are not items pass without a
    // problem.
    const auto* item = dynamic_cast<const ItemDescription*>(&description);
    if (!item)
        return {};
    // Asking for the abstract base covers generators and mixers alike, and the virtual Problem()
    // applies the checks of the concrete class.
    for (const auto* producer : item->FindComponentDescriptions<ProducerItemComponentDescription>()) {
        const std::string problem = producer->Problem();
        if (!problem.empty())
            return "the producer of item " + std::to_string(item->Id()) + ": " + problem;
    }
    return {};
}

}  // namespace

void RegisterProducerDataAssets() {
    // The language runs this initializer once, even with concurrent first calls. Without it a
    // second call would add the content rule again.
    static const bool registered = [] {
        RegisterItemDataAssets();
        Halvorn::AssetManagement::Content::ContentCheck::AddDescriptionRule(&ProducerProblem);
        engine::Reflect<Generation>("Generation")
            .Field("refillTimeLapse", &Generation::refillTimeLapse)
            .Field("capacity", &Generation::capacity)
            .Field("possibleDrops", &Generation::possibleDrops);
        engine::Reflect<RecipeGeneration>("RecipeGeneration")
            .Base<Generation>()
            .Field("recipe", &RecipeGeneration::recipe);
        engine::Reflect<ProducerItemComponentDescription>("ProducerItemComponentDescription")
            .Base<ItemComponentDescription>()
            .Field("lifetimeCycles", &ProducerItemComponentDescription::lifetimeCycles)
            .Field("deathReplacement", &ProducerItemComponentDescription::deathReplacement)
            .Field("range", &ProducerItemComponentDescription::range)
            .Field("generationCosts", &ProducerItemComponentDescription::generationCosts);
        // The string is the key in the data and the pointer is the member behind it, so
        // generationList can be renamed freely but "generations" cannot.
        engine::Reflect<GeneratorItemComponentDescription>("GeneratorItemComponentDescription")
            .Base<ProducerItemComponentDescription>()
            .Field("cycleLength", &GeneratorItemComponentDescription::cycleLength)
            .Field("generations", &GeneratorItemComponentDescription::generationList);
        engine::Reflect<TapGeneratorItemComponentDescription>("TapGeneratorItemComponentDescription")
            .Base<GeneratorItemComponentDescription>();
        engine::Reflect<AutoGeneratorItemComponentDescription>("AutoGeneratorItemComponentDescription")
            .Base<GeneratorItemComponentDescription>();
        engine::Reflect<MixerItemComponentDescription>("MixerItemComponentDescription")
            .Base<ProducerItemComponentDescription>()
            .Field("recipeGenerations", &MixerItemComponentDescription::recipeGenerations);
        return true;
    }();
    (void)registered;
}

// Guarded by its own static, so it can run without the balance data being registered, or before
// it.
void RegisterProducerRecordTypes() {
    static const bool registered = [] {
        RegisterItemRecordTypes();
        RegisterAppointmentNodeTypes();
        // In these three records the suffix ", GameLogic" is part of the registered name; the
        // balance types above carry none.
        engine::Reflect<ProducerItemComponentNode>("ProducerItemComponentNode, GameLogic")
            .Base<ItemComponentNode>()
            .Field("currentGenerationIndex", &ProducerItemComponentNode::currentGenerationIndex);
        engine::Reflect<GeneratorItemComponentNode>("GeneratorItemComponentNode, GameLogic")
            .Base<ProducerItemComponentNode>()
            .Field("cycleAppointment", &GeneratorItemComponentNode::cycleAppointment)
            .Field("cyclesLeft", &GeneratorItemComponentNode::cyclesLeft);
        engine::Reflect<MixerItemComponentNode>("MixerItemComponentNode, GameLogic")
            .Base<ProducerItemComponentNode>()
            .Field("currentGenerationsUsed", &MixerItemComponentNode::currentGenerationsUsed)
            .Field("ingredientsAdded", &MixerItemComponentNode::ingredientsAdded);
        return true;
    }();
    (void)registered;
}
