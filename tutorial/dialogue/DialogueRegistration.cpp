/*
 * Makes the dialogue data classes known to the reflection system by name and adds a content rule
 * that reports sequences without steps. One static initialiser does all of it, so the work happens
 * at the first call and later calls pass straight through. The rule is a plain function that
 * receives a general asset and picks out the sequences itself.
 */
#include "tutorial/dialogue/DialogueRegistration.h"

#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/ContentCheck.h"
#include "tutorial/dialogue/CharacterDialogueStepData.h"
#include "tutorial/dialogue/DialogueCharacter.h"
#include "tutorial/dialogue/DialogueSequence.h"

namespace {

// The service shows a sequence from its first step, so balance data must give it one.
std::string SequenceProblem(const Halvorn::AssetManagement::DataAsset& asset) {
    // Assets of other types give a null cast and, like a sequence with steps, the empty string
    // that means no problem.
    const auto* sequence = dynamic_cast<const DialogueSequence*>(&asset);
    if (sequence && sequence->length() == 0)
        return "the dialogue sequence has no steps";
    return {};
}

}  // namespace

void RegisterDialogueDataAssets() {
    // The language runs a local static's initialiser once, even with several threads calling, so
    // the rule is not added twice.
    static const bool registered = [] {
        Halvorn::AssetManagement::Content::ContentCheck::AddAssetRule(&SequenceProblem);
        engine::Reflect<DialogueStepData>("DialogueStepData")
            .Abstract()
            .Field("name", &DialogueStepData::name);
        // The strings are the registered names, separate from the C++ ones: renaming a member
        // leaves its string as it is.
        engine::Reflect<CharacterDialogueStepData::Entry>("CharacterDialogueStepData+Entry")
            .Field("character", &CharacterDialogueStepData::Entry::character)
            .Field("stateId", &CharacterDialogueStepData::Entry::stateId);
        engine::Reflect<CharacterDialogueStepData>("CharacterDialogueStepData")
            .Base<DialogueStepData>()
            .Field("activeCharacterIndex", &CharacterDialogueStepData::activeCharacterIndex)
            .Field("characters", &CharacterDialogueStepData::characters);
        engine::Reflect<DialogueBehaviour>("DialogueBehaviour").Abstract();
        engine::Reflect<DialogueStep>("DialogueStep")
            .Field("stepData", &DialogueStep::stepData)
            .Field("text", &DialogueStep::text)
            .Field("advanceScriptStep", &DialogueStep::advanceScriptStep)
            .Field("behaviours", &DialogueStep::behaviours);
        engine::Reflect<DialogueSequence>("DialogueSequence")
            .Field("overrideViewReference", &DialogueSequence::overrideViewReference)
            .Field("dialogueSteps", &DialogueSequence::dialogueSteps);
        engine::Reflect<CharacterState>("CharacterState")
            .Field("id", &CharacterState::id)
            .Field("poseReference", &CharacterState::poseReference);
        // `id` is not declared in DialogueCharacter itself but inherited through Description.
        engine::Reflect<DialogueCharacter>("DialogueCharacter")
            .Field("id", &DialogueCharacter::id)
            .Field("npcName", &DialogueCharacter::npcName)
            .Field("states", &DialogueCharacter::states);
        return true;
    }();
    (void)registered;
}
