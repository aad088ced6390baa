/*
 * Puts a speaker's name and pose into one place of the dialogue view. SetCharacter compares ids to
 * decide whether the place is emptied first, then sets the plate and name, and last builds the
 * pose under the container. Each reference is checked before use, so a place with parts left unset
 * still fills the others.
 */
#include "tutorial/dialogue/CharacterDialogueEntry.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/i18n/ui/LocalizeTextBase.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "foundation/sceneutil/SceneObjectUtils.h"
#include "tutorial/dialogue/DialogueCharacter.h"

void CharacterDialogueEntry::SetCharacter(const DialogueCharacter& character, const std::string& stateId,
                                          bool isActive) {
    // Clear hides the plate and blanks the name, so it has to run before the lines that set them.
    if (character.Id() != characterId) {
        characterId = character.Id();
        Clear();
    }
    if (engine::GameObject* plate = characterNameContainer.Get())
        plate->SetActive(isActive);
    if (auto* label = characterNameLabel.Get())
        label->value(character.npcName);
    // The plate and name are already up to date here, so a step without a pose can still change
    // who speaks.
    if (stateId.empty())
        return;
    const CharacterState* state = character.GetState(stateId);
    engine::Transform* container = characterContainer.Get();
    if (!state || !container || !serviceLocator_)
        return;
    try {
        if (!ServiceLocatorExtensions::Instantiate(*serviceLocator_, state->poseReference, container))
            engine::Log::Error("The pose '" + state->poseReference.runtimeKey + "' of " + character.npcName +
                                   " did not build.",
                               "Dialogue");
    } catch (const std::exception& error) {
        // Content that names a missing pose shows none; the dialogue goes on.
        engine::Log::Error("The pose '" + state->poseReference.runtimeKey + "' of " + character.npcName +
                               " cannot be shown: " + error.what(),
                           "Dialogue");
    }
}

void CharacterDialogueEntry::Clear() {
    if (engine::GameObject* plate = characterNameContainer.Get())
        plate->SetActive(false);
    if (auto* label = characterNameLabel.Get())
        label->value(std::string());
    // `characterId` is kept: the same character coming back finds an empty container and needs no
    // second clearing.
    if (engine::Transform* container = characterContainer.Get())
        SceneObjectUtils::DestroyAllChildren(*container);
}
