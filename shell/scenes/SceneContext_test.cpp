// Scene contexts: install before inject, only the context's own scene, and
// uninstall when destroyed.
#include "shell/scenes/SceneContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "foundation/locator/IServiceConsumer.h"
#include "foundation/locator/ServiceLocator.h"
#include "shell/main/MainController.h"

namespace {

using Trace = std::vector<std::string>;
// The journal of the running test. It is global because the scene builders create the components
// and have no other way to hand them the test's vector; outside a test it is null.
Trace* trace = nullptr;

// A type of its own, so that a lookup finds only what TestSceneContext registers.
class SceneService : public engine::Object {};

// Notes its injection and whether the scene's service was there by then.
class Consumer : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    void AssignServices(Halvorn::IServiceLocator& locator) override {
        // One entry records both the order and the state of the locator: "first.Assign+service"
        // means that the service was already registered when "first" was injected.
        trace->push_back(name() +
                         (locator.GetServiceOrDefault<SceneService>() ? ".Assign+service" : ".Assign"));
    }
};

class TestSceneContext : public SceneContext {
  protected:
    void InstallServices() override {
        trace->push_back("Install");
        serviceLocator()->Register(&service);
    }
    void UninstallServices() override {
        trace->push_back("Uninstall");
        // Must run before the context is freed, since the locator was given the address of a
        // member of this object.
        serviceLocator()->Unregister(&service);
    }

  private:
    SceneService service;
};

// Creates the consumer as a scene root, or under the given parent.
engine::GameObject* WithConsumer(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<Consumer>();
    return object;
}

class SceneContextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        trace = &journal;
        engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {
            engine::GameObject::Create("MainController")->AddComponent<MainController>();
        });
        // The consumers are created on both sides of the context, one before and one after it, so
        // the test shows that injection covers the whole scene whatever the order of creation.
        engine::SceneManager::RegisterScene("Game", [](engine::Scene&) {
            WithConsumer("first");
            engine::GameObject::Create("Context")->AddComponent<TestSceneContext>();
            engine::GameObject* hidden = engine::GameObject::Create("hidden");
            hidden->SetActive(false);
            // The child is not switched off itself; it is inactive through its parent. It is also
            // no root, so it is reached only by going down from "hidden".
            WithConsumer("inactive child", hidden);
        });
        engine::SceneManager::RegisterScene("Second", [](engine::Scene&) { WithConsumer("second"); });
        engine::SceneManager::RegisterScene("SecondWithContext", [](engine::Scene&) {
            WithConsumer("second");
            engine::GameObject::Create("Context")->AddComponent<TestSceneContext>();
        });
    }
    void TearDown() override {
        // Comes first, because destroying a context writes "Uninstall" to the journal and uses the
        // locator. Both must still be there, and trace may be cleared only afterwards.
        engine::SceneManager::Reset();
        for (const char* name : {"Boot", "Game", "Second", "SecondWithContext"})
            engine::SceneManager::UnregisterScene(name);
        trace = nullptr;
    }
    // Prepares what SceneContext::Awake needs, so it must run before a scene with a context is
    // loaded. A failed assertion here leaves only this helper, not the calling test.
    void Boot() {
        ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
        ASSERT_NE(MainController::instance(), nullptr);
        MainController::instance()->SetServiceLocator(&locator);
    }

    Trace journal;
    Halvorn::ServiceLocator locator;
};

TEST_F(SceneContextTest, InstallsBeforeItInjectsEveryRootOfItsSceneInactiveOnesIncluded) {
    Boot();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    // "Install" comes first although "first" was created before the context.
    EXPECT_EQ(journal, (Trace{"Install", "first.Assign+service", "inactive child.Assign+service"}));
}

TEST_F(SceneContextTest, InjectsOnlyItsOwnScene) {
    Boot();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    // This scene has no context, so its consumer stays without services.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Second", engine::LoadSceneMode::Additive));
    // Drops the entries of the "Game" load, so that only the next load is judged.
    journal.clear();
    ASSERT_TRUE(engine::SceneManager::LoadScene("SecondWithContext", engine::LoadSceneMode::Additive));
    // Three other consumers are loaded by now: "first", "inactive child" and the "second" of the
    // scene without a context. Injecting any of them again would add entries; a single "second"
    // means that only the new scene was served.
    EXPECT_EQ(journal, (Trace{"Install", "second.Assign+service"}))
        << "the consumers of the other loaded scenes are left alone";
}

TEST_F(SceneContextTest, UninstallsWhenDestroyed) {
    Boot();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    EXPECT_NE(locator.GetServiceOrDefault<SceneService>(), nullptr);
    journal.clear();
    // "Second" has no context of its own, so the journal can hold only what the old scene's
    // context does as it goes.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Second"));
    EXPECT_EQ(journal, Trace{"Uninstall"}) << "unloading the scene destroyed the context";
    EXPECT_EQ(locator.GetServiceOrDefault<SceneService>(), nullptr);
}

TEST_F(SceneContextTest, FailsAtItsFirstStepWithoutAMainControllerOrItsLocator) {
    struct {
        const char* name;
        bool boot;
        const char* message;
    } cases[] = {
        {"no main controller", false, SceneContext::NoMainControllerMessage},
        {"no locator yet", true, SceneContext::NoServiceLocatorMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        if (c.boot) {
            // Loads the scene directly instead of calling Boot(), which would also hand over the
            // locator. The controller then exists with none, which is the second case.
            ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
        }
        // Keeps the expected error off the console; the capture below still receives it.
        engine::Log::SetConsoleEnabled(false);
        engine::LogCapture log;
        // The load succeeds although Awake throws: the exception appears in the log and does not
        // reach the caller.
        ASSERT_TRUE(engine::SceneManager::LoadScene("Game", engine::LoadSceneMode::Additive));
        engine::Log::SetConsoleEnabled(true);
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_TRUE(journal.empty()) << "nothing installed or injected";
        // Destroys the context that failed, whose locator pointer is still null, so OnDestroy
        // skips the uninstall. It also removes the controller before the next case.
        engine::SceneManager::Reset();
        EXPECT_TRUE(journal.empty()) << "and nothing uninstalled when it goes";
    }
}

}  // namespace
