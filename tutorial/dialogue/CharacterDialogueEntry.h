#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Halvorn::I18n::UI {
class LocalizeTextBase;
}
class DialogueCharacter;

// One character's place in a dialogue view: the poses the character takes under a container,
// and a name plate shown while the character speaks. The container keeps the character's
// earlier poses, so a new pose of the same character is drawn over them (poses are whole,
// opaque figures); another character empties it first.
class CharacterDialogueEntry : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    CharacterDialogueEntry() { receivesFrameCalls_ = false; }

    engine::Ref<engine::Transform> characterContainer;
    engine::Ref<engine::GameObject> characterNameContainer;
    engine::Ref<Halvorn::I18n::UI::LocalizeTextBase> characterNameLabel;
    // The id of the character shown; -1 while none has been.
    int characterId = -1;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override {
        serviceLocator_ = &serviceLocator;
    }

    // Shows the character, speaking when `isActive`, and adds the pose of `stateId` when that
    // names one of its states.
    void SetCharacter(const DialogueCharacter& character, const std::string& stateId, bool isActive);
    // Hides the name plate, clears the name and removes every pose.
    void Clear();

  private:
    Halvorn::IServiceLocator* serviceLocator_ = nullptr;
};
