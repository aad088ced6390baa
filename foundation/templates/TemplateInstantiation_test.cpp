// Template files named by the content catalog go through the one
// instantiation path: built fresh, services injected before activation, and
// a file that does not build answers null and leaves nothing in the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/reflection/Reflect.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "foundation/assets/testing/TempBundle.h"
#include "foundation/locator/IServiceConsumer.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "foundation/templates/testing/TemplateTestTypes.h"

namespace Halvorn::Templates {
namespace {

// The service the tests look for. The fixture registers its own instance, so an injected pointer
// can be compared with the address of `helper`.
class Helper : public engine::Object {};

// Notes whether its services were in place when it woke.
class InjectedStep : public engine::Cloneable<InjectedStep>, public IServiceConsumer {
  public:
    void AssignServices(IServiceLocator& locator) override { helper = locator.GetService<Helper>(); }
    // The result is fixed at this moment: if activation came before AssignServices, the flag would
    // stay false even though `helper` is filled in later. It therefore proves the order, which
    // `helper` alone cannot.
    void Awake() override { awokeWithServices = helper != nullptr; }
    Helper* helper = nullptr;
    bool awokeWithServices = false;
};

class TemplateInstantiationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::RegisterTemplateTestTypes();
        // The string must match the "_t" value in the template files below, since that is how a
        // file names the component.
        engine::Reflect<InjectedStep>("InjectedStep, Tests").Base<engine::Component>();
        engine::Log::SetConsoleEnabled(false);
        locator.Register(&helper);
    }
    void TearDown() override {
        engine::Log::SetConsoleEnabled(true);
        // Runs after each test, also when the part was never registered or is already removed, so
        // a test stopped early by an ASSERT leaves no registration for the next.
        engine::PrefabRegistry::Unregister("TemplateTestPart");
    }
    std::size_t Roots() const { return engine::SceneManager::GetActiveScene()->GetRootGameObjects().size(); }
    // Call this after the last AddTemplateFile: the catalog is written here and the package then
    // reads the bundle from its root.
    void UseBundle() {
        bundle.WriteCatalog();
        ASSERT_TRUE(AssetManagement::Content::ContentPackage::Instance().Initialize(bundle.root()));
    }

    // Declared first, so it is built before the other members and destroyed after them.
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    ServiceLocator locator;
    Helper helper;
    AssetManagement::testing::TempBundle bundle;
};

TEST_F(TemplateInstantiationTest, AFileTemplateIsInjectedBeforeItsActivationAndBuiltAnewEachTime) {
    bundle.AddTemplateFile("Templates/Step",
                           R"({"name": "Step", "components": [{"_t": "InjectedStep, Tests"}],
        "children": [{"name": "Later", "active": false, "components": [{"_t": "InjectedStep, Tests"}]}]})");
    UseBundle();
    auto* first = ServiceLocatorExtensions::Instantiate<InjectedStep>(locator, std::string("Templates/Step"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->awokeWithServices);
    EXPECT_EQ(first->gameObject()->name(), "Step(Clone)");
    // Injection reaches the inactive child too, although only the active root is expected to have
    // woken.
    EXPECT_EQ(first->gameObject()->Find("Later")->GetComponent<InjectedStep>()->helper, &helper);
    EXPECT_FALSE(first->gameObject()->Find("Later")->activeSelf());

    engine::GameObject* second = ServiceLocatorExtensions::Instantiate(
        locator, AssetManagement::AssetReference("Templates/Step"), nullptr, false, true);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first->gameObject());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->GetComponent<InjectedStep>()->helper, &helper);
}

TEST_F(TemplateInstantiationTest, AFileThatDoesNotBuildAnswersNullAndLeavesNothingInTheScene) {
    // No node of this file is called "Nowhere", so the icon link cannot be resolved, while both
    // component types are valid.
    bundle.AddTemplateFile("Templates/Broken",
                           R"({"name": "Broken", "components": [{"_t": "InjectedStep, Tests"},
        {"_t": "KindsProbe, Tests", "icon": "Nowhere"}]})");
    engine::PrefabRegistry::Register("TemplateTestPart",
                                     [] { return engine::GameObject::CreateDetached("Part"); });
    bundle.AddTemplateFile("Templates/WithPart",
                           R"({"name": "Host", "children": [{"template": "TemplateTestPart"}]})");
    UseBundle();
    const std::size_t before = Roots();

    EXPECT_EQ(ServiceLocatorExtensions::Instantiate<InjectedStep>(locator, std::string("Templates/Broken")),
              nullptr);
    EXPECT_EQ(Roots(), before);
    // A probe made during the failed attempt must also have been destroyed, which the root count
    // alone would not show.
    EXPECT_EQ(testing::KindsProbe::alive, 0);

    // Read and checked while its code template was there; built without it.
    ASSERT_NE(ServiceLocatorExtensions::InstantiateAddress(locator, "Templates/WithPart"), nullptr);
    // Counted after the successful build, because that object stays in the scene and the failing
    // call must add nothing to it.
    const std::size_t withOne = Roots();
    engine::PrefabRegistry::Unregister("TemplateTestPart");
    EXPECT_EQ(ServiceLocatorExtensions::InstantiateAddress(locator, "Templates/WithPart"), nullptr);
    EXPECT_EQ(Roots(), withOne);
}

}  // namespace
}  // namespace Halvorn::Templates
