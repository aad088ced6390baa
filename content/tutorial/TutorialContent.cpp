#include "content/tutorial/TutorialContent.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/ContentCheck.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"

void RegisterTutorialContent() {
    static const bool registered = [] {
        // The "Tap to pick it" label of a highlight is a text looked up in the player's language.
        engine::Reflect<LocalizeText>("LocalizeText, GameLogic")
            .Base<engine::Component>()
            .Field("localizationIdentifier", &LocalizeText::localizationIdentifier);
        return true;
    }();
    (void)registered;
}
