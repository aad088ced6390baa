#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "content/ContentRegistration.h"
#include "content/startup/GameStartUp.h"
#include "content/testing/HeadlessGame.h"
#include "engine/input/Input.h"
#include "engine/io/FileWorker.h"
#include "engine/io/Files.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/assets/AssetManager.h"
#include "foundation/assets/CatalogAssetService.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "shell/main/AppShellHooks.h"
#include "shell/main/MainController.h"
#include "shell/main/StartUpServices.h"
#include "state/services/OfflineUserService.h"
#include "state/testing/TwinModelHarness.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"

// The whole game on a manual-clock runtime with the built-in content, in a fresh data folder, for
// scripted sessions: frames, mouse presses and drags through the event system, the services of
// the running start and what the two player models hold. The wall clock stands still unless
// the test moves it, and random draws are seeded.
class GameRunFixture : public ::testing::Test {
  protected:
    // Sessions about something else start without the tutorials, which would hold the new
    // player's hand through the first screens.
    enum class Tutorials { Off, On };
    // The built-in bundle's folder (the test's OSTREL_BUNDLE_DIR).
    explicit GameRunFixture(std::string bundleDirectory, Tutorials tutorials = Tutorials::Off)
        : bundleDirectory_(std::move(bundleDirectory)), tutorials_(tutorials) {}

    void SetUp() override {
        ASSERT_TRUE(InstallHeadlessGame(
            *runtime, bundleDirectory_,
            tutorials_ == Tutorials::On ? HeadlessTutorials::On : HeadlessTutorials::Off));
    }
    void TearDown() override {
        ui.reset();
        runtime.reset();
        AppShellHooks::Current() = {};
        StartUpServices::ClearInstallers();
        engine::Input::Reset();
    }
    // One frame; a test may watch each frame (what the game sent in it) by overriding it.
    virtual void Frame() {
        engine::FileWorker::WaitIdle();
        runtime->Step(1.0 / 30);
    }
    template <class Condition>
    bool RunUntil(Condition condition, int limit = 600) {
        for (int i = 0; i < limit && !condition(); ++i) Frame();
        return condition();
    }
    static MainController& Controller() { return *MainController::instance(); }
    template <class T>
    static T* Service() {
        MainController* controller = MainController::instance();
        return controller && controller->serviceLocator()
                   ? controller->serviceLocator()->GetServiceOrDefault<T>()
                   : nullptr;
    }
    static engine::Vector2 ScreenPoint(const engine::Component& component) {
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, component.transform()->position());
    }
    // A press and its release, then a few frames, as a player taps.
    void Press(engine::Vector2 at) {
        engine::Input::SetMousePosition(at);
        engine::Input::SetMouseButton(0, true);
        Frame();
        engine::Input::SetMouseButton(0, false);
        for (int i = 0; i < 4; ++i) Frame();
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        engine::Input::SetMousePosition(from);
        engine::Input::SetMouseButton(0, true);
        Frame();
        for (int step = 1; step <= 8; ++step) {
            engine::Input::SetMousePosition(from + (to - from) * (static_cast<float>(step) / 8));
            Frame();
        }
        engine::Input::SetMouseButton(0, false);
        Frame();
    }
    Halvorn::UI::UITag* Tag(const std::string& name) {
        auto* tags = Service<Halvorn::UI::UITagManager>();
        return tags ? tags->FindUITag(name, false) : nullptr;
    }
    // Units held live and in the save record.
    std::pair<int, int> Held(int itemId) {
        const auto& live = Controller().localUser();
        const ItemDescription& item =
            *Service<Halvorn::Descriptions::IDescriptionDatabase>()->FindDescription<ItemDescription>(itemId);
        return {live->GetItemCount(item),
                LocalUserNodeExtensions::GetItemCount(*Controller().userService()->localUserNode(), item)};
    }
    // The save file once the last change is written; a test fails where it holds other counts
    // than the live player.
    std::unique_ptr<LocalUserNode> Saved() {
        for (int i = 0; i < 4; ++i) Frame();
        engine::FileWorker::WaitIdle();
        const std::string text = engine::Files::ReadAllText(engine::DataFolder::File("json_save")).bytes;
        auto node =
            Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault()->Deserialize<LocalUserNode>(
                text);
        EXPECT_TRUE(node) << text;
        if (node) {
            EXPECT_EQ(Describe(CountsByDescription(*Controller().localUser())),
                      Describe(CountsByDescription(*node)))
                << "the file holds what the live player holds";
        }
        return node;
    }
    std::string bundleDirectory_;
    Tutorials tutorials_;
    Halvorn::AssetManagement::testing::DataFolderFixture data;
    engine::ScopedClockOverride clock{engine::DateTime(2026, 12, 26, 9, 0, 0, 0, engine::DateTimeKind::Utc)};
    engine::ScopedRandomSource seeded{std::make_shared<engine::SeededRandom>(2028)};
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    std::unique_ptr<engine::UiRuntime> ui = std::make_unique<engine::UiRuntime>(*runtime);
};
