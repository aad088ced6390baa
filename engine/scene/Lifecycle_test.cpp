/*
 * Pins down which lifecycle hooks run, when and in what order, from the first Awake to shutdown,
 * including hooks that throw, change the tree or destroy their own object. Recorder components
 * append the object's name and the hook to a journal; a test makes a change or steps the clock,
 * then usually compares the whole journal, so a missing, extra or misplaced call fails. Take
 * empties the journal, so a comparison covers what happened since the previous Take, and setup
 * that triggers hooks needs a Take of its own. The later tests check the surviving tree and its
 * references instead, since there the hooks act on the tree while the engine is walking it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/testing/Recorder.h"

namespace engine {
namespace {

using testing::Recorder;
using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
  protected:
    // The journal outlives the runtime, whose shutdown still writes to it.
    Journal journal;
    // Frames run when a test steps them, which separates hooks caused directly by a call from
    // those that wait for a frame.
    std::unique_ptr<Runtime> runtime = Runtime::WithManualClock();

    // The object gets its parent before the component is added. Under an active parent, or none,
    // Awake and OnEnable are already in the journal when this returns; under an inactive one
    // nothing is.
    Recorder* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Recorder>(&journal);
    }
    // Swaps the contents out but keeps the vector itself, because the recorders hold a pointer to
    // it.
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtAddStartBeforeFirstUpdate) {
    Make("a");
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    // Start waits for the first frame and comes right before the first Update; the second frame
    // below shows that it is not repeated.
    runtime->Step(0.1);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    runtime->Step(0.1);
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButStartsOnlyWhenEnabled) {
    auto* go = GameObject::Create("a");
    // Built by hand so that it can be disabled before it is added. The templated AddComponent
    // would run OnEnable before the caller gets the pointer.
    auto r = std::make_unique<Recorder>(&journal);
    r->SetEnabled(false);
    Recorder* rec = static_cast<Recorder*>(go->AddComponent(std::move(r)));
    EXPECT_EQ(Take(), (Journal{"a.Awake"}));
    runtime->Step(0.1);
    EXPECT_EQ(Take(), Journal{});
    // OnEnable runs inside this call, but Start still waits for the next frame, even though a
    // frame has already passed since Awake.
    rec->SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"a.OnEnable"}));
    runtime->Step(0.1);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
}

// Each row toggles something and lists the hooks it must cause, in order.
TEST_F(LifecycleTest, ActivationTogglesTable) {
    Recorder* parent = Make("parent");
    Recorder* child = Make("child", parent->gameObject());
    Make("grandchild", child->gameObject());
    runtime->Step(0.1);
    // Discards the hooks of the setup and of the first frame, so that the first row starts with an
    // empty journal and all three have already had their Start.
    Take();
    for (auto* r : {parent, child}) r->recordFrameCalls = false;

    struct Row {
        const char* what;
        std::function<void()> act;
        Journal want;
    } rows[] = {
        {"deactivate parent: whole subtree disabled, parent first, nothing destroyed",
         [&] { parent->gameObject()->SetActive(false); },
         {"parent.OnDisable", "child.OnDisable", "grandchild.OnDisable"}},
        {"deactivate child of inactive parent: nothing", [&] { child->gameObject()->SetActive(false); }, {}},
        {"reactivate parent: child stays inactive",
         [&] { parent->gameObject()->SetActive(true); },
         {"parent.OnEnable"}},
        {"reactivate child",
         [&] { child->gameObject()->SetActive(true); },
         {"child.OnEnable", "grandchild.OnEnable"}},
        {"set active twice: nothing", [&] { child->gameObject()->SetActive(true); }, {}},
        {"disable component only", [&] { child->SetEnabled(false); }, {"child.OnDisable"}},
        {"deactivate then activate object of disabled component: nothing for it",
         [&] {
             // The component of child is still disabled from the row before, so toggling its
             // object reaches grandchild alone.
             child->gameObject()->SetActive(false);
             child->gameObject()->SetActive(true);
         },
         {"grandchild.OnDisable", "grandchild.OnEnable"}},
        {"enable component", [&] { child->SetEnabled(true); }, {"child.OnEnable"}},
    };
    // The rows form one sequence on the same three objects: each starts from the state the
    // previous one left, so their order matters.
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        EXPECT_EQ(Take(), row.want);
    }
    // Start ran once for each, never again after the toggles.
    runtime->Step(0.1);
    // The grandchild still records its frame calls, so there are lines to look through here.
    for (const auto& line : journal) EXPECT_EQ(line.find("Start"), std::string::npos) << line;
}

TEST_F(LifecycleTest, ObjectCreatedInactiveRunsNothingUntilActivated) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>(&journal);
    // The child's own flag is on, yet it stays asleep because its parent is inactive.
    Make("child", go);
    runtime->Step(0.1);
    EXPECT_EQ(Take(), Journal{});
    go->SetActive(true);
    // The parent finishes both Awake and OnEnable before the child's Awake; the hooks are not
    // grouped by kind across the tree.
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, ChildrenAreActiveInHierarchyDuringParentAwake) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    Make("c", parent);
    bool childActive = false;
    struct Probe : Component {
        bool* out;
        explicit Probe(bool* o) : out(o) {}
        // Runs inside the SetActive call below. Reading true here means the subtree is marked
        // active before the first Awake, so a parent can rely on its children's state.
        void Awake() override { *out = gameObject()->GetChild(0)->activeInHierarchy(); }
    };
    parent->AddComponent<Probe>(&childActive);
    parent->SetActive(true);
    EXPECT_TRUE(childActive);
}

TEST_F(LifecycleTest, DestroyOrderTable) {
    struct Row {
        const char* what;
        bool immediate;
        bool parentActive;
        Journal want;
    } rows[] = {
        {"deferred, active tree: disable all, then destroy all, hierarchy order",
         false,
         true,
         {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
        {"immediate, active tree", true, true, {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
        {"immediate, inactive tree: no OnDisable, OnDestroy since they woke",
         true,
         false,
         {"p.OnDestroy", "c.OnDestroy"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Recorder* p = Make("p");
        Recorder* c = Make("c", p->gameObject());
        // Lets both objects wake and start, so OnDestroy is due in each row.
        runtime->Step(0.1);
        // In the inactive row this already causes the OnDisable calls. The Take that follows drops
        // them, which is why that row expects OnDestroy alone.
        p->gameObject()->SetActive(row.parentActive);
        Take();
        Ref<GameObject> parentRef(p->gameObject());
        Ref<Component> childRef(c);
        if (row.immediate) {
            DestroyImmediate(p->gameObject());
        } else {
            // The step that carries out the deferred destroy also updates the objects first, and
            // those lines would mix with the wanted ones.
            p->recordFrameCalls = c->recordFrameCalls = false;
            Destroy(p->gameObject());
            EXPECT_TRUE(parentRef) << "deferred destroy keeps the object until the end of the frame";
            EXPECT_EQ(Take(), Journal{});
            runtime->Step(0.1);
        }
        EXPECT_EQ(Take(), row.want);
        EXPECT_FALSE(parentRef);
        EXPECT_FALSE(childRef);
        // A Ref to a destroyed object must also compare equal to null, not just convert to false.
        EXPECT_TRUE(parentRef == nullptr);
    }
}

TEST_F(LifecycleTest, NeverActivatedObjectGetsNoDestroyHooks) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>(&journal);
    // OnDestroy is the counterpart of Awake: this component never woke, so it is removed without a
    // hook.
    DestroyImmediate(go);
    EXPECT_EQ(Take(), Journal{});
}

TEST_F(LifecycleTest, ComponentDestroyedDuringItsOwnUpdateIsGoneAtEndOfFrame) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    runtime->Step(0.1);
    Take();
    Ref<Component> ref(a);
    GameObject* aObject = a->gameObject();
    bool aliveDuringFrame = false;
    // Destroy marks the component and returns. It stays usable for the rest of the frame and even
    // gets its LateUpdate; OnDisable and OnDestroy follow at the end.
    a->onUpdate = [&](Recorder& self) {
        Destroy(&self);
        aliveDuringFrame = static_cast<bool>(ref);
    };
    // b updates after a, so this looks at the reference once the destroy has been requested. The
    // flag stays true only if both looks found it alive.
    b->onUpdate = [&](Recorder&) { aliveDuringFrame = aliveDuringFrame && static_cast<bool>(ref); };
    runtime->Step(0.1);
    EXPECT_TRUE(aliveDuringFrame);
    EXPECT_EQ(Take(), (Journal{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable",
                               "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(aObject->componentCount(), 1) << "only the transform is left on the object";
    runtime->Step(0.1);
    EXPECT_EQ(Take(), (Journal{"b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndOthersStillRun) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom in update"); }
    };
    // Created before the good object, so its exception comes first in the frame. If it ended the
    // loop, good would get no Update.
    GameObject::Create("bad")->AddComponent<Thrower>();
    Make("good");
    runtime->Step(0.1);
    runtime->Step(0.1);
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom in update"));
    // Two steps must give exactly two updates; the comparison below adds 1 for a matching line and
    // 0 for others.
    int updates = 0;
    for (const auto& l : journal) updates += l == "good.Update";
    EXPECT_EQ(updates, 2);
}

TEST_F(LifecycleTest, PauseAndQuitReachAwakeComponents) {
    Make("a");
    auto* sleeping = GameObject::Create("inactive");
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>(&journal);
    Take();
    runtime->SetPaused(true);
    // Pausing while already paused is no change, so the journal holds one Pause for the two calls.
    runtime->SetPaused(true);
    runtime->SetPaused(false);
    EXPECT_EQ(Take(), (Journal{"a.Pause", "a.Resume"}));
    // Quit comes before the teardown, so a component hears of it while still enabled. The inactive
    // object never woke and gets none of the three hooks.
    runtime->Shutdown();
    EXPECT_EQ(Take(), (Journal{"a.Quit", "a.OnDisable", "a.OnDestroy"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Hooks that change the hierarchy while it is being activated or destroyed.
// Each row must leave a consistent tree (checked under the sanitizers).
TEST_F(LifecycleTest, ReentrantChangesInsideHooks) {
    // A component whose hooks are supplied by the row. An empty function means that hook does
    // nothing, so a row sets just the one it needs.
    struct Acting : Component {
        std::function<void(Acting&)> onAwake, onEnable, onDisable, onDestroy;
        void Awake() override {
            if (onAwake)
                onAwake(*this);
        }
        void OnEnable() override {
            if (onEnable)
                onEnable(*this);
        }
        void OnDisable() override {
            if (onDisable)
                onDisable(*this);
        }
        void OnDestroy() override {
            if (onDestroy)
                onDestroy(*this);
        }
    };
    // A row runs in three steps: arm installs the callback while the tree sleeps, trigger sets it
    // off, and check looks at what is left.
    struct Row {
        const char* what;
        std::function<void(GameObject* parent, GameObject* a, GameObject* b, Acting* actor)> arm;
        std::function<void(GameObject* parent)> trigger;
        std::function<void(GameObject* parent)> check;
    } rows[] = {
        {"Awake destroys a sibling not yet woken",
         [](GameObject*, GameObject*, GameObject* b, Acting* actor) {
             // b comes after a in the walk, so it vanishes while the activation still has it
             // ahead. Of the two children one remains.
             actor->onAwake = [b](Acting&) { DestroyImmediate(b); };
         },
         [](GameObject* p) { p->SetActive(true); }, [](GameObject* p) { EXPECT_EQ(p->childCount(), 1); }},
        {"OnEnable deactivates its own object",
         [](GameObject*, GameObject*, GameObject*, Acting* actor) {
             actor->onEnable = [](Acting& self) { self.gameObject()->SetActive(false); };
         },
         [](GameObject* p) { p->SetActive(true); },
         [](GameObject* p) {
             EXPECT_FALSE(p->GetChild(0)->activeSelf());
             EXPECT_FALSE(p->GetChild(0)->GetComponent<Acting>()->isActiveAndEnabled());
             // Only a drops out; the walk must go on and wake b in the same activation.
             EXPECT_TRUE(p->GetChild(1)->GetComponent<testing::Recorder>()->isActiveAndEnabled());
         }},
        {"Awake adds a component and a child",
         [](GameObject*, GameObject*, GameObject*, Acting* actor) {
             actor->onAwake = [](Acting& self) {
                 // The added component has no callbacks, so its own Awake adds nothing and the row
                 // ends with two components rather than recursing.
                 self.gameObject()->AddComponent<Acting>();
                 GameObject::Create("late", self.gameObject());
             };
         },
         [](GameObject* p) { p->SetActive(true); },
         [](GameObject* p) {
             EXPECT_EQ(p->GetChild(0)->GetComponents<Acting>().size(), 2u);
             for (auto* c : p->GetChild(0)->GetComponents<Acting>()) EXPECT_TRUE(c->isActiveAndEnabled());
             EXPECT_TRUE(p->GetChild(0)->GetChild(0)->activeInHierarchy());
         }},
        {"OnDisable moves a child out of the tree being destroyed is refused, nothing leaks",
         [](GameObject*, GameObject* a, GameObject* b, Acting* actor) {
             // Runs while the whole tree is being taken down. The row has no check of its own; the
             // loop below confirms that the parent is gone.
             actor->onDisable = [a, b](Acting&) { b->SetParent(a); };
         },
         [](GameObject* p) {
             p->SetActive(true);
             DestroyImmediate(p);
         },
         [](GameObject*) {}},
        {"OnDestroy destroys the whole tree again",
         [](GameObject* p, GameObject*, GameObject*, Acting* actor) {
             actor->onDestroy = [p](Acting&) {
                 // Both forms are called on a tree whose destruction is already under way, so the
                 // second request must not run the teardown again or leave work that touches freed
                 // objects in the next step.
                 DestroyImmediate(p);
                 Destroy(p);
             };
         },
         [](GameObject* p) {
             p->SetActive(true);
             DestroyImmediate(p);
         },
         [](GameObject*) {}},
        {"Awake removes an earlier component; the later ones still wake",
         [](GameObject*, GameObject* a, GameObject*, Acting* actor) {
             a->AddComponent<Acting>();
             // Removing the first component shifts the later ones down while the list is being
             // walked. An index carried on blindly would skip the second, which would then stay
             // asleep and fail the check.
             actor->onAwake = [](Acting& self) { DestroyImmediate(&self); };
         },
         [](GameObject* p) { p->SetActive(true); },
         [](GameObject* p) {
             GameObject* a = p->GetChild(0);
             ASSERT_EQ(a->GetComponents<Acting>().size(), 1u);
             EXPECT_TRUE(a->GetComponent<Acting>()->isActiveAndEnabled());
         }},
        {"Awake destroys its own object (deferred)",
         [](GameObject*, GameObject*, GameObject*, Acting* actor) {
             actor->onAwake = [](Acting& self) { Destroy(self.gameObject()); };
         },
         [](GameObject* p) { p->SetActive(true); },
         [](GameObject* p) { EXPECT_EQ(p->childCount(), 2) << "still there until the end of the frame"; }},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        GameObject* parent = GameObject::Create("parent");
        // Keeps the tree asleep while it is built, so no hook runs before its callback is
        // installed.
        parent->SetActive(false);
        Ref<GameObject> parentRef(parent);
        GameObject* a = GameObject::Create("a", parent);
        Acting* actor = a->AddComponent<Acting>();
        GameObject* b = GameObject::Create("b", parent);
        b->AddComponent<testing::Recorder>(&journal);
        row.arm(parent, a, b, actor);
        row.trigger(parent);
        // Some triggers destroy the parent themselves; its Ref then reads false, and the raw
        // pointer must not be used.
        if (parentRef)
            row.check(parent);
        // Carries out destroys that were deferred and runs a full frame over whatever tree the
        // hook left behind.
        runtime->Step(0.1);
        if (parentRef)
            DestroyImmediate(parent);
        EXPECT_FALSE(parentRef);
        Take();
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A hook that destroys its own object (or itself) at once and then goes on
// using its members, as an animation event or a click handler may: the memory
// stays until the hook returns, and the object reads dead after (checked under
// the sanitizers).
TEST_F(LifecycleTest, HookThatDestroysItsOwnObjectAtOnceFinishesSafely) {
    struct SelfDestroying : Component {
        std::string when;
        bool wholeObject = true;
        int touchedAfter = 0;
        void Run(const char* hook) {
            // Each hook calls in here, but just the one chosen for the round acts, so a single run
            // tests a single point of destruction.
            if (when != hook)
                return;
            if (wholeObject)
                DestroyImmediate(gameObject());
            else
                DestroyImmediate(this);
            // Reads one member and writes another after the destroy; for "Awake" it stores 5. The
            // DestroyHold in InvokeHook is what keeps this memory valid until the hook returns.
            touchedAfter = static_cast<int>(when.size());  // still our own memory
        }
        void Awake() override { Run("Awake"); }
        void OnEnable() override { Run("OnEnable"); }
        void Start() override { Run("Start"); }
        void Update() override { Run("Update"); }
        void LateUpdate() override { Run("LateUpdate"); }
    };
    for (const char* hook : {"Awake", "OnEnable", "Start", "Update", "LateUpdate"}) {
        for (bool wholeObject : {true, false}) {
            SCOPED_TRACE(std::string(hook) + (wholeObject ? ", whole object" : ", component alone"));
            GameObject* go = GameObject::Create("self");
            // Starts inactive so that the fields can be set before Awake, which would otherwise
            // run inside AddComponent.
            go->SetActive(false);
            auto* c = go->AddComponent<SelfDestroying>();
            c->when = hook;
            c->wholeObject = wholeObject;
            Ref<GameObject> objectRef(go);
            Ref<Component> componentRef(c);
            // The Awake and OnEnable rounds destroy their target inside this call; the other three
            // do so in the frames that follow.
            go->SetActive(true);
            // Even the LateUpdate round is over after the first frame, so the second one runs with
            // the component already gone from the loop.
            runtime->StepFrames(2, 0.1);
            EXPECT_FALSE(componentRef);
            // Destroying the component alone must leave its object alive; that object is then
            // removed so it does not linger into the next round.
            EXPECT_EQ(static_cast<bool>(objectRef), !wholeObject);
            if (objectRef)
                DestroyImmediate(objectRef.Get());
        }
    }
}

}  // namespace
}  // namespace engine
