#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class IImpressionData;

// The placeholder network's full-screen ad: "Finish" ends the view watched,
// "Skip" (only on interstitials) ends it unwatched. Either raises
// FinishedEvent(completed, none) and destroys the view.
class FakeAdView : public engine::Cloneable<FakeAdView> {
  public:
    static constexpr const char* TEMPLATE_NAME = "Templates/Ads/FakeAdView";

    FakeAdView() { receivesFrameCalls_ = false; }

    engine::Event<bool, std::shared_ptr<IImpressionData>> FinishedEvent;
    engine::GameObject* skipButton = nullptr;

    void Finish(bool completed);
    // Bound to the two buttons.
    void OnFinishClicked() { Finish(true); }
    void OnSkipClicked() { Finish(false); }

    void RemapReferences(const engine::CloneMap& map) override { skipButton = map.Map(skipButton); }
};

// Builds the view's template (registered under its template name).
void RegisterFakeAdViewTemplate();
