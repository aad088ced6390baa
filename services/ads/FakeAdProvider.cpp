/*
 * Implements the placeholder network by instantiating a view template and passing on its result.
 * Both show calls go through Show and differ only in whether the skip button is kept.
 */
#include "services/ads/FakeAdProvider.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "services/ads/FakeAdView.h"

bool AdProviderDescription::Supports(engine::RuntimePlatform platform) const {
    return std::find(platforms.begin(), platforms.end(), platform) != platforms.end();
}

std::shared_ptr<IAdProvider> FakeAdProviderDescription::CreateAdProvider() const {
    return std::make_shared<FakeAdProvider>(this);
}

FakeAdProvider::FakeAdProvider(const FakeAdProviderDescription* description) : AdProvider(description) {
    // The initialised event fires inside the constructor, before a caller can subscribe, so
    // callers have to check initialized() instead.
    OnInitialized();
}

void FakeAdProvider::TryShowRewardedAd(ShowCallback callback) {
    Show(false, std::move(callback));
}

void FakeAdProvider::TryShowInterstitialAd(ShowCallback callback) {
    Show(true, std::move(callback));
}

void FakeAdProvider::Show(bool skippable, ShowCallback callback) {
    const FakeAdProviderDescription* description = typedDescription();
    // An empty template key falls back to the name registered by RegisterFakeAdViewTemplate.
    const std::string name = description && !description->viewTemplate.runtimeKey.empty()
                                 ? description->viewTemplate.runtimeKey
                                 : std::string(FakeAdView::TEMPLATE_NAME);
    engine::GameObject* object = engine::PrefabRegistry::Instantiate(name);
    FakeAdView* view = object ? object->GetComponent<FakeAdView>() : nullptr;
    // The caller still gets an answer on failure, (false, null), and an object lacking the view
    // component is destroyed rather than left on screen.
    if (!view) {
        engine::Log::Error("The fake ad view \"" + name + "\" cannot be made.", "FakeAdProvider");
        if (object)
            engine::Destroy(object);
        if (callback)
            callback(false, nullptr);
        return;
    }
    if (!skippable && view->skipButton) {
        // The pointer is cleared along with the button, so nothing reaches a destroyed object
        // through the view.
        engine::DestroyImmediate(view->skipButton);
        view->skipButton = nullptr;
    }
    view->FinishedEvent.Add([callback](bool completed, std::shared_ptr<IImpressionData> impression) {
        if (callback)
            callback(completed, std::move(impression));
    });
    view_ = view;
}
