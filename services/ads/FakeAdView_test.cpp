// The placeholder network's view, made by its provider: the rewarded form
// has no skip button, a tap on Finish through the event system ends the
// view watched, and a picture of the interstitial form in the house style.
#include "services/ads/FakeAdView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/render/Picture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiRuntime.h"
#include "services/ads/AdRegistration.h"
#include "services/ads/FakeAdProvider.h"
#include "ui/views/testing/HouseStyledOffscreen.h"

namespace {

// Runs the provider on a manually stepped runtime, so that a tap and its effects happen in known
// frames. The members are built before SetUp, so the runtime already exists when SetUp creates the
// event system.
class FakeAdViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterAdDataAssets();
        engine::Input::Reset();
        // The provider already exists but sees this key, because it keeps a pointer to the
        // description and reads the template name when an ad is shown.
        description.viewTemplate.runtimeKey = FakeAdView::TEMPLATE_NAME;
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        // The UI runtime was built on the runtime, so it goes first.
        ui.reset();
        runtime.reset();
        engine::Input::Reset();
        // The interstitial test works at 720 by 1280; restoring the default size keeps that from
        // affecting later tests.
        engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
    }
    void Frame(int count = 1) { runtime->StepFrames(count, 1.0 / 60); }
    // A touch on the centre of a button, pressed and released over two frames.
    void Tap(engine::GameObject* button) {
        // Corners 0 and 2 are diagonal opposites, so half their sum is the centre of the button.
        const auto corners =
            dynamic_cast<const engine::RectTransform*>(button->transform())->GetWorldCorners();
        const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(
            button->GetComponentInParent<engine::Canvas>()->eventCamera(), (corners[0] + corners[2]) * 0.5f);
        engine::Input::SetTouchSupported(true);
        engine::Input::TouchBegan(1, at);
        // Each touch phase gets a frame of its own, so the event system sees the press before the
        // release.
        Frame();
        engine::Input::TouchEnded(1, at);
        Frame();
    }

    // Declaration order matters: the UI runtime takes the runtime, and the provider takes the
    // address of the description.
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    std::unique_ptr<engine::UiRuntime> ui = std::make_unique<engine::UiRuntime>(*runtime);
    FakeAdProviderDescription description;
    FakeAdProvider provider{&description};
};

TEST_F(FakeAdViewTest, TheRewardedFormHasNoSkipButtonAndATapOnFinishEndsItWatched) {
    EXPECT_TRUE(provider.initialized()) << "ready as soon as it is made";
    std::vector<std::pair<bool, bool>> results;
    provider.TryShowRewardedAd([&](bool completed, std::shared_ptr<IImpressionData> data) {
        results.push_back({completed, data != nullptr});
    });
    FakeAdView* view = provider.currentView();
    ASSERT_NE(view, nullptr);
    // The view is destroyed by the tap, so a Ref is kept, which reads as null once its object is
    // gone. A raw pointer could not show that.
    const engine::Ref<engine::GameObject> shown(view->gameObject());
    EXPECT_EQ(view->skipButton, nullptr);
    EXPECT_EQ(view->gameObject()->Find("Panel/Content/Skip"), nullptr);
    // A frame passes before the tap so that the new view can be laid out; the tap position comes
    // from the button's corners.
    Frame();
    Tap(view->gameObject()->Find("Panel/Content/Finish"));
    EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{true, false}})) << "(true, none)";
    EXPECT_EQ(shown.Get(), nullptr) << "the view is gone";
}

TEST_F(FakeAdViewTest, TheInterstitialFormCanBeSkippedAndLooksTheHouseStyle) {
    std::string error;
    // Without a renderer the test is skipped with the reason, not failed.
    auto renderer = ui_testing::OpenHouseStyledOffscreen(*ui, 720, 1280, error);
    if (!renderer)
        GTEST_SKIP() << error;
    std::vector<bool> results;
    provider.TryShowInterstitialAd(
        [&](bool completed, std::shared_ptr<IImpressionData>) { results.push_back(completed); });
    FakeAdView* view = provider.currentView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->skipButton, nullptr);
    Frame(2);
    const auto folder = std::filesystem::path(OSTREL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const auto shot = folder / "FakeAdView.png";
    ASSERT_TRUE(renderer->SavePng(shot.string(), error)) << error;
    const auto bytes = engine::Files::ReadAll(shot);
    const auto picture = engine::DecodePng(bytes.bytes, error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->GetPixel(10, 10), HouseStyle::Palette::Backdrop) << "the backdrop fills the screen";
    // At a canvas scale of 1 the 640-high panel starts at 320. Padding of 48, the title's 100, the
    // body's 160 and two gaps of 28 put the Finish button from 684 to 780, so 700 lies near its
    // top edge, clear of the centred label.
    EXPECT_EQ(picture->GetPixel(360, 700), HouseStyle::Palette::Teal) << "the Finish button";

    Tap(view->skipButton);
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

}  // namespace
