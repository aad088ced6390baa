/*
 * Builds small object trees, runs them through the locator's injection and instantiation calls,
 * and checks the order of what happened. Consumers write one line per event to a journal owned by
 * the fixture, and their copies write to the same journal, so one list shows injection and
 * activation together. A test builds a tree or registers a prefab builder, makes the call, then
 * takes the journal and compares it. The failure tests also count scene roots and read the
 * template's active flag, to see that nothing is left behind.
 */
#include "foundation/locator/ServiceLocatorExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "foundation/assets/AssetExceptions.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/assets/testing/TempBundle.h"
#include "foundation/locator/IServiceConsumer.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn {
namespace {

using Journal = std::vector<std::string>;

class Greeter : public engine::Object {};

// A consumer that notes its injection and its lifecycle, so the order shows
// whether services were in place before Awake and OnEnable.
class Consumer : public engine::Cloneable<Consumer>, public IServiceConsumer {
  public:
    // The journal is borrowed and must outlive the component and its copies. The fail flag is
    // copied too, which is how a failure inside Instantiate is provoked.
    explicit Consumer(Journal* journal, bool fail = false) : journal_(journal), fail_(fail) {}
    void AssignServices(IServiceLocator& serviceLocator) override {
        // The line is written before the throw and the lookup, so a failing consumer still shows
        // up in the journal, but the line alone does not prove that a service arrived.
        Note("AssignServices");
        if (fail_)
            throw std::runtime_error("injection failed");
        greeter = serviceLocator.GetService<Greeter>();
    }
    void Awake() override { Note(greeter ? "Awake with services" : "Awake without services"); }
    void OnEnable() override { Note("OnEnable"); }

    Greeter* greeter = nullptr;

  private:
    // Reads the name at the moment of the event, so lines of a copied root begin with root(Clone)
    // and those of the template with root.
    void Note(const std::string& what) { journal_->push_back(gameObject()->name() + "." + what); }
    Journal* journal_;
    bool fail_;
};

// A component whose activation fails in the hook it is given.
class ThrowsOnActivation : public engine::Cloneable<ThrowsOnActivation> {
  public:
    explicit ThrowsOnActivation(std::string hook) : hook_(std::move(hook)) {}
    void Awake() override { Fail("Awake"); }
    void OnEnable() override { Fail("OnEnable"); }

  private:
    void Fail(const std::string& hook) {
        if (hook == hook_)
            throw std::runtime_error(hook + " failed");
    }
    std::string hook_;
};

// Gives each test a fresh runtime, a locator holding one Greeter, and an empty journal. Members
// are destroyed in reverse order, so the journal goes last and the pointers held by components
// stay valid while the runtime is torn down.
class LocatorSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        locator.Register(&greeter);
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // root (consumer) > active child (consumer) > inactive grandchild (consumer)
    //                 > inactive child (consumer)
    std::unique_ptr<engine::GameObject> MakeTemplate(bool failInChild = false) {
        // A detached tree does not wake its components, so building it writes nothing and the
        // first journal lines come from the call under test.
        auto root = engine::GameObject::CreateDetached("root");
        root->AddComponent<Consumer>(&journal);
        auto* child = engine::GameObject::Create("child", root.get());
        child->AddComponent<Consumer>(&journal, failInChild);
        auto* grandchild = engine::GameObject::Create("grandchild", child);
        grandchild->AddComponent<Consumer>(&journal);
        grandchild->SetActive(false);
        auto* hidden = engine::GameObject::Create("hidden", root.get());
        hidden->AddComponent<Consumer>(&journal);
        hidden->SetActive(false);
        return root;
    }
    Journal Take() { return std::exchange(journal, {}); }
    int RootsNamed(const std::string& name) {
        int count = 0;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (root->name() == name && root->IsAlive())
                ++count;
        return count;
    }

    Journal journal;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    ServiceLocator locator;
    Greeter greeter;
};

// The walk is depth first: grandchild comes before hidden, although hidden hangs directly under
// the root.
TEST_F(LocatorSceneTest, ProvideServicesReachesInactiveChildrenInHierarchyOrder) {
    auto tree = MakeTemplate();
    locator.ProvideServices(*tree);
    EXPECT_EQ(Take(), (Journal{"root.AssignServices", "child.AssignServices", "grandchild.AssignServices",
                               "hidden.AssignServices"}));
    for (Consumer* consumer : tree->GetComponentsInChildren<Consumer>(true))
        EXPECT_EQ(consumer->greeter, &greeter);
}

// The child writes its line and then throws; the missing grandchild and hidden lines show that the
// walk ended there.
TEST_F(LocatorSceneTest, AFailingConsumerStopsTheInjection) {
    auto tree = MakeTemplate(/*failInChild=*/true);
    EXPECT_THROW(locator.ProvideServices(*tree), std::runtime_error);
    EXPECT_EQ(Take(), (Journal{"root.AssignServices", "child.AssignServices"}));
}

// The four injection lines must come before the first Awake. Only root and child wake, because
// grandchild and hidden are inactive, yet those two have been injected as well. The root finishes
// both Awake and OnEnable before the child starts.
TEST_F(LocatorSceneTest, InstantiateInjectsBeforeActivation) {
    auto tree = MakeTemplate();
    engine::GameObject* copy = ServiceLocatorExtensions::Instantiate(locator, *tree);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "root(Clone)");
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_TRUE(tree->activeSelf());
    // Names of the copies keep their own names below the root.
    EXPECT_EQ(Take(),
              (Journal{"root(Clone).AssignServices", "child.AssignServices", "grandchild.AssignServices",
                       "hidden.AssignServices", "root(Clone).Awake with services", "root(Clone).OnEnable",
                       "child.Awake with services", "child.OnEnable"}));
}

// The copy is active only when the template is active and keepInactive is false: true with false
// gives true in the first row, true with true gives false in the third.
TEST_F(LocatorSceneTest, TemplateFlagsAndKeepInactive) {
    struct {
        std::string name;
        bool templateActive;
        bool keepInactive;
        bool copyActive;
    } cases[] = {
        {"active template", true, false, true},
        {"inactive template gives an inactive copy", false, false, false},
        {"keep inactive", true, true, false},
        {"inactive template kept inactive", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = MakeTemplate();
        tree->SetActive(c.templateActive);
        // nullptr means no parent and false means local placement, so only the last argument
        // varies here.
        engine::GameObject* copy =
            ServiceLocatorExtensions::Instantiate(locator, *tree, nullptr, false, c.keepInactive);
        EXPECT_EQ(copy->activeSelf(), c.copyActive);
        EXPECT_EQ(tree->activeSelf(), c.templateActive);
        // Injected either way.
        EXPECT_EQ(copy->GetComponent<Consumer>()->greeter, &greeter);
        Take();
    }
}

TEST_F(LocatorSceneTest, FailedInjectionRestoresTheTemplateAndLeavesNoCopy) {
    struct {
        std::string name;
        bool liveTemplate;
    } cases[] = {{"detached template", false}, {"template live in the scene", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto detached = MakeTemplate(/*failInChild=*/true);
        // The raw pointer is valid in both rows: detached keeps ownership in the first, and in the
        // second Adopt takes it over and returns the object now in the scene.
        engine::GameObject* tree = detached.get();
        if (c.liveTemplate)
            tree = engine::GameObject::Adopt(std::move(detached));
        // A template going live may write its own Awake lines; they are dropped so that the check
        // below sees only lines from the failed call.
        Take();
        const int before = RootsNamed("root(Clone)");
        EXPECT_THROW(ServiceLocatorExtensions::Instantiate(locator, *tree), std::runtime_error);
        EXPECT_TRUE(tree->activeSelf());
        EXPECT_EQ(RootsNamed("root(Clone)"), before);
        // Nothing of the copy woke up.
        for (const std::string& line : Take()) EXPECT_EQ(line.find("Awake"), std::string::npos) << line;
    }
}

// The root is activated before its child, so when the child's hook throws, the root of the copy is
// already awake. The call must then remove a partly running copy, not just one that never started.
TEST_F(LocatorSceneTest, AFailedActivationDestroysTheHalfBuiltCopy) {
    for (const std::string hook : {"Awake", "OnEnable"}) {
        SCOPED_TRACE(hook);
        auto tree = MakeTemplate();
        // Adding the component to the detached template does not run the hook; it throws only in
        // the active copy.
        tree->Find("child")->AddComponent<ThrowsOnActivation>(hook);
        const int before = RootsNamed("root(Clone)");
        EXPECT_THROW(ServiceLocatorExtensions::Instantiate(locator, *tree), std::runtime_error);
        EXPECT_TRUE(tree->activeSelf()) << "the template is restored";
        EXPECT_EQ(RootsNamed("root(Clone)"), before) << "no half-built copy is left in the scene";
    }
}

// The typed form returns the component on the copy instead of the object. Given a component, it
// copies the object that carries it and returns the counterpart on the copy.
TEST_F(LocatorSceneTest, ComponentFormsAndParent) {
    auto tree = MakeTemplate();
    engine::GameObject* holder = engine::GameObject::Create("holder");
    Consumer* fromObject =
        ServiceLocatorExtensions::Instantiate<Consumer>(locator, *tree, holder->transform());
    ASSERT_NE(fromObject, nullptr);
    EXPECT_EQ(fromObject->gameObject()->parent(), holder);
    Consumer* templateComponent = tree->GetComponent<Consumer>();
    Consumer* fromComponent = ServiceLocatorExtensions::Instantiate(locator, *templateComponent);
    ASSERT_NE(fromComponent, nullptr);
    EXPECT_NE(fromComponent, templateComponent);
    EXPECT_EQ(fromComponent->greeter, &greeter);
    EXPECT_EQ(fromComponent->gameObject()->parent(), nullptr);
}

// The item sits at 10 + 1 = 11 on x in the world. The target has another position and twice the
// scale, so keeping local values and keeping world values give different results.
TEST_F(LocatorSceneTest, LocalOrWorldPlacement) {
    engine::GameObject* holder = engine::GameObject::Create("holder");
    holder->transform()->SetPosition({10, 0, 0});
    engine::GameObject* item = engine::GameObject::Create("item", holder);
    item->transform()->SetLocalPosition({1, 2, 0});
    engine::GameObject* target = engine::GameObject::Create("target");
    target->transform()->SetPosition({-5, 0, 0});
    target->transform()->SetLocalScale({2, 2, 2});

    // Local placement keeps (1, 2, 0), which under the target means -5 + 2 * 1 = -3 on x and 2 * 2
    // = 4 on y in the world.
    engine::GameObject* local =
        ServiceLocatorExtensions::Instantiate(locator, *item, target->transform(), false);
    EXPECT_EQ(local->transform()->localPosition(), (engine::Vector3{1, 2, 0}));
    // World placement keeps (11, 2, 0) and scale 1, so under the target the local x becomes (11 +
    // 5) / 2 = 8 and the local scale 0.5.
    engine::GameObject* world =
        ServiceLocatorExtensions::Instantiate(locator, *item, target->transform(), true);
    EXPECT_EQ(world->transform()->position(), (engine::Vector3{11, 2, 0}));
    EXPECT_EQ(world->transform()->lossyScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(LocatorSceneTest, Prefabs) {
    Journal* journal = &this->journal;
    engine::PrefabRegistry::Register("LocatorTestCard", [journal] {
        auto root = engine::GameObject::CreateDetached("Card");
        root->AddComponent<Consumer>(journal);
        return root;
    });
    engine::PrefabRegistry::Register("LocatorTestHiddenCard", [journal] {
        auto root = engine::GameObject::CreateDetached("HiddenCard");
        root->AddComponent<Consumer>(journal);
        root->SetActive(false);
        return root;
    });
    engine::PrefabRegistry::Register("LocatorTestBrokenCard", [journal] {
        auto root = engine::GameObject::CreateDetached("BrokenCard");
        root->AddComponent<Consumer>(journal, true);
        return root;
    });
    Consumer* card = ServiceLocatorExtensions::InstantiatePrefab<Consumer>(locator, "LocatorTestCard");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->gameObject()->activeSelf());
    EXPECT_EQ(Take(), (Journal{"Card(Clone).AssignServices", "Card(Clone).Awake with services",
                               "Card(Clone).OnEnable"}));
    engine::GameObject* hidden =
        ServiceLocatorExtensions::InstantiatePrefab(locator, "LocatorTestHiddenCard");
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_THROW(ServiceLocatorExtensions::InstantiatePrefab(locator, "LocatorTestBrokenCard"),
                 std::runtime_error);
    EXPECT_EQ(RootsNamed("BrokenCard(Clone)"), 0);
    EXPECT_THROW(ServiceLocatorExtensions::InstantiatePrefab(locator, "NoSuchPrefab"), ArgumentException);
    // The registry is static and its builders point to this fixture's journal, so the names are
    // removed before the fixture goes away.
    for (const char* name : {"LocatorTestCard", "LocatorTestHiddenCard", "LocatorTestBrokenCard"})
        engine::PrefabRegistry::Unregister(name);
}

}  // namespace
}  // namespace Halvorn

namespace Halvorn {
namespace {

// An address leads through the catalog to a prefab name, and that name to a builder in the
// registry, so both must be in place before the first call.
TEST_F(LocatorSceneTest, CatalogAddressesNameTheirPrefabs) {
    Journal* journal = &this->journal;
    engine::PrefabRegistry::Register("LocatorTestCatalogCard", [journal] {
        auto root = engine::GameObject::CreateDetached("CatalogCard");
        root->AddComponent<Consumer>(journal);
        return root;
    });
    AssetManagement::testing::TempBundle bundle;
    // Entries are added before WriteCatalog, and the catalog is written before Initialize is given
    // the bundle.
    bundle.AddTemplate("Templates/Card", "LocatorTestCatalogCard");
    bundle.AddTextAsset("Texts/Hello", "hello");
    bundle.WriteCatalog();
    // The catalog forms read the process's content package.
    ASSERT_TRUE(AssetManagement::Content::ContentPackage::Instance().Initialize(bundle.root()));

    Consumer* byAddress =
        ServiceLocatorExtensions::Instantiate<Consumer>(locator, std::string("Templates/Card"));
    ASSERT_NE(byAddress, nullptr);
    EXPECT_EQ(byAddress->greeter, &greeter);
    EXPECT_TRUE(byAddress->gameObject()->activeSelf());

    const AssetManagement::AssetReference reference("Templates/Card");
    engine::GameObject* byReference =
        ServiceLocatorExtensions::Instantiate(locator, reference, nullptr, false, true);
    EXPECT_FALSE(byReference->activeSelf());
    EXPECT_EQ(byReference->GetComponent<Consumer>()->greeter, &greeter);

    try {
        ServiceLocatorExtensions::Instantiate<Consumer>(locator, std::string("Templates/Missing"));
        ADD_FAILURE() << "no exception";
    } catch (const AssetManagement::AssetNotFoundException& e) {
        EXPECT_STREQ(e.what(), "Templates/Missing");
    }

    AssetManagement::AsyncOperationHandle handle;
    auto* text = ServiceLocatorExtensions::LoadReference<AssetManagement::TextAsset>("Texts/Hello", handle);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hello");
    EXPECT_TRUE(handle.IsValid());
    handle.Release();
    engine::PrefabRegistry::Unregister("LocatorTestCatalogCard");
}

}  // namespace
}  // namespace Halvorn
