/*
 * These tests drive blocking loads, sprite loads and instantiations through asset references
 * against a small bundle written to disk for each test. A reference and its callers share a load
 * by holder count, and the tests watch a handle's IsValid to see when the last holder is gone.
 * Image and transform loads are tied to scene objects instead, so there the release comes from
 * DestroyImmediate or from a second sprite. The final test needs no bundle and checks the lifetime
 * of a bare action.
 */
#include "foundation/assets/utils/AssetReferenceExtensions.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/PrefabRegistry.h"
#include "foundation/assets/FoundationDataAssets.h"
#include "foundation/assets/testing/TempBundle.h"
#include "foundation/assets/ui/AsyncOperationAction.h"
#include "foundation/assets/ui/AsyncOperationActionImageBehaviour.h"
#include "foundation/i18n/data/LanguageDescription.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::AssetManagement {
namespace {

using I18n::Data::LanguageDescription;
using Utils::AssetReferenceExtensions;
using Utils::ImageExtensions;
using Utils::TransformExtensions;

// Members are destroyed in reverse order: the runtime goes first, then the package, and the bundle
// with its files last. Keep this order when adding a member that uses one of them.
struct ReferenceFixture : ::testing::Test {
    testing::TempBundle bundle;
    Content::ContentPackage package;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();

    void SetUp() override {
        RegisterFoundationDataAssets();
        // The assets and the template are added before WriteCatalog, and the catalog is written
        // before the package initializes from the bundle's root. An asset added later would be
        // missing from the catalog that the package starts with.
        bundle.AddAsset("BalanceData/Localization/en",
                        R"({"_t":"Halvorn.I18n.Data.LanguageDescription","values":{"Hello":"Hello!"}})");
        bundle.AddSprite("Sprites/Coins", 64, 32);
        bundle.AddSprite("Sprites/Stars", 16, 16);
        bundle.AddTemplate("Templates/Box", "Test.RefBox");
        bundle.WriteCatalog();
        engine::PrefabRegistry::Register("Test.RefBox",
                                         [] { return engine::GameObject::CreateDetached("Box"); });
        ASSERT_TRUE(package.Initialize(bundle.root()));
    }
    // The prefab registry is shared beyond this fixture, so the factory is taken out again and
    // does not reach later tests.
    void TearDown() override { engine::PrefabRegistry::Unregister("Test.RefBox"); }
};

TEST_F(ReferenceFixture, LoadReferenceSharesALoadInProgress) {
    AssetReference reference("BalanceData/Localization/en", &package);
    const AsyncOperationHandle first = reference.LoadAssetAsync<LanguageDescription>();
    // The load must still be under way here, otherwise the next call would not exercise joining a
    // load in progress.
    EXPECT_FALSE(first.IsDone());
    // Another caller while it is loading: the same asset, one more holder.
    LanguageDescription* table = AssetUtils::LoadReference<LanguageDescription>(&reference);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(first.Result(), table);
    // Two holders exist now, one from LoadAssetAsync and one from LoadReference. ReleaseAsset
    // drops the count from 2 to 1, so the handle stays valid, and first.Release() drops it to 0.
    reference.ReleaseAsset();
    EXPECT_TRUE(first.IsValid()) << "the second holder keeps it";
    first.Release();
    EXPECT_FALSE(first.IsValid());
    EXPECT_THROW(AssetUtils::LoadReference<LanguageDescription>(nullptr), ArgumentNullException);
}

TEST_F(ReferenceFixture, EmptyReferenceLoadsNothing) {
    AssetReference empty("", &package);
    EXPECT_EQ(AssetReferenceExtensions::LoadAssetSync<LanguageDescription>(empty), nullptr);
    // A key that climbs out of its folder is treated like the empty key: the load returns null,
    // and the pending count of 0 below shows that neither call left an operation behind.
    AssetReference escaping("../Localization/en", &package);
    EXPECT_EQ(AssetReferenceExtensions::LoadAssetSync<LanguageDescription>(escaping), nullptr);
    EXPECT_EQ(package.PendingCount(), 0u);
    AssetReference good("BalanceData/Localization/en", &package);
    EXPECT_EQ(*AssetReferenceExtensions::LoadAssetSync<LanguageDescription>(good)->TryGetValue("Hello"),
              "Hello!");
    EXPECT_TRUE(good.IsValid());
    // The console is silenced around the refused load, because asking a reference that already
    // holds one to load again logs an error.
    engine::Log::SetConsoleEnabled(false);
    EXPECT_FALSE(good.LoadAssetAsync<LanguageDescription>().IsValid())
        << "a held reference does not load twice";
    engine::Log::SetConsoleEnabled(true);
}

TEST_F(ReferenceFixture, ASecondSpriteInTheSameImageReleasesTheFirst) {
    engine::GameObject* go = engine::GameObject::Create("Icon");
    auto* image = go->AddComponent<engine::Image>();
    // This object is a child of the icon's object, so destroying the icon at the end also destroys
    // this image and releases its sprite.
    auto* other = engine::GameObject::Create("Other", go)->AddComponent<engine::Image>();
    // Two of the references name the same key but are separate, so each has its own load. That is
    // why the first handle can end while the other image still shows the same sprite.
    AssetReference coins("Sprites/Coins", &package), stars("Sprites/Stars", &package),
        more("Sprites/Coins", &package);
    ImageExtensions::LoadSprite(*image, coins);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->size(), (engine::Vector2{64, 32}));
    const AsyncOperationHandle first = coins.OperationHandle();
    // A sprite for another image on another object leaves the first alone.
    ImageExtensions::LoadSprite(*other, more);
    EXPECT_TRUE(first.IsValid());
    ImageExtensions::LoadSprite(*image, stars);
    EXPECT_FALSE(first.IsValid()) << "the first sprite's load is released";
    EXPECT_EQ(image->sprite()->size(), (engine::Vector2{16, 16}));
    // The components are counted after a step of the runtime, so a replaced behaviour whose
    // removal waits for the frame to end is not counted.
    runtime->Step();
    EXPECT_EQ(go->GetComponents<UI::AsyncOperationActionImageBehaviour>().size(), 1u);
    EXPECT_TRUE(stars.OperationHandle().IsValid());
    engine::DestroyImmediate(go);
    EXPECT_FALSE(stars.OperationHandle().IsValid());
    EXPECT_FALSE(more.OperationHandle().IsValid());
}

TEST_F(ReferenceFixture, OneReferenceShownInTwoImagesLoadsOnceAndLastsWhileEitherIsThere) {
    // A task icon of balance data, shown by the task list and again when the list opens anew.
    AssetReference broom("Sprites/Coins", &package);
    auto* first = engine::GameObject::Create("First")->AddComponent<engine::Image>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<engine::Image>();
    engine::Log::SetConsoleEnabled(false);
    // The capture still records while console output is off, which lets the test check that the
    // second LoadSprite did not start a refused second load.
    engine::LogCapture log;
    ImageExtensions::LoadSprite(*first, broom);
    ImageExtensions::LoadSprite(*second, broom);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "already been loaded"));
    ASSERT_NE(second->sprite(), nullptr) << "the second image shows the picture too";
    EXPECT_EQ(second->sprite()->size(), (engine::Vector2{64, 32}));
    // Each image is one holder of the shared load. Destroying the first leaves one holder, and
    // destroying the second leaves none, which makes the reference itself invalid.
    engine::DestroyImmediate(first->gameObject());
    EXPECT_TRUE(broom.IsValid()) << "the load lasts while the second image holds it";
    engine::DestroyImmediate(second->gameObject());
    EXPECT_FALSE(broom.IsValid());
}

TEST_F(ReferenceFixture, InstantiatedReferenceIsReleasedWithItsParent) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    AssetReference box("Templates/Box", &package);
    // A null reference is allowed here and gives an empty handle, unlike
    // AssetUtils::LoadReference, which throws.
    EXPECT_FALSE(TransformExtensions::InstantiateReferenceAsync(*parent->transform(), nullptr).IsValid());
    const AsyncOperationHandle handle = TransformExtensions::InstantiateReference(*parent->transform(), &box);
    auto* instance = handle.ResultAs<engine::GameObject>();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->parent(), parent);
    EXPECT_FALSE(box.IsValid()) << "instantiation is not held by the reference";
    engine::DestroyImmediate(parent);
    EXPECT_FALSE(handle.IsValid());
    // The reference held nothing after the first instantiation, so it can be instantiated again,
    // here without a parent. The template overload returns the requested component of the new
    // object.
    EXPECT_NE(AssetReferenceExtensions::InstantiateSync<engine::Transform>(box, nullptr, false), nullptr);
}

// An action over no operation has nothing to wait for: its release is at once, and nothing keeps
// it alive afterwards (it used to hold itself until a completion that never comes).
TEST(AsyncOperationActionTest, AnActionOverAnInvalidHandleReleasesAtOnceAndIsNotKeptAlive) {
    auto action = std::make_shared<UI::AsyncOperationAction>(AsyncOperationHandle{});
    int released = 0;
    action->Released().Add([&released] { ++released; });
    action->Release();
    EXPECT_EQ(released, 1);
    // The weak pointer does not keep the action alive, so after the reset it expires only if the
    // action holds no reference to itself.
    const std::weak_ptr<UI::AsyncOperationAction> watched = action;
    action.reset();
    EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace Halvorn::AssetManagement
