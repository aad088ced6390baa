// Item icons: the sprite icon component shows its sprite in an image under a container, and the
// two-container form shows exactly one of the containers.
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/assets/testing/TempBundle.h"
#include "state/items/ItemDescription.h"
#include "state/items/components/ItemDataComponentDescriptions.h"

namespace {

// The members' order matters: they are destroyed in reverse, so the description with its sprite
// reference goes before the runtime, the package that the reference points to, and the bundle.
class ItemIconsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bundle.AddSprite("Sprites/Currency/Coins", 64, 32);
        bundle.WriteCatalog();
        // The catalog has to be written before this call, as the package is initialized from the
        // bundle's root.
        ASSERT_TRUE(package.Initialize(bundle.root()));
        auto sprite = std::make_shared<SpriteIconComponentDescription>();
        sprite->id = 1;
        sprite->spriteReference =
            Halvorn::AssetManagement::AssetReference("Sprites/Currency/Coins", &package);
        // The description shares ownership, which keeps the raw spriteIcon pointer usable for the
        // whole test.
        coins.componentDescriptions.push_back(sprite);
        spriteIcon = sprite.get();
        icons = engine::GameObject::Create("Icons");
        spriteContainer = engine::GameObject::Create("Sprite", icons);
        iconContainer = engine::GameObject::Create("Icon", icons);
        // Starts inactive so that a test can tell whether making the icon activates it.
        spriteContainer->SetActive(false);
    }
    // Runs before the members are destroyed, so the images go while the runtime and the package
    // still exist.
    void TearDown() override { engine::DestroyImmediate(icons); }

    Halvorn::AssetManagement::testing::TempBundle bundle;
    Halvorn::AssetManagement::Content::ContentPackage package;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    ItemDescription coins;
    const SpriteIconComponentDescription* spriteIcon = nullptr;
    engine::GameObject* icons = nullptr;
    engine::GameObject* spriteContainer = nullptr;
    engine::GameObject* iconContainer = nullptr;
};

TEST_F(ItemIconsTest, ASpriteIconShowsTheSpriteContainerOnly) {
    EXPECT_TRUE(coins.CreateIcon(*iconContainer->transform(), *spriteContainer->transform()));
    EXPECT_TRUE(spriteContainer->activeSelf()) << "the inactive container was activated";
    EXPECT_FALSE(iconContainer->activeSelf());
    auto* image = spriteContainer->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->preserveAspect);
    ASSERT_NE(image->sprite(), nullptr);
    // The 64 by 32 size given to the bundle in SetUp shows that the sprite came from the catalog.
    EXPECT_EQ(image->sprite()->size(), (engine::Vector2{64, 32}));
}

TEST_F(ItemIconsTest, WithoutAnIconTheSpriteContainerIsHiddenAndNothingIsMade) {
    // Has no components at all, so both the sprite search and the general search come back empty.
    ItemDescription plain;
    // Activated first, since SetUp leaves it inactive and the check for hiding would otherwise
    // pass without any work.
    spriteContainer->SetActive(true);
    EXPECT_FALSE(plain.CreateIcon(*iconContainer->transform(), *spriteContainer->transform()));
    EXPECT_FALSE(spriteContainer->activeSelf());
    EXPECT_TRUE(iconContainer->activeSelf());
    EXPECT_EQ(iconContainer->GetComponent<engine::Image>(), nullptr);
    EXPECT_FALSE(plain.CreateIcon(*iconContainer->transform()));
}

TEST_F(ItemIconsTest, IconsOfOneItemShareTheSpriteUntilTheirImagesGo) {
    engine::GameObject* second = engine::GameObject::Create("Second", icons);
    // Added before the icon is made, so GetOrCreateImage finds it instead of adding its own.
    auto* existing = second->AddComponent<engine::Image>();
    EXPECT_TRUE(coins.CreateSpriteIcon(*spriteContainer->transform()));
    EXPECT_TRUE(coins.CreateSpriteIcon(*second->transform()));
    EXPECT_EQ(second->GetComponent<engine::Image>(), existing) << "an image already there is used";
    // The flag is set only on an image that the component adds, so one already there keeps its
    // setting.
    EXPECT_FALSE(existing->preserveAspect);
    // The same pointer in both images: the second call found the reference valid and joined the
    // first load.
    EXPECT_EQ(existing->sprite(), spriteContainer->GetComponent<engine::Image>()->sprite());
    // Watches the load without acquiring it, so the two images remain its only counted holders.
    const auto load = spriteIcon->spriteReference.OperationHandle();
    // Two icons mean two holds, one from starting the load and one from Acquire; this gives back
    // the first.
    engine::DestroyImmediate(spriteContainer);
    EXPECT_TRUE(load.IsValid()) << "the second icon still holds the sprite";
    engine::DestroyImmediate(second);
    // With the last hold gone the load ends, although the description still has its reference.
    EXPECT_FALSE(load.IsValid());
}

}  // namespace
