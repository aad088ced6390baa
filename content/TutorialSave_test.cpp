// The player's tutorial state in the save file of the real game: a completion is written as a
// tutorial state record, and a save whose tutorial state record is of another class is a damaged
// save: it is kept aside and a new profile starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/testing/GameRunFixture.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneManager.h"
#include "shell/main/AppLauncher.h"
#include "state/commands/IValidationService.h"
#include "state/items/ItemIdConstants.h"
#include "tutorial/manager/CompleteTutorialCommand.h"
#include "tutorial/manager/TemplateTutorialDescription.h"
#include "tutorial/manager/TutorialManager.h"
#include "tutorial/manager/TutorialStateItem.h"

namespace {

// Plays the real game twice within one test: the first run writes a save, the file is altered
// while no runtime exists, and the second run has to load it.
class TutorialSaveTest : public GameRunFixture {
  protected:
    TutorialSaveTest() : GameRunFixture(OSTREL_BUNDLE_DIR, Tutorials::On) {}

    static bool OnMainMenu() {
        const engine::Scene* active = engine::SceneManager::GetActiveScene();
        // The scene's name alone does not show that a profile is loaded, so the local user is
        // required too.
        return active && active->name() == MainController::kMainMenuScene && Controller().localUser();
    }
    // Used for both runs. A failed assertion returns only from here, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void StartGame() {
        AppLauncher::OnApplicationLoaded();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
        ASSERT_TRUE(RunUntil(OnMainMenu, 300));
    }
    // Lets the saves that were asked for reach the file.
    void Settle() {
        for (int i = 0; i < 60; ++i) Frame();
    }
};

TEST_F(TutorialSaveTest, ACompletionIsSavedAndAStateRecordOfAnotherClassIsADamagedSave) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    TemplateTutorialDescription tutorial;
    // The same number is searched for as plain text in the save file below.
    tutorial.id = 79999;
    bool completed = false;
    Controller().validationService()->GetCommand<CompleteTutorialCommand>().Run(
        &tutorial, nullptr, [&](const TutorialDescription*) { completed = true; }, nullptr);
    // No frame is stepped after Run, so the callback must have come before it returned.
    ASSERT_TRUE(completed);
    EXPECT_TRUE(Controller().localUser()->FindItem<TutorialStateItem>()->IsCompleted(79999));
    Settle();

    const auto file = engine::DataFolder::File("json_save");
    std::string text = engine::Files::ReadAllText(file).bytes;
    const std::string record = "\"_t\":\"TutorialStateItemNode, GameLogic\"";
    // Guards the replace below: with the record not found, its position would be npos and replace
    // would throw.
    ASSERT_NE(text.find(record), std::string::npos) << text;
    ASSERT_NE(text.find("79999"), std::string::npos);
    // Only the class name changes, so the text stays well-formed JSON and the mismatch lies in the
    // record's type alone.
    text.replace(text.find(record), record.size(), "\"_t\":\"ItemNode, GameLogic\"");
    // The UI goes before the runtime it was built on, and both before the file is replaced, so no
    // frame of the first game can write over the altered save.
    ui.reset();
    runtime.reset();
    ASSERT_EQ(engine::Files::ReplaceAtomically(file, text).kind, engine::FileErrorKind::None);
    runtime = engine::Runtime::WithManualClock();
    ui = std::make_unique<engine::UiRuntime>(*runtime);
    // The content package is one shared instance that outlives the runtime, so it has to be
    // attached to the new one before the game starts.
    Halvorn::AssetManagement::Content::ContentPackage::Instance().AttachTo(*runtime);

    ASSERT_NO_FATAL_FAILURE(StartGame());
    const auto rejected = engine::DataFolder::Path() / "json_save_rejected";
    ASSERT_TRUE(engine::Files::Exists(rejected));
    EXPECT_EQ(engine::Files::ReadAllText(rejected).bytes, text) << "the damaged save is kept as it was";
    // The completion was stored only in the rejected save, so a profile that still knew it would
    // have been read from there.
    EXPECT_FALSE(Controller().serviceLocator()->GetService<TutorialManager>()->HasCompleted(&tutorial))
        << "a new profile";
    EXPECT_EQ(Held(ItemIdConstants::STAR_CURRENCY_ID).first, 1);
}

}  // namespace
