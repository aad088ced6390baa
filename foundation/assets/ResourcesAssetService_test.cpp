/*
 * Checks how the service instantiates templates, both blocking and by request, against a small
 * catalog written to a temporary bundle. The fixture writes the catalog, registers the template's
 * factory and initializes a package, which each test hands to its own service. The request test
 * drives completion through the package's update, whereas the blocking test relies on the wait
 * inside the call.
 */
#include "foundation/assets/ResourcesAssetService.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/Transform.h"
#include "foundation/assets/AssetExceptions.h"
#include "foundation/assets/testing/TempBundle.h"

namespace Halvorn::AssetManagement {
namespace {

// Built-in resources with one template, "Box".
struct BuiltInTemplates : ::testing::Test {
    testing::TempBundle bundle;
    // The service is given this package explicitly, so the tests do not go through the shared
    // ContentPackage::Instance().
    Content::ContentPackage package;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    engine::LogCapture log;

    void SetUp() override {
        // Two names are in play: callers ask for "Box", and the catalog maps it to "Test.Box", the
        // key the factory is registered under.
        bundle.WriteFile("catalog.json",
                         R"({"format":1,"assets":[],"resources":[{"name":"Box","template":"Test.Box"}]})");
        engine::PrefabRegistry::Register("Test.Box",
                                         [] { return engine::GameObject::CreateDetached("Box"); });
        ASSERT_TRUE(package.Initialize(bundle.root()));
    }
    // The registry is reached statically and outlives the fixture, so the entry has to be taken
    // out for the next test's SetUp.
    void TearDown() override { engine::PrefabRegistry::Unregister("Test.Box"); }
};

TEST_F(BuiltInTemplates, InstantiatePlacesTheTemplateOrFailsForAMissingOne) {
    ResourcesAssetService resources(package);
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* box = resources.Instantiate("Box", parent->transform(), false);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name(), "Box(Clone)");
    EXPECT_EQ(box->parent(), parent);
    // The wait yields a null result for the unknown name, which Instantiate turns into the
    // exception.
    EXPECT_THROW(resources.Instantiate("Missing", parent->transform(), false), AssetNotFoundException);
    engine::DestroyImmediate(parent);
}

TEST_F(BuiltInTemplates, InstantiateAsyncAnswersTheNewInstance) {
    ResourcesAssetService resources(package);
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    const struct {
        const char* name;
        bool found;
    } cases[] = {{"Box", true}, {"Missing", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = resources.InstantiateAsync(c.name, parent->transform(), false);
        ASSERT_NE(request, nullptr);
        int completed = 0;
        // The handler is added before the update, so the count shows that completion is announced
        // exactly once, for the missing template as well.
        request->Completed.Add([&](IAssetRequest&) { ++completed; });
        package.Update();
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(completed, 1);
        engine::GameObject* instance = request->asset();
        EXPECT_EQ(instance != nullptr, c.found);
        if (instance) {
            // The instance itself, placed under the parent; a second request
            // makes a second instance.
            EXPECT_EQ(instance->parent(), parent);
            auto again = resources.InstantiateAsync(c.name, parent->transform(), false);
            package.Update();
            EXPECT_NE(again->asset(), instance);
        }
    }
    engine::DestroyImmediate(parent);
}

}  // namespace
}  // namespace Halvorn::AssetManagement
