/*
 * Shows one line of dialogue without the game's own start: the sample has a locator of its own,
 * holding a small localization over the bundle's English table, and makes the overlay through it.
 * Build checks the text and the speaker before it makes any object, so a failure leaves nothing in
 * the scene. The step is kept in the sample and given to the overlay from a callback once the
 * overlay's object starts, so the sample must live at least until then.
 */
#include "content/samples/DialogueSample.h"

#include <functional>

#include "content/ContentRegistration.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "foundation/assets/utils/AssetReferenceExtensions.h"
#include "foundation/i18n/ILocalization.h"
#include "foundation/i18n/data/LanguageDescription.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "tutorial/dialogue/CharacterDialogueStepData.h"
#include "tutorial/dialogue/DialogueCharacter.h"
#include "tutorial/dialogue/MenuDialogueViewFactory.h"
#include "tutorial/dialogue/OstrelDialogueView.h"
#include "ui/templates/ViewStyle.h"
#include "ui/widgets/RevealText.h"

namespace {

// Runs the sample's first showing once the scene is up (a scene being built is not active yet,
// and a reveal runs only on an active object).
class StartWhenActive : public engine::Component {
  public:
    // Set after the component has been added, so it has to be in place before Start runs; an empty
    // function does nothing.
    std::function<void()> start;
    void Start() override {
        if (start)
            start();
    }
};

}  // namespace

// The English table of the bundle, as the sample's texts.
class DialogueSample::BundleTexts : public Halvorn::I18n::ILocalization {
  public:
    bool Load() {
        // The table is a plain pointer obtained through reference_, so the reference is kept
        // beside it for as long as the texts live.
        table_ = AssetUtils::LoadReference<Halvorn::I18n::Data::LanguageDescription>(&reference_);
        return table_ != nullptr;
    }
    // Also false before Load, or after a Load that failed.
    bool Has(const std::string& identifier) const { return table_ && table_->HasIdentifier(identifier); }

    // The interface asks for an event; nothing in this class raises it, as the language stays the
    // same.
    engine::Event<>& LanguageLoadedEvent() override { return loaded_; }
    std::string languageCode() const override { return "en"; }
    std::string defaultLanguageCode() const override { return "en"; }
    bool debug() const override { return false; }
    void debug(bool) override {}
    const std::string* GetLanguageName(const std::string&) const override { return nullptr; }
    // An unknown identifier comes back as itself, so a missing text shows as its key and not as a
    // blank.
    std::string Get(const std::string& identifier) override {
        const std::string* text = table_ ? table_->TryGetValue(identifier) : nullptr;
        return text ? *text : identifier;
    }
    void SetReplacementToken(const std::string&, const std::string&) override {}
    // The setter above drops its tokens, so any token in a text stays as it is written in the
    // table.
    std::string GetWithReplacementTokens(const std::string& identifier) override { return Get(identifier); }

  private:
    Halvorn::AssetManagement::AssetReference reference_{"BalanceData/Localization/en"};
    const Halvorn::I18n::Data::LanguageDescription* table_ = nullptr;
    engine::Event<> loaded_;
};

// The locator gets a plain pointer. texts_ is declared before locator_, so it is made first and
// destroyed last.
DialogueSample::DialogueSample() : texts_(std::make_unique<BundleTexts>()) {
    locator_.Register(texts_.get());
}

// Defined here because deleting texts_ needs the whole of BundleTexts, which the header just
// declares.
DialogueSample::~DialogueSample() = default;

void DialogueSample::BuildBackdrop() {
    // The land and the water of the area, and three of its sites still under fog.
    std::unique_ptr<engine::GameObject> tree = ViewStyle::ViewRoot("Home", 0);
    engine::UiNode screen(tree.get());
    screen.Stretch();
    screen.Panel("Land", engine::Color::FromBytes(0xC9, 0xD7, 0xE2)).Stretch();
    // Added after the land and so drawn over it, across the bottom 22 percent of the screen.
    screen.Panel("Water", engine::Color::FromBytes(0x4F, 0x86, 0xA0)).Anchors({0, 0}, {1, 0.22f});
    const struct {
        const char* site;
        float x, y;
    } sites[] = {{"Site_LandingStage", 0.28f, 0.84f},
                 {"Site_FerryBell", 0.72f, 0.84f},
                 {"Site_FirstLampPost", 0.28f, 0.51f},
                 {"Site_WaitingBench", 0.72f, 0.51f}};
    for (const auto& place : sites) {
        // The address needs a name so that c_str() stays valid during the call, as in
        // "Sprites/Sites/Area_FerryLanding/Site_FerryBell_Before".
        const std::string address = std::string("Sprites/Sites/Area_FerryLanding/") + place.site + "_Before";
        screen.Picture(place.site, ViewStyle::FrameSprite({address.c_str(), {}}))
            .AnchorAt({place.x, place.y})
            .Size(150, 150);
    }
    engine::GameObject::Adopt(std::move(tree));
}

bool DialogueSample::Build(const Line& line) {
    RegisterGameClasses();
    // Load comes first so that Has looks in a loaded table; a failed load is reported as a missing
    // text too.
    if (!texts_->Load() || !texts_->Has(line.text)) {
        engine::Log::Error("The bundle has no text '" + line.text + "'.", "DialogueSample");
        return false;
    }
    // A member, not a local, since the speaker found through it is still used by the step after
    // Build returns.
    speakerReference_ =
        Halvorn::AssetManagement::AssetReference("BalanceData/Dialogue/Characters/" + line.speaker);
    const auto* speaker = AssetUtils::LoadReference<DialogueCharacter>(&speakerReference_);
    if (!speaker) {
        engine::Log::Error("The bundle has no speaker '" + line.speaker + "'.", "DialogueSample");
        return false;
    }
    BuildBackdrop();
    overlay = ServiceLocatorExtensions::InstantiatePrefab<OstrelDialogueView>(
        locator_, MenuDialogueViewFactory::TEMPLATE_PATH);
    auto cast = std::make_shared<CharacterDialogueStepData>();
    CharacterDialogueStepData::Entry entry;
    entry.character = DescriptionRef<DialogueCharacter>(speaker);
    // The pose is passed on unchecked; Build answers for the text and the speaker alone.
    entry.stateId = line.pose;
    cast->characters.push_back(entry);
    step_.stepData = {cast};
    // This is the identifier that was checked above, not the words; the overlay's localization
    // turns it into text.
    step_.text = line.text;
    overlay->gameObject()->AddComponent<StartWhenActive>()->start = [this] {
        // The step goes first because it begins the reveal that StopReveal then ends.
        overlay->SetDialogueStep(step_);
        // The line as the player reads it once the first tap has shown it whole.
        overlay->revealText->StopReveal(true);
    };
    return true;
}
