// The dialogue of the built-in bundle: the six speakers with their poses, every sequence the
// tutorials and the tasks name, and the welcome dialogue shown in the game's overlay.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "content/testing/BundleDatabase.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/assets/content/ContentCheck.h"
#include "foundation/assets/testing/TempBundle.h"
#include "foundation/assets/utils/AssetReferenceExtensions.h"
#include "foundation/i18n/data/LanguageDescription.h"
#include "foundation/i18n/ui/LocalizeTextBase.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "shell/testing/FakeAssets.h"
#include "state/meta_api/AreaDescriptions.h"
#include "state/testing/TestItemDescriptions.h"
#include "tutorial/dialogue/CharacterDialogueEntry.h"
#include "tutorial/dialogue/CharacterDialogueStepData.h"
#include "tutorial/dialogue/DialogueSequence.h"
#include "tutorial/dialogue/DialogueService.h"
#include "tutorial/dialogue/MenuDialogueViewFactory.h"
#include "tutorial/dialogue/OstrelDialogueView.h"
#include "tutorial/script/TutorialAnalyticsStepData.h"
#include "ui/views/MenuFactory.h"
#include "ui/views/testing/FakeLocalization.h"
#include "ui/views/testing/ViewFixture.h"
#include "ui/widgets/RevealText.h"

namespace {

using Halvorn::AssetManagement::AssetReference;

// Checks the bundle's dialogue data by loading descriptions and sequences from it, and plays one
// sequence through a real dialogue service. SetUp opens the bundle, holds its descriptions and
// loads the English texts, so a test starts with all three or does not run. The tests then load
// sequences by address through Load, whose references stay in the fixture for the whole test, and
// compare them with tables written out in the tests.
class DialogueContentTest : public ui_testing::ViewFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(bundle.ready());
        held = std::make_unique<ScopedHeldDescriptions>(bundle.database());
        english = Load<Halvorn::I18n::Data::LanguageDescription>("BalanceData/Localization/en");
        ASSERT_NE(english, nullptr);
    }
    void TearDown() override {
        // Given up before the base fixture's teardown; left to the destructor, the held
        // descriptions would outlast that teardown.
        held.reset();
        ViewFixture::TearDown();
    }

    // Loads through a reference kept in the fixture, not through a local one, so the reference is
    // still there while the test uses the returned pointer. Callers check the result for null.
    template <class T>
    const T* Load(const std::string& address) {
        references_.emplace_back(address);
        return AssetUtils::LoadReference<T>(&references_.back());
    }
    // Takes the bare asset name: "Dlg_Welcome" is loaded from "BalanceData/Dialogue/Dlg_Welcome".
    const DialogueSequence* Sequence(const std::string& asset) {
        return Load<DialogueSequence>("BalanceData/Dialogue/" + asset);
    }

    // Every sequence a file of the bundle names, and every one the bundle holds.
    static std::set<std::string> SequencesOfTheBundle() {
        // A set, so a sequence that several files name and that also has its own file counts once.
        std::set<std::string> named;
        // Group 1 leaves the folder out: "BalanceData/Dialogue/Dlg_TaskLamp" yields
        // "Dlg_TaskLamp". The name ends at the first character that is neither a letter nor a
        // digit, so a second underscore would cut it short.
        const std::regex reference("BalanceData/Dialogue/(Dlg_[A-Za-z0-9]+)");
        for (const auto& file : std::filesystem::recursive_directory_iterator(OSTREL_BUNDLE_DIR)) {
            if (file.path().extension() != ".json")
                continue;
            std::ostringstream text;
            text << std::ifstream(file.path()).rdbuf();
            // The regex iterators point into this string, so it has to be a named variable that
            // lives through the loop, not a temporary.
            const std::string content = text.str();
            for (std::sregex_iterator it(content.begin(), content.end(), reference), end; it != end; ++it)
                named.insert((*it)[1]);
            // Adds a sequence's own file name, so one that no other file refers to is checked as
            // well. The reverse case, a name without a file, comes in through the references above
            // and fails when it is loaded.
            if (file.path().parent_path().filename() == "Dialogue")
                named.insert(file.path().stem().string());
        }
        return named;
    }

    // Members are destroyed in reverse order of declaration, so the bundle, declared first, is
    // still there when the held descriptions and the references go.
    content_testing::BundleDatabase bundle{OSTREL_BUNDLE_DIR};
    std::unique_ptr<ScopedHeldDescriptions> held;
    const Halvorn::I18n::Data::LanguageDescription* english = nullptr;
    // Outlives the scene, whose labels listen to it until they go.
    ui_testing::FakeLocalization localization;

  private:
    // A deque, since emplace_back leaves the elements already in it where they are. Load hands out
    // the address of the last element, which a growing vector could move.
    std::deque<AssetReference> references_;
};

// Poses are compared by position as well as by name, so reordering a character's states in the
// data fails here just as a missing pose does.
TEST_F(DialogueContentTest, TheSixSpeakersHaveTheirPosesAndEachPoseIsAWholeOpaqueFigure) {
    const struct {
        int id;
        std::string name;
        std::vector<std::string> poses;
    } speakers[] = {{71001, "Odile", {"neutral", "happy", "worried", "pointing"}},
                    {71002, "Pim", {"neutral", "happy"}},
                    {71003, "Wren", {"neutral", "happy"}},
                    {71004, "Tobias", {"neutral", "happy"}},
                    {71005, "Mayor Bram", {"neutral", "proud"}},
                    {71006, "Lumen", {"neutral", "excited"}}};
    // One canvas serves all the poses, each of which is destroyed at the end of its pass before
    // the next is made.
    engine::GameObject* stage = MakeCanvas()->gameObject();
    for (const auto& speaker : speakers) {
        SCOPED_TRACE(speaker.name);
        const auto* character = bundle.database().FindDescription<DialogueCharacter>(speaker.id);
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->npcName, speaker.name);
        // Has to stop the test on a mismatch, because the loop below indexes the character's
        // states by the expected list's length.
        ASSERT_EQ(character->states.size(), speaker.poses.size());
        for (std::size_t i = 0; i < speaker.poses.size(); ++i) {
            SCOPED_TRACE(speaker.poses[i]);
            EXPECT_EQ(character->states[i].id, speaker.poses[i]);
            engine::GameObject* pose = ServiceLocatorExtensions::Instantiate(
                locator, character->states[i].poseReference, stage->transform());
            ASSERT_NE(pose, nullptr);
            Frame();
            // The card fills the place and hides whatever pose lies below it.
            auto* rect = dynamic_cast<engine::RectTransform*>(pose->transform());
            // Anchors at (0, 0) and (1, 1) tie the pose to opposite corners of its parent, so its
            // size follows the parent's.
            EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
            EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));
            const auto* edge = pose->GetComponent<engine::Image>();
            const auto* card = pose->transform()->Find("Card")->gameObject()->GetComponent<engine::Image>();
            ASSERT_TRUE(edge && card);
            // Full alpha on both edge and card matters because an earlier pose stays in the
            // container when the next is shown: a translucent card would let the old figure
            // through.
            EXPECT_EQ(edge->color.a, 1.0f);
            EXPECT_EQ(card->color.a, 1.0f);
            const auto* figure =
                pose->transform()->Find("Card/Figure")->gameObject()->GetComponent<engine::Image>();
            ASSERT_NE(figure, nullptr);
            EXPECT_NE(figure->sprite(), nullptr) << "the figure's picture is in the bundle";
            engine::DestroyImmediate(pose);
        }
    }
}

TEST_F(DialogueContentTest, EverySequenceTheBundleNamesHasStepsWithKnownTextsAndASpeakerInAPose) {
    const std::set<std::string> sequences = SequencesOfTheBundle();
    // Pins the number of sequences, so adding or removing one means changing it here. A wrong
    // count does not stop the test, and the loop still tells which sequence is at fault.
    EXPECT_EQ(sequences.size(), 23u);
    for (const std::string& asset : sequences) {
        SCOPED_TRACE(asset);
        const DialogueSequence* sequence = Sequence(asset);
        ASSERT_NE(sequence, nullptr);
        EXPECT_FALSE(sequence->overrideViewReference.RuntimeKeyIsValid())
            << "every sequence shows in the overlay";
        ASSERT_GT(sequence->length(), 0);
        for (const DialogueStep& step : sequence->dialogueSteps) {
            SCOPED_TRACE(step.text);
            // A step's text is a localization key such as "Dlg_Welcome_01", not the words shown,
            // so it is looked up in the English texts.
            EXPECT_TRUE(english->HasIdentifier(step.text));
            const auto* cast = step.GetData<CharacterDialogueStepData>();
            ASSERT_NE(cast, nullptr);
            // With exactly one character, 0 is the one valid active index, and reading
            // characters[0] below is in range.
            ASSERT_EQ(cast->characters.size(), 1u);
            EXPECT_EQ(cast->activeCharacterIndex, 0);
            const DialogueCharacter* speaker = cast->characters[0].character.get();
            ASSERT_NE(speaker, nullptr);
            // Ties the step's pose name to the states of its own speaker: "worried" is a state of
            // Odile but not of Pim.
            EXPECT_NE(speaker->GetState(cast->characters[0].stateId), nullptr) << cast->characters[0].stateId;
        }
    }
}

TEST_F(DialogueContentTest, SixTasksPlayTheirDialogueAndTheTasksDoneInsideTutorialsNone) {
    const struct {
        int task;
        std::string sequence;
    } cases[] = {{62111, ""},
                 {62112, ""},
                 {62113, "Dlg_TaskLamp"},
                 {62116, "Dlg_TaskSign"},
                 {62121, "Dlg_TaskDoors"},
                 {62123, "Dlg_FestivalIntro"},
                 {62127, "Dlg_TaskRamp"},
                 {62138, "Dlg_TaskLookout"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task);
        const auto* task = bundle.database().FindDescription<MetaTaskDescription>(c.task);
        ASSERT_NE(task, nullptr);
        // An empty name stands for a task without dialogue, whose key must be empty: 62111 expects
        // "", while 62113 expects "BalanceData/Dialogue/Dlg_TaskLamp".
        EXPECT_EQ(task->completeDialogue.runtimeKey,
                  c.sequence.empty() ? "" : "BalanceData/Dialogue/" + c.sequence);
        if (!c.sequence.empty()) {
            // A well-formed key is not enough; it must also load as a sequence.
            EXPECT_NE(Load<DialogueSequence>(task->completeDialogue.runtimeKey), nullptr);
        }
    }
}

TEST_F(DialogueContentTest, TheWelcomeDialogueShowsOdileInTheOverlayHerPosesOneOverTheOther) {
    engine::Screen::SetSize(720, 1280);
    MakeEventSystem();
    // Copies the bundle's own English lines into the fake localization, so the label is later
    // compared with the wording of the content. This comes before the sequence starts and its
    // labels are filled.
    for (const char* key : {"Dlg_Welcome_01", "Dlg_Welcome_02"})
        localization.texts[key] = *english->TryGetValue(key);
    locator.Register(&localization);
    ShellTesting::FakeAssetManager assets;
    MenuFactory menuFactory(locator, assets);
    DialogueService service(std::make_shared<MenuDialogueViewFactory>(menuFactory));

    const DialogueSequence* welcome = Sequence("Dlg_Welcome");
    ASSERT_NE(welcome, nullptr);
    // Step data is picked by its type, so this analytics data sits on the same step as the
    // character data.
    const auto* analytics = welcome->GetDialogueAtIndex(0).GetData<TutorialAnalyticsStepData>();
    ASSERT_NE(analytics, nullptr) << "the first line starts the tutorial's first analytics step";
    EXPECT_EQ(analytics->analyticsStartEventName, TutorialAnalyticsStepName::onboarding_meta_01_001);
    service.StartSequence(welcome);
    auto* overlay = dynamic_cast<OstrelDialogueView*>(service.dialogueView());
    ASSERT_NE(overlay, nullptr);
    CharacterDialogueEntry* place = overlay->characterEntries[0].Get();
    // Reads the container's children afresh on each call, in child order, where a later child is
    // drawn over an earlier one.
    const auto poses = [place] {
        std::vector<std::string> names;
        engine::Transform* container = place->characterContainer.Get();
        for (int i = 0; i < container->childCount(); ++i)
            names.push_back(container->GetChild(i)->gameObject()->name());
        return names;
    };
    EXPECT_EQ(place->characterNameLabel->value(), "Odile");
    EXPECT_TRUE(place->characterNameContainer->activeSelf());
    ASSERT_EQ(poses().size(), 1u);
    // rfind with position 0 tries just the start of the string, which makes this a prefix test;
    // whatever follows the prefab's name in the instance's name does not matter.
    EXPECT_EQ(poses()[0].rfind("Odile_happy", 0), 0u) << poses()[0];
    // The line appears bit by bit, so the reveal is ended before the label is compared with the
    // whole text.
    overlay->revealText->StopReveal(true);
    EXPECT_EQ(overlay->revealText->textComponent()->text(), localization.texts["Dlg_Welcome_01"]);

    overlay->ForceNext();
    Frame();
    ASSERT_EQ(poses().size(), 2u) << "the worried pose is drawn over the happy one";
    EXPECT_EQ(poses()[1].rfind("Odile_worried", 0), 0u) << poses()[1];
    // Stops the sequence while the factory and the asset manager, both locals of this test, still
    // exist; they go before the fixture's TearDown runs.
    service.StopSequence();
}

TEST(DialogueContentCheck, ASequenceWithoutStepsIsReported) {
    // The JSON below names its class in "_t", so the classes are registered before the check reads
    // it.
    RegisterGameClasses();
    Halvorn::AssetManagement::testing::TempBundle bundle;
    bundle.AddAsset("BalanceData/Dialogue/Dlg_Empty", R"({"_t": "DialogueSequence", "dialogueSteps": []})");
    // The counterpart with one step: it must not appear in the report, which shows that the rule
    // looks at the number of steps.
    bundle.AddAsset("BalanceData/Dialogue/Dlg_One",
                    R"({"_t": "DialogueSequence", "dialogueSteps": [{"text": "Dlg_Welcome_01"}]})");
    bundle.WriteCatalog();
    std::vector<std::string> reported;
    // Keeps just the problems whose address mentions "Dialogue", so anything else the check may
    // say about so small a bundle has no effect.
    for (const auto& problem : Halvorn::AssetManagement::Content::ContentCheck::Run(bundle.root()))
        if (problem.address.find("Dialogue") != std::string::npos)
            reported.push_back(problem.address + ": " + problem.message);
    // The check reports the asset's full path with its extension, not the short address it was
    // added under.
    EXPECT_EQ(reported,
              std::vector<std::string>{"Assets/AssetBundles/BalanceData/Dialogue/Dlg_Empty.asset: the "
                                       "dialogue sequence has no steps"});
}

}  // namespace
