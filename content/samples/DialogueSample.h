#pragma once

#include <memory>
#include <string>

#include "foundation/assets/content/AssetReference.h"
#include "foundation/locator/ServiceLocator.h"
#include "tutorial/dialogue/DialogueStep.h"

class OstrelDialogueView;

// A sample screen of the dialogue overlay, for looking at it in a window: a line of the
// bundle's dialogue, its speaker in a pose and its text shown whole, over the Ferry Landing
// as the home screen draws it. Needs the built-in content loaded (ContentPackage) and a scene
// to build in.
class DialogueSample {
  public:
    struct Line {
        std::string text = "Dlg_Welcome_01";
        std::string speaker = "CharOdile";
        std::string pose = "happy";
    };

    DialogueSample();
    ~DialogueSample();
    DialogueSample(const DialogueSample&) = delete;
    DialogueSample& operator=(const DialogueSample&) = delete;

    // Builds the screen in the active scene; false, with the reason logged, when the line's
    // speaker or text is not in the bundle.
    bool Build(const Line& line);

    OstrelDialogueView* overlay = nullptr;

  private:
    void BuildBackdrop();

    class BundleTexts;
    std::unique_ptr<BundleTexts> texts_;
    Halvorn::ServiceLocator locator_;
    Halvorn::AssetManagement::AssetReference speakerReference_;
    DialogueStep step_;
};
