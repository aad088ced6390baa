/*
 * Checks scene loading, unloading and prefab instantiation, mostly by comparing the exact order of
 * lifecycle calls. The fixture registers scenes whose roots carry a Recorder; recorders and the
 * sceneLoaded handler append to one shared journal, which a test empties with Take() and compares
 * with the expected list. Loads asked outside a frame finish before LoadScene returns, while
 * asynchronous ones and those asked in Update need the manual clock to be stepped. Scenes and
 * prefabs are registered through static calls, so whatever a test registers it also unregisters.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/testing/Recorder.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

class SceneManagerTest : public ::testing::Test {
  protected:
    Journal journal;
    // Declared after the journal and so destroyed before it: a recorder that still writes while
    // the runtime goes down finds its journal alive.
    std::unique_ptr<Runtime> runtime = Runtime::WithManualClock();

    void SetUp() override {
        // Each scene has one root named after it, with a recorder.
        for (const char* name : {"Menu", "Board", "Overlay"}) {
            // The factory runs later, at each load, so name is captured by value; it points to a
            // string literal, which outlives the loop.
            SceneManager::RegisterScene(name, [this, name](Scene&) {
                auto* go = GameObject::Create(std::string(name) + "Root");
                go->AddComponent<testing::Recorder>(&journal)->recordFrameCalls = false;
            });
        }
        SceneManager::sceneLoaded.Add(
            [this](Scene& s, LoadSceneMode) { journal.push_back("loaded " + s.name()); });
    }
    void TearDown() override {
        for (const char* name : {"Menu", "Board", "Overlay"}) SceneManager::UnregisterScene(name);
    }
    // Hands over the notes and leaves an empty journal, so the next comparison sees only what
    // happened since.
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(SceneManagerTest, SingleLoadReplacesScenesAndKeepsDontDestroyOnLoad) {
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(Take(), (Journal{"MenuRoot.Awake", "MenuRoot.OnEnable", "loaded Menu"}));
    auto* kept = GameObject::Create("Kept");
    kept->AddComponent<testing::Recorder>(&journal)->recordFrameCalls = false;
    DontDestroyOnLoad(kept);
    auto* keptChild = GameObject::Create("KeptChild", kept);
    Take();

    SceneManager::LoadScene("Board");
    // The old scene is torn down before the new root wakes. No Kept entry appears because that
    // object is neither disabled nor destroyed.
    EXPECT_EQ(Take(), (Journal{"MenuRoot.OnDisable", "MenuRoot.OnDestroy", "BoardRoot.Awake",
                               "BoardRoot.OnEnable", "loaded Board"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Board");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(Ref<GameObject>(keptChild)) << "children of a kept root survive";
    EXPECT_EQ(kept->scene(), SceneManager::dontDestroyOnLoadScene());
    EXPECT_EQ(FindObjectsOfType<testing::Recorder>().size(), 2u);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_EQ(SceneManager::GetSceneAt(1)->name(), "Overlay");
    Take();
    // Taken while the scene is loaded, so that the reference can be seen turning false after the
    // unload.
    Ref<Scene> overlay(SceneManager::GetSceneByName("Overlay"));
    EXPECT_TRUE(SceneManager::UnloadScene("Overlay"));
    EXPECT_EQ(Take(), (Journal{"OverlayRoot.OnDisable", "OverlayRoot.OnDestroy"}));
    EXPECT_FALSE(overlay);
    Log::SetConsoleEnabled(false);
    EXPECT_FALSE(SceneManager::UnloadScene("Menu")) << "the last scene stays";
    Log::SetConsoleEnabled(true);
}

TEST_F(SceneManagerTest, LoadAskedDuringAFrameHappensAtItsEnd) {
    SceneManager::LoadScene("Menu");
    auto* root = SceneManager::GetActiveScene()->GetRootGameObjects()[0];
    auto* rec = root->GetComponent<testing::Recorder>();
    Ref<GameObject> ref(root);
    bool stillThere = false;
    rec->recordFrameCalls = true;
    // The object asking for the load is still inside its own Update; testing the reference right
    // after the call proves that it is not destroyed under the running hook.
    rec->onUpdate = [&](testing::Recorder&) {
        SceneManager::LoadScene("Board");
        stillThere = static_cast<bool>(ref);
    };
    Take();
    runtime->Step(0.1);
    EXPECT_TRUE(stillThere);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Board");
    // LateUpdate still follows Update, so the frame's calls finish before Menu is torn down and
    // Board is built, all within one Step.
    const Journal want{"MenuRoot.Start",     "MenuRoot.Update", "MenuRoot.LateUpdate", "MenuRoot.OnDisable",
                       "MenuRoot.OnDestroy", "BoardRoot.Awake", "BoardRoot.OnEnable",  "loaded Board"};
    EXPECT_EQ(Take(), want);
}

TEST_F(SceneManagerTest, LoadAskedFromAHookOfAnotherLoadWaitsForIt) {
    // The first scene's Awake moves on to the next scene, as a start-up scene does.
    struct MoveOn : Component {
        void Awake() override { SceneManager::LoadScene("Board"); }
    };
    SceneManager::RegisterScene("Boot",
                                [](Scene&) { GameObject::Create("BootRoot")->AddComponent<MoveOn>(); });
    SceneManager::LoadScene("Boot");
    SceneManager::UnregisterScene("Boot");
    // BootRoot has no recorder, so Boot leaves only its loaded note. That note stands before
    // BoardRoot.Awake: the nested request starts once the outer load has been announced, and both
    // finish within the one LoadScene call.
    EXPECT_EQ(Take(), (Journal{"loaded Boot", "BoardRoot.Awake", "BoardRoot.OnEnable", "loaded Board"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Board");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressThenCompletes) {
    SceneManager::LoadScene("Menu");
    Take();
    auto op = SceneManager::LoadSceneAsync("Board");
    std::vector<float> progress;
    int completions = 0;
    op->completed.Add([&](AsyncOperation& o) {
        ++completions;
        // std::to_string writes six decimals, hence 1.000000 in the expected list; the entry also
        // shows that progress is already full when the callback runs.
        journal.push_back("completed " + std::to_string(o.progress()));
    });
    // Progress is sampled three times: 0 before any step, 0.9 after the first, while Menu is still
    // active, and 1 after the second, which swaps the scenes.
    progress.push_back(op->progress());
    runtime->Step(0.1);
    progress.push_back(op->progress());
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    runtime->Step(0.1);
    progress.push_back(op->progress());
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.9f, 1.0f}));
    EXPECT_EQ(completions, 1);
    const Journal want{"MenuRoot.Start",     "MenuRoot.OnDisable", "MenuRoot.OnDestroy", "BoardRoot.Awake",
                       "BoardRoot.OnEnable", "loaded Board",       "completed 1.000000"};
    EXPECT_EQ(Take(), want);
}

TEST_F(SceneManagerTest, AsyncLoadWaitsForActivationPermission) {
    auto op = SceneManager::LoadSceneAsync("Menu");
    // Without permission the load stays at 0.9 through three frames; once permission is given, one
    // more step completes it.
    op->allowSceneActivation = false;
    runtime->StepFrames(3, 0.1);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    runtime->Step(0.1);
    EXPECT_TRUE(op->isDone());
}

TEST_F(SceneManagerTest, UnknownOrFailingScenesAreReportedNotFatal) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // The direct call reports failure by returning false, but this one still returns an operation.
    // After a step it is done yet not succeeded, so isDone alone does not mean that the scene was
    // loaded.
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    runtime->Step(0.1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->succeeded());
    SceneManager::RegisterScene("Broken", [](Scene&) {
        GameObject::Create("half");
        throw std::runtime_error("factory failed");
    });
    // An exception in the factory is logged, not passed on: the call still returns true and Broken
    // becomes the active scene.
    EXPECT_TRUE(SceneManager::LoadScene("Broken"));
    SceneManager::UnregisterScene("Broken");
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "factory failed"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Broken");
}

class PrefabTest : public SceneManagerTest {};

// A service a prefab's components need before they wake.
struct NeedsService : Component {
    const std::string* service = nullptr;
    // Stays empty until Awake runs; afterwards it holds the injected text, or (none) when nothing
    // was injected in time.
    std::string seenInAwake;
    void Awake() override { seenInAwake = service ? *service : "(none)"; }
};

TEST_F(PrefabTest, InstantiateInactiveLetsCallerInjectBeforeAnyHook) {
    PrefabRegistry::Register("Card", [] {
        auto root = GameObject::CreateDetached("Card");
        GameObject::Create("Icon", root.get())->AddComponent<NeedsService>();
        root->AddComponent<NeedsService>();
        return root;
    });
    const std::string service = "locator";
    bool templateActive = false;
    GameObject* card = PrefabRegistry::InstantiateInactive("Card", nullptr, &templateActive);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(templateActive);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(card->name(), "Card(Clone)");
    // The true argument includes inactive objects, needed because card is still switched off; the
    // two found sit on the root and on Icon.
    auto consumers = card->GetComponentsInChildren<NeedsService>(true);
    ASSERT_EQ(consumers.size(), 2u);
    for (auto* c : consumers) {
        EXPECT_EQ(c->seenInAwake, "") << "nothing ran yet";
        c->service = &service;
    }
    // Restoring the template's own active state is what lets the Awake hooks run, now that both
    // components have their service.
    card->SetActive(templateActive);
    for (auto* c : consumers) EXPECT_EQ(c->seenInAwake, "locator");

    // Each instantiation is a fresh tree.
    GameObject* second = PrefabRegistry::Instantiate("Card", card);
    EXPECT_NE(second, card);
    EXPECT_EQ(second->parent(), card);
    EXPECT_EQ(second->GetComponent<NeedsService>()->seenInAwake, "(none)");
    PrefabRegistry::Unregister("Card");
}

TEST_F(PrefabTest, UnknownAndFailingPrefabsGiveNull) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    // The return type is written out because a body that only throws would be deduced as returning
    // void.
    PrefabRegistry::Register("Throws",
                             []() -> std::unique_ptr<GameObject> { throw std::runtime_error("bad prefab"); });
    EXPECT_EQ(PrefabRegistry::Instantiate("Missing"), nullptr);
    EXPECT_EQ(PrefabRegistry::Instantiate("Throws"), nullptr);
    PrefabRegistry::Unregister("Throws");
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "bad prefab"));
}

TEST_F(PrefabTest, InstantiatingALiveObjectClonesIt) {
    struct Value : Cloneable<Value> {
        int n = 0;
    };
    GameObject* src = GameObject::Create("Row");
    src->AddComponent<Value>()->n = 5;
    GameObject* copy = Instantiate(src, src->parent());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Row(Clone)");
    EXPECT_EQ(copy->GetComponent<Value>()->n, 5);
    EXPECT_NE(copy->GetComponent<Value>(), src->GetComponent<Value>());
}

}  // namespace
}  // namespace engine
