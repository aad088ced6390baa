/*
 * Builds small object trees in a live runtime and checks what the scene API reports about them:
 * component lookup, activity, sibling order, parenting, cloning, removal and search across scenes.
 * Several tests start from the same tree, in which each component carries a distinct text, so
 * comparing a list of texts checks both which components were found and in what order. Hook order
 * is checked separately, through Recorder components that write to the fixture's journal. Tests
 * that provoke errors silence the console, read the message from a LogCapture, and switch the
 * console on again before they end.
 */
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/testing/Recorder.h"

namespace engine {
namespace {

// Has no tie to Component, so getting here from a component pointer takes a cross-cast at run
// time.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

// A component that is found by its own class, by its base and by an interface.
struct Named : Component {
    explicit Named(std::string t) : text(std::move(t)) {}
    std::string text;
};
// Component comes in once, through Named, so conversion to it is unambiguous. IGreeter is a second
// base with its own subobject, so its address can differ from that of the component.
struct Greeter : Named, IGreeter {
    using Named::Named;
    std::string Greet() const override { return "hi " + text; }
};

class GameObjectTest : public ::testing::Test {
  protected:
    // Declared before the runtime: its shutdown still writes to it.
    std::vector<std::string> journal;
    std::unique_ptr<Runtime> runtime = Runtime::WithManualClock();

    // root(r1, r2)
    //   a(a1)          active
    //     a.x(ax1)     inactive
    //   b(b1, b2)
    GameObject* BuildTree() {
        GameObject* root = GameObject::Create("root");
        root->AddComponent<Named>("r1");
        root->AddComponent<Greeter>("r2");
        GameObject* a = GameObject::Create("a", root);
        a->AddComponent<Named>("a1");
        GameObject* ax = GameObject::Create("x", a);
        ax->AddComponent<Greeter>("ax1");
        // Switched off once its component is in place. The object's own flag is what hides ax1
        // from the default queries; its parent stays active.
        ax->SetActive(false);
        GameObject* b = GameObject::Create("b", root);
        b->AddComponent<Greeter>("b1");
        b->AddComponent<Named>("b2");
        return root;
    }

    // Reduces found components to their texts. With T as IGreeter the cast goes sideways to Named,
    // so each component passed in must also be a Named; otherwise the cast yields null.
    template <class T>
    static std::vector<std::string> Texts(const std::vector<T*>& found) {
        std::vector<std::string> out;
        for (T* t : found) out.push_back(dynamic_cast<Named*>(t)->text);
        return out;
    }
};

TEST_F(GameObjectTest, QueriesInHierarchyOrder) {
    GameObject* root = BuildTree();
    using V = std::vector<std::string>;
    EXPECT_EQ(Texts(root->GetComponents<Named>()), (V{"r1", "r2"}));
    EXPECT_EQ(Texts(root->GetComponentsInChildren<Named>()), (V{"r1", "r2", "a1", "b1", "b2"}));
    // Including the inactive object puts ax1 between a1 and b1, which shows a depth-first walk:
    // going level by level would list it last.
    EXPECT_EQ(Texts(root->GetComponentsInChildren<Named>(true)), (V{"r1", "r2", "a1", "ax1", "b1", "b2"}));
    EXPECT_EQ(Texts(root->GetComponentsInChildren<IGreeter>()), (V{"r2", "b1"}));
    EXPECT_EQ(Texts(root->GetComponentsInChildren<IGreeter>(true)), (V{"r2", "ax1", "b1"}));
    EXPECT_EQ(root->GetComponent<IGreeter>()->Greet(), "hi r2");
    // The Greeter pointer is converted to IGreeter for the comparison, so this tests for the same
    // object, not for equal raw addresses.
    EXPECT_EQ(root->GetComponent<Greeter>(), root->GetComponent<IGreeter>());
    // The search in children starts with the object itself: b1 sits on b, not below it.
    EXPECT_EQ(dynamic_cast<Named*>(root->Find("b")->GetComponentInChildren<IGreeter>())->text, "b1");
}

TEST_F(GameObjectTest, InactiveObjectsAreSkippedUnlessAsked) {
    GameObject* root = BuildTree();
    // The path is relative to root, and it reaches x although x is inactive.
    GameObject* ax = root->Find("a/x");
    ASSERT_NE(ax, nullptr);
    EXPECT_FALSE(ax->activeInHierarchy());
    EXPECT_EQ(ax->GetComponentInChildren<Greeter>(), nullptr);
    EXPECT_NE(ax->GetComponentInChildren<Greeter>(true), nullptr);
    // In parents: the object itself first, then up; inactive ones only when asked.
    EXPECT_EQ(ax->GetComponentInParent<Named>()->text, "a1") << "the inactive object itself is skipped";
    EXPECT_EQ(ax->GetComponentInParent<Named>(true)->text, "ax1");
    GameObject* a = root->Find("a");
    // a holds a plain Named, which is no IGreeter, so the search climbs to root and stops at r2.
    EXPECT_EQ(a->GetComponentInParent<IGreeter>(), root->GetComponent<IGreeter>());
    // Nearest object first, and within one object the order in which components were added.
    EXPECT_EQ(Texts(a->GetComponentsInParent<Named>()), (std::vector<std::string>{"a1", "r1", "r2"}));
    root->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Named>(), nullptr);
    EXPECT_FALSE(a->activeInHierarchy());
    // Turning root off changes what a reports for the hierarchy but leaves its own flag alone, so
    // a comes back when root does.
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(GameObjectTest, SiblingOrderAndReparenting) {
    GameObject* root = BuildTree();
    GameObject* a = root->Find("a");
    GameObject* b = root->Find("b");
    EXPECT_EQ(a->GetSiblingIndex(), 0);
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(1), a);
    // With two children the valid indices are 0 and 1; an index past the end gives null.
    EXPECT_EQ(root->GetChild(2), nullptr);
    a->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), a);

    // A new child goes to the end: a already has x at index 0, so b lands at 1.
    b->SetParent(a);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->GetChild(1), b);
    EXPECT_TRUE(b->IsChildOf(root));
    EXPECT_EQ(root->Find("a/b"), b);

    // A null parent makes b a root object of the same scene; it does not detach it from the scene.
    b->SetParent(nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(b->scene(), root->scene());
}

TEST_F(GameObjectTest, ParentingUnderOwnDescendantIsRefused) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    GameObject* root = BuildTree();
    GameObject* ax = root->Find("a/x");
    // Either call would close a loop in the parent chain. A refused move must leave the existing
    // links as they were, which the checks on both parents confirm.
    root->SetParent(ax);
    root->SetParent(root);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(ax->parent(), root->Find("a"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
}

TEST_F(GameObjectTest, MovingUnderAnInactiveParentDisablesAndBack) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* mover = GameObject::Create("m");
    mover->AddComponent<testing::Recorder>(&journal)->recordFrameCalls = false;
    mover->SetParent(off);
    mover->SetParent(nullptr);
    // The first two entries come from adding the component. After that ParentChanged precedes the
    // change of activity on both moves, so a hook already sees the new parent when it is disabled
    // or enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"m.Awake", "m.OnEnable", "m.ParentChanged", "m.OnDisable",
                                                 "m.ParentChanged", "m.OnEnable"}));
}

TEST_F(GameObjectTest, DetachedTreeRunsNothingUntilAdopted) {
    auto tree = GameObject::CreateDetached("t");
    tree->AddComponent<testing::Recorder>(&journal);
    // A child created under a detached parent is detached as well, so its hooks wait too.
    GameObject::Create("child", tree.get())->AddComponent<testing::Recorder>(&journal);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(tree->scene(), nullptr);
    EXPECT_EQ(tree->GetComponentsInChildren<testing::Recorder>().size(), 2u) << "queries work before placing";
    // Ownership passes to the scene here, and the hooks held back so far run inside the call: the
    // parent's Awake and OnEnable, then the child's.
    GameObject* placed = GameObject::Adopt(std::move(tree));
    EXPECT_EQ(journal, (std::vector<std::string>{"t.Awake", "t.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(placed->scene(), SceneManager::GetActiveScene());
}

TEST_F(GameObjectTest, AddingATransformSubclassReplacesTheTransform) {
    struct Special : Transform {};
    GameObject* go = GameObject::Create("ui");
    go->transform()->SetLocalPosition({3, 4, 0});
    Ref<Transform> old(go->transform());
    // The new transform takes over the position and slot 0 of the old one, which is destroyed; the
    // Ref to it therefore reads false.
    auto* special = go->AddComponent<Special>();
    EXPECT_EQ(go->transform(), special);
    EXPECT_EQ(go->GetComponentAt(0), special);
    EXPECT_EQ(special->localPosition(), Vector3(3, 4, 0));
    EXPECT_FALSE(old);
    GameObject* direct = GameObject::Create<Special>("direct");
    EXPECT_NE(dynamic_cast<Special*>(direct->transform()), nullptr);
}

TEST_F(GameObjectTest, RemovingAComponent) {
    GameObject* go = GameObject::Create("g");
    auto* named = go->AddComponent<Named>("n");
    Ref<Named> ref(named);
    DestroyImmediate(named);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Named>(), nullptr);
    Log::SetConsoleEnabled(false);
    LogCapture log;
    // An object must keep a transform, so both the immediate and the deferred form are refused
    // with an error.
    DestroyImmediate(go->transform());
    Destroy(go->transform());
    Log::SetConsoleEnabled(true);
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Transform cannot be destroyed"));
}

TEST_F(GameObjectTest, CloneCopiesTreeAndRemapsInnerReferences) {
    struct Link : Cloneable<Link> {
        int value = 0;
        Transform* target = nullptr;
        GameObject* outside = nullptr;
        // Map turns a pointer into the source tree into its counterpart in the copy. The other
        // pointer is not mapped, so it keeps the value the member copy gave it.
        void RemapReferences(const CloneMap& map) override { target = map.Map(target); }
    };
    GameObject* outside = GameObject::Create("outside");
    GameObject* src = GameObject::Create("src");
    GameObject* child = GameObject::Create("child", src);
    child->SetActive(false);
    auto* link = src->AddComponent<Link>();
    link->value = 7;
    link->target = child->transform();
    link->outside = outside;

    auto copy = src->Clone();
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Link>();
    EXPECT_EQ(copied->value, 7);
    EXPECT_EQ(copied->target, copy->GetChild(0)->transform()) << "inner reference points into the copy";
    EXPECT_EQ(copied->outside, outside) << "outer reference is kept";
    EXPECT_FALSE(copy->GetChild(0)->activeSelf());

    Log::SetConsoleEnabled(false);
    LogCapture log;
    src->AddComponent<Named>("not cloneable");
    // Cloning is all or nothing: Link alone could be copied, but one component that cannot be
    // makes the whole result null.
    EXPECT_EQ(src->Clone(), nullptr);
    // A subclass that only inherits its base's Clone would be sliced: refused too.
    struct Sliced : Link {};
    GameObject* other = GameObject::Create("other");
    other->AddComponent<Sliced>();
    EXPECT_EQ(other->Clone(), nullptr);
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be cloned"));
}

TEST_F(GameObjectTest, FindObjectsOfTypeSearchesLoadedScenes) {
    GameObject* root = BuildTree();
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Greeter>("k");
    DontDestroyOnLoad(kept);
    // Belongs to no scene, so its "d" is missing from both lists, even the one that includes
    // inactive objects.
    auto detached = GameObject::CreateDetached("nowhere");
    detached->AddComponent<Greeter>("d");
    EXPECT_EQ(Texts(FindObjectsOfType<IGreeter>()), (std::vector<std::string>{"r2", "b1", "k"}));
    EXPECT_EQ(Texts(FindObjectsOfType<IGreeter>(true)), (std::vector<std::string>{"r2", "ax1", "b1", "k"}));
    EXPECT_EQ(FindObjectOfType<Greeter>(), root->GetComponent<Greeter>());
}

}  // namespace
}  // namespace engine
