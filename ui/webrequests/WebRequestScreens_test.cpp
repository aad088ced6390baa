/*
 * Tests the reload menu and the connection validator as built from their real templates. The menu
 * is opened through TryCreate with an asset manager that instantiates from the prefab registry,
 * and is then found again by searching the scene. Time moves only when a test steps the runtime,
 * which makes the countdown texts exact. One test runs the whole path from a failing server
 * through a real request manager to the closed menu.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/testing/FakeAssets.h"
#include "state/webrequests/NullWebServiceRequestManager.h"
#include "state/webrequests/testing/WebRequestFixture.h"
#include "ui/views/FixedMenu.h"
#include "ui/webrequests/ConnectionValidator.h"
#include "ui/webrequests/OfflineReloadMenu.h"
#include "ui/webrequests/WebRequestTemplates.h"

namespace {

// Instantiation builds the registered templates at once.
class TemplateAssetManager : public ShellTesting::FakeAssetManager {
  public:
    // Parent and flag are ignored; the name must be one that WebRequestTemplates::Register has
    // registered.
    engine::GameObject* InstantiateSceneObject(const std::string& name, engine::Transform*, bool) override {
        return engine::PrefabRegistry::Instantiate(name);
    }
};

class WebRequestScreensTest : public WebRequestTesting::WebRequestFixture {
  protected:
    void SetUp() override {
        WebRequestFixture::SetUp();
        WebRequestTemplates::Register();
        // The time scale is global and an open menu sets it to 0, so it is put back to 1 both
        // before and after each test.
        engine::Time::SetTimeScale(1);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        WebRequestFixture::TearDown();
    }
    static OfflineReloadMenu* OpenMenu() { return engine::FindObjectOfType<OfflineReloadMenu>(); }

    TemplateAssetManager assets;
    // Managers outlive the menus, which stay open until the runtime goes.
    NullWebServiceRequestManager first, second;
};

TEST_F(WebRequestScreensTest, TheWaitsBetweenTriesDoubleFromTwoToSixtySeconds) {
    OfflineReloadMenu::TryCreate(assets, nullptr);
    OfflineReloadMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<float> waits;
    // The clicks follow each other without a step between them: OnTryAgainClick itself does not
    // enforce the wait, only the swapped buttons do. The sixth try would give 64 and is capped at
    // 60.
    for (int i = 0; i < 8; ++i) {
        menu->OnTryAgainClick();
        waits.push_back(menu->waitDuration);
    }
    EXPECT_EQ(waits, (std::vector<float>{2, 4, 8, 16, 32, 60, 60, 60}));
}

TEST_F(WebRequestScreensTest, TheCountdownRunsOnRealTimeAndGivesTheButtonBack) {
    OfflineReloadMenu::TryCreate(assets, nullptr);
    OfflineReloadMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->enabledTryButton->activeSelf());
    EXPECT_FALSE(menu->disabledTryButton->activeSelf());
    menu->OnTryAgainClick();  // waits 2 s
    EXPECT_FALSE(menu->enabledTryButton->activeSelf());
    EXPECT_TRUE(menu->disabledTryButton->activeSelf());
    // 1.5 of the 2 seconds remain, shown as "1". The open menu has set the time scale to 0, so the
    // countdown can only be moving on real time.
    runtime->Step(0.5);
    EXPECT_EQ(menu->waitDurationText->text(), "1");
    // Now 1.5 seconds have passed and 0.5 remain, shown as "0" with the button still greyed.
    runtime->Step(1.0);
    EXPECT_EQ(menu->waitDurationText->text(), "0");
    // The total of 2.1 seconds exceeds the wait, so this update swaps the buttons back.
    runtime->Step(0.6);
    EXPECT_TRUE(menu->enabledTryButton->activeSelf());
    EXPECT_FALSE(menu->disabledTryButton->activeSelf());
}

TEST_F(WebRequestScreensTest, AnOpenMenuIsNotOpenedTwiceAndKeepsItsManager) {
    OfflineReloadMenu::TryCreate(assets, &first);
    OfflineReloadMenu::TryCreate(assets, &second);
    EXPECT_EQ(engine::FindObjectsOfType<OfflineReloadMenu>().size(), 1u);
    EXPECT_EQ(OpenMenu()->webServiceRequestManager, &first);
    // Counting the handlers shows that the first manager is subscribed to once, although both
    // OnEnable and Inject can subscribe, and that the second was never touched.
    EXPECT_EQ(first.RequestCompletedEvent.Count(), 1u);
    EXPECT_EQ(second.RequestCompletedEvent.Count(), 0u);
}

TEST_F(WebRequestScreensTest, GameTimeStandsStillUntilARequestCompletesAfterTryingAgain) {
    // The server is cut off twice: the manager gives up and the reload menu opens.
    server.AcceptPosts("/api/ProcessRetryableRequest", 200, "{}");
    server.Fail("/api/ProcessRetryableRequest", 2, 0);
    MakeManager();
    manager->ConnectivityErrorEvent.Add(
        [this](WebServiceRequest&) { OfflineReloadMenu::TryCreate(assets, manager); });
    // A value other than 1 tells a restored scale apart from the menu's initial
    // `previousTimeScale` of 1.
    engine::Time::SetTimeScale(0.5f);
    manager->AddRequest(Retryable("Harvest"));
    ASSERT_TRUE(StepUntil([&] { return OpenMenu() != nullptr; }));
    // The manager has switched itself off after giving up; the click below is what enables it
    // again.
    EXPECT_FALSE(manager->enabled());
    EXPECT_EQ(engine::Time::timeScale(), 0);

    OpenMenu()->OnTryAgainClick();
    EXPECT_TRUE(manager->enabled());
    // The resumed manager sends the request again, its completion event reaches the menu, and the
    // menu closes itself.
    ASSERT_TRUE(StepUntil([&] { return OpenMenu() == nullptr; }));
    EXPECT_EQ(answered, std::vector<std::string>{"Harvest"});
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // The manager lives on after the menu, so a handler left behind would point to a destroyed
    // component.
    EXPECT_EQ(manager->RequestCompletedEvent.Count(), 0u);
}

TEST_F(WebRequestScreensTest, TheConnectionValidatorShowsItsErrorAtOnceAndIsGoneAfterItsCreation) {
    engine::GameObject* object =
        engine::PrefabRegistry::Instantiate(WebRequestTemplates::kConnectionValidator);
    ASSERT_NE(object, nullptr);
    ConnectionValidator* validator = object->GetComponent<ConnectionValidator>();
    ASSERT_NE(validator, nullptr);
    // Awake has already asked for the destruction, but it is carried out only at the end of the
    // frame, so the object can still be examined here.
    EXPECT_EQ(ConnectionValidator::instance, validator);
    // No check address: the error shows without a request being sent.
    EXPECT_FALSE(validator->connected());
    EXPECT_TRUE(validator->connectionErrorMenu->activeSelf());
    EXPECT_TRUE(validator->retryButton->interactable());
    // OnRetry disables the button, then the check fails before its first wait and ShowError
    // enables it again, all within this call.
    validator->OnRetry();
    EXPECT_TRUE(validator->retryButton->interactable());
    EXPECT_FALSE(ConnectionValidator::IsConnected());

    // The step reaches the end of the frame: the object is destroyed and OnDestroy clears
    // `instance`.
    runtime->Step(0.02);
    EXPECT_EQ(engine::FindObjectOfType<ConnectionValidator>(true), nullptr);
    EXPECT_EQ(ConnectionValidator::instance, nullptr);
    EXPECT_FALSE(ConnectionValidator::IsConnected());
    EXPECT_TRUE(server.Posts().empty());
    EXPECT_EQ(server.Hits("/"), 0);
}

}  // namespace
