// Scripted tutorials from the content bundle: the script template is instantiated with its
// services and runs; a template that is not there, or whose root has no script manager, undoes
// the start.
#include "tutorial/manager/TemplateTutorialDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/assets/testing/TempBundle.h"
#include "tutorial/manager/testing/TutorialWorld.h"
#include "tutorial/script/TutorialScriptManager.h"

namespace {

using Halvorn::AssetManagement::Content::ContentPackage;
using Halvorn::AssetManagement::testing::TempBundle;

// A root group whose one step finishes as soon as it starts.
constexpr const char* kQuickScript = R"({"name": "Tut_Quick",
  "components": [{"_t": "TutorialScriptManager, GameLogic", "scriptStep": "Root"}],
  "children": [{"name": "Root", "components": [{"_t": "GroupScriptStep, GameLogic"}],
    "children": [{"name": "Only", "components": [{"_t": "ScriptStep, GameLogic", "autoComplete": true}]}]}]})";

// Each test gets its own world and bundle, while the content package and the console switch are
// shared by the process.
class TemplateTutorialTest : public ::testing::Test {
  protected:
    // The failure cases log errors on purpose, so the console is muted here and switched back on
    // for the tests that follow.
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // Adds a tutorial with default settings apart from its id and address: no rewards set, not
    // manually triggered and not repeatable.
    TemplateTutorialDescription& AddScripted(int id, const std::string& address) {
        auto tutorial = std::make_shared<TemplateTutorialDescription>();
        tutorial->id = id;
        tutorial->templateReference = Halvorn::AssetManagement::AssetReference(address);
        return world.descriptions.Add(tutorial);
    }

    TutorialWorld world;
    TempBundle bundle;
};

TEST_F(TemplateTutorialTest, TheScriptTemplateIsMadeAndRunsToTheTutorialsCompletion) {
    // The order matters: the template file goes in before the catalog is written, and the package
    // is initialized from the finished catalog before the tutorial starts.
    bundle.AddTemplateFile("Tutorials/Tut_Quick", kQuickScript);
    bundle.WriteCatalog();
    ASSERT_TRUE(ContentPackage::Instance().Initialize(bundle.root()));
    AddScripted(70001, "Tutorials/Tut_Quick");
    world.LoadUser();
    ASSERT_TRUE(world.manager->TryTriggerTutorial(world.live()));
    world.Frame();  // the queue starts the run, the script starts in its first frame
    world.Frame();
    // Exactly one entry shows that the completion was recorded once, although two frames ran.
    EXPECT_EQ(world.Completed(), std::vector<int>({70001}));
    EXPECT_EQ(world.queue.currentGameAction(), nullptr);
    // preventBatching is false by default, so the start opened a batch, and completing the
    // tutorial has to close it.
    EXPECT_FALSE(world.validation->isBatching);
}

TEST_F(TemplateTutorialTest, ATemplateThatIsNotThereUndoesTheStart) {
    struct {
        const char* name;
        const char* address;
        // Null means that no template file is added, so the catalog lacks the address.
        const char* file;
    } cases[] = {
        {"no such template", "Tutorials/Tut_Gone", nullptr},
        {"a root without a script manager", "Tutorials/Tut_Bare", R"({"name": "Bare"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bundle for each case keeps the first case's content out of the second.
        TempBundle content;
        if (c.file)
            content.AddTemplateFile(c.address, c.file);
        content.WriteCatalog();
        ASSERT_TRUE(ContentPackage::Instance().Initialize(content.root()));
        // The pointer difference is the case's index, 0 or 1, which gives the ids 70001 and 70002.
        // They must differ because both cases add to the same world.
        TemplateTutorialDescription& tutorial = AddScripted(70001 + static_cast<int>(&c - cases), c.address);
        world.LoadUser();
        // Triggering succeeds even though the script cannot be made: the run is only queued here,
        // and the failure comes in the next frame.
        ASSERT_TRUE(world.manager->TryTriggerTutorial(&tutorial, world.context.get()));
        world.Frame();
        EXPECT_FALSE(world.validation->isBatching) << "the batch it opened is ended";
        EXPECT_EQ(world.queue.currentGameAction(), nullptr) << "its queued run ended";
        // The world is shared by the cases, so in the second pass this also covers the first
        // tutorial.
        EXPECT_TRUE(world.Completed().empty()) << "not recorded";
        EXPECT_EQ(world.manager->currentTutorialScript(), nullptr);
    }
}

}  // namespace
