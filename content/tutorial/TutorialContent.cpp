#include "content/tutorial/TutorialContent.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/ContentCheck.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "tutorial/manager/TemplateTutorialDescription.h"

namespace {

// A scripted tutorial names the template of its script.
std::vector<std::pair<std::string, std::string>> ScriptTemplateOf(
    const Halvorn::Descriptions::Description& description) {
    std::vector<std::pair<std::string, std::string>> named;
    if (const auto* scripted = dynamic_cast<const TemplateTutorialDescription*>(&description))
        named.emplace_back("templateReference", scripted->templateReference.runtimeKey);
    return named;
}

}  // namespace

void RegisterTutorialContent() {
    static const bool registered = [] {
        Halvorn::AssetManagement::Content::ContentCheck::AddTemplateReferences(&ScriptTemplateOf);
        // The "Tap to pick it" label of a highlight is a text looked up in the player's language.
        engine::Reflect<LocalizeText>("LocalizeText, GameLogic")
            .Base<engine::Component>()
            .Field("localizationIdentifier", &LocalizeText::localizationIdentifier);
        return true;
    }();
    (void)registered;
}
