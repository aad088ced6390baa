// What the bundle's tutorial scripts draw with: their own canvas over the screens and labels in
// the player's language.
#include <gtest/gtest.h>

#include "content/ContentRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "foundation/templates/TemplateFile.h"

namespace {

TEST(TutorialContent, AScriptRootIsACanvasOverTheScreensAndItsLabelsAreLocalized) {
    RegisterGameClasses();
    std::string error;
    const auto file = Halvorn::Templates::TemplateFile::Read(R"({"name": "Script", "components": [
        {"_t": "Canvas, Engine", "sortingOrder": 50},
        {"_t": "CanvasScaler, Engine", "screenMatchMode": "Expand"},
        {"_t": "GraphicRaycaster, Engine"}],
      "children": [{"name": "Label", "components": [{"_t": "Text, Engine", "text": "Tut_TapAgain"},
        {"_t": "LocalizeText, GameLogic", "localizationIdentifier": "Tut_TapAgain"}]}]})",
                                                             "Script.json", error);
    ASSERT_NE(file, nullptr) << error;
    const auto tree = file->Build(error);
    ASSERT_NE(tree, nullptr) << error;
    ASSERT_NE(tree->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(tree->GetComponent<engine::Canvas>()->sortingOrder(), 50);
    EXPECT_EQ(tree->GetComponent<engine::CanvasScaler>()->screenMatchMode,
              engine::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_NE(tree->GetComponent<engine::GraphicRaycaster>(), nullptr);
    const auto* label = tree->GetChild(0)->GetComponent<LocalizeText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->localizationIdentifier, "Tut_TapAgain");
}

}  // namespace
