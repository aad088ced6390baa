/*
 * Describes each reward icon as a row of a table and registers one builder per row. A builder
 * makes a detached object with a picture, a rewardlet and an initializer that knows the tag to fly
 * to. Nothing is built at registration; that happens when a template is asked for.
 */
#include "meta/rewardlets/RewardletTemplates.h"

#include <string>

#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "meta/rewardlets/Rewardlet.h"
#include "meta/rewardlets/UITagRewardletInitializer.h"
#include "ui/templates/ViewStyle.h"

namespace RewardletTemplates {
namespace {

// One row of the table. The name serves twice: "Coins" gives the object "RewardletCoins" and the
// registered template "Rewardlets/Coins".
struct Icon {
    const char* name;
    const char* picture;
    const char* endTag;
};

// The currencies' counters and the gifts' buttons, as the screens tag them.
constexpr Icon kIcons[] = {
    {"Coins", "Sprites/Currency/Coins", "Hud.Coins"},
    {"Stars", "Sprites/Currency/Stars", "Hud.Stars"},
    {"LampOil", "Sprites/Currency/LampOil", "Hud.Energy"},
    {"Moonpearls", "Sprites/Currency/Moonpearls", "Hud.Pearls"},
    {"MoonpearlsBought", "Sprites/Currency/MoonpearlsBought", "Hud.Pearls"},
    {"Fireflies", "Sprites/Currency/Fireflies", "Event.TokenCounter"},
    {"WardenLevel", "Sprites/Currency/WardenLevel", "Hud.LevelButton"},
    {"GiftToBoard", "Sprites/UI/Badge", "Board.RewardsButton"},
    {"GiftToHome", "Sprites/UI/Badge", "Home.PlayButton"},
};

std::unique_ptr<engine::GameObject> Build(const Icon& icon) {
    auto root =
        engine::GameObject::CreateDetached<engine::RectTransform>(std::string("Rewardlet") + icon.name);
    engine::UiNode node(root.get());
    node.Size(56, 56);
    auto* image = root->AddComponent<engine::Image>();
    image->SetSprite(ViewStyle::FrameSprite({icon.picture, {}}));
    image->preserveAspect = true;
    // The icon crosses buttons on its way and must not catch the clicks meant for them.
    image->raycastTarget = false;
    auto* rewardlet = root->AddComponent<Rewardlet>();
    // The reference canvas counts in pixels: a hop of 30 to 90 of them.
    rewardlet->bounceRange = {30, 90};
    auto* initializer = root->AddComponent<UITagRewardletInitializer>();
    // The initializer needs the rewardlet it sets up, so the rewardlet is added first.
    initializer->rewardlet = rewardlet;
    initializer->endTag = icon.endTag;
    return root;
}

}  // namespace

void Register() {
    // The builder keeps a reference to its row and runs later. That holds because kIcons lives as
    // long as the program; a copy local to this function would be gone by then.
    for (const Icon& icon : kIcons)
        engine::PrefabRegistry::Register(std::string("Rewardlets/") + icon.name,
                                         [&icon] { return Build(icon); });
}

}  // namespace RewardletTemplates
