#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class GameVersionText;

// The first scene's screen: the loading bar follows the launcher's loading
// progress; a load that found no content, or a start-up that failed, shows
// its error with a Retry button.
class LoadingScreen : public engine::Cloneable<LoadingScreen> {
  public:
    engine::Image* bar = nullptr;
    engine::TextGraphic* status = nullptr;
    engine::Button* retry = nullptr;
    // Shown with a failed start only.
    engine::Button* contactSupport = nullptr;
    GameVersionText* version = nullptr;

    // The last value the bar showed.
    float shownProgress() const { return shownProgress_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnRetryClicked();
    void OnContactSupportClicked();
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void ShowVersionWhenKnown();
    void ShowError(const std::string& text);

    float shownProgress_ = 0;
    bool startFailed_ = false;
    std::uint64_t startFailedSubscription_ = 0;
};
