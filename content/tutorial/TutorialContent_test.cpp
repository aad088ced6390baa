// What the bundle's tutorial scripts draw with: their own canvas over the screens and labels in
// the player's language.
#include <gtest/gtest.h>

#include "content/ContentRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/assets/content/ContentCheck.h"
#include "foundation/assets/testing/TempBundle.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "foundation/templates/TemplateFile.h"

namespace {

// Runs two parts of tutorial content on small made-up data: a template read from JSON and built
// into a tree, and the content check on a temporary bundle. Both tests register the game's classes
// first, because the JSON names its classes by text in "_t". The first looks at the built
// components, the second at the exact problem reported.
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
    // A failed read or build stops the test here with its error text, before the null pointer is
    // used.
    ASSERT_NE(file, nullptr) << error;
    const auto tree = file->Build(error);
    ASSERT_NE(tree, nullptr) << error;
    ASSERT_NE(tree->GetComponent<engine::Canvas>(), nullptr);
    // The 50 and, below, the text "Expand" must arrive as a number and an enum value, which shows
    // that the fields were read and not just the components created.
    EXPECT_EQ(tree->GetComponent<engine::Canvas>()->sortingOrder(), 50);
    EXPECT_EQ(tree->GetComponent<engine::CanvasScaler>()->screenMatchMode,
              engine::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_NE(tree->GetComponent<engine::GraphicRaycaster>(), nullptr);
    // The label is the root's only child, hence index 0.
    const auto* label = tree->GetChild(0)->GetComponent<LocalizeText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->localizationIdentifier, "Tut_TapAgain");
}

}  // namespace

namespace {

// The two tutorials are built alike and differ in one point: only the first has a template file.
// The check must tell them apart by that alone.
TEST(TutorialContent, TheContentCheckReportsAScriptedTutorialWhoseTemplateIsMissing) {
    RegisterGameClasses();
    Halvorn::AssetManagement::testing::TempBundle bundle;
    // The linker ties ids 70001 and 70002 to the paths of the two descriptions added next, so
    // paths and ids must agree with those assets.
    bundle.AddAsset("BalanceData/DescriptionLinker", R"({"_t": "Halvorn.Descriptions.AssetDescriptionLinker",
        "links": [{"Id": 70001, "Path": "BalanceData/Tutorials/Tut_Here", "typeName": "TemplateTutorialDescription"},
                  {"Id": 70002, "Path": "BalanceData/Tutorials/Tut_Gone", "typeName": "TemplateTutorialDescription"}]})");
    bundle.AddAsset(
        "BalanceData/Tutorials/Tut_Here",
        R"({"_t": "TemplateTutorialDescription", "id": 70001, "templateReference": "Tutorials/Tut_Here"})");
    bundle.AddAsset(
        "BalanceData/Tutorials/Tut_Gone",
        R"({"_t": "TemplateTutorialDescription", "id": 70002, "templateReference": "Tutorials/Tut_Gone"})");
    // No such file is added for Tut_Gone, which leaves its templateReference without a target.
    bundle.AddTemplateFile("Tutorials/Tut_Here", R"({"name": "Tut_Here"})");
    // Comes after the last addition and before the check, which is handed only the bundle's root
    // folder.
    bundle.WriteCatalog();

    std::vector<std::string> problems;
    for (const auto& problem : Halvorn::AssetManagement::Content::ContentCheck::Run(bundle.root()))
        if (problem.address.rfind("BalanceData/Tutorials/", 0) == 0)
            problems.push_back(problem.address + ": " + problem.message);
    // Comparing the whole list demands exactly one problem: a false report on Tut_Here would fail
    // the test just as a missing one on Tut_Gone would.
    EXPECT_EQ(problems,
              std::vector<std::string>{"BalanceData/Tutorials/Tut_Gone: names the template "
                                       "'Tutorials/Tut_Gone' (templateReference), which the catalog "
                                       "does not have"});
}

}  // namespace
