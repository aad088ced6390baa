/*
 * Shows the item information overlay and a HUD of moving widgets with no game behind them:
 * descriptions, services and account are all members of the sample. The constructor makes the
 * descriptions and fills the locator, Build shows the overlay and then the HUD, and StartMoves
 * follows a frame later. The overlay has to come first because the flying coin starts at its
 * picture. The descriptions and services are handed out by address, so the sample must outlive the
 * screen it builds.
 */
#include "content/samples/ItemInfoSample.h"

#include <functional>

#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "state/items/components/ItemDataComponentDescriptions.h"
#include "state/items/components/ItemValueComponentDescription.h"
#include "state/user/LocalUser.h"
#include "ui/items/CostDisplay.h"
#include "ui/items/ItemViews.h"
#include "ui/layout/FlexibleLayoutGroup.h"
#include "ui/paths/UITagPathBase.h"
#include "ui/tags/UITag.h"
#include "ui/templates/ItemInfoTemplates.h"
#include "ui/templates/ViewStyle.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/RevealText.h"

namespace {

using engine::UiNode;
using engine::Vector2;
using HouseStyle::TextRole;

// One member of the family. The name is also the end of its picture's address, so "ClayBowl" needs
// a "Sprites/Items/ClayBowl"; value is what the item is worth in coins.
struct SampleMember {
    int id;
    const char* name;
    const char* text;
    int value;
};
// The order is the family's order, and the last row is the item on show, so a row added at the end
// changes the screen.
constexpr SampleMember kMembers[] = {
    {90001, "ClayBall", "A ball of river clay, soft enough to shape.", 1},
    {90002, "LittleCup", "A small cup, still warm from the kiln.", 2},
    {90003, "ClayBowl", "A sturdy bowl for the harbour kitchens. Merge two for a water jug.", 3},
};

std::shared_ptr<SpriteIconComponentDescription> SpriteIcon(const std::string& address) {
    auto icon = std::make_shared<SpriteIconComponentDescription>();
    icon->spriteReference = Halvorn::AssetManagement::AssetReference(address);
    return icon;
}

// A bundle picture by its address, or none when the content is not loaded.
std::shared_ptr<const engine::Sprite> Picture(const std::string& address) {
    return ViewStyle::FrameSprite({address.c_str(), {}});
}

std::shared_ptr<const engine::Sprite> Framed(const HouseStyle::Frame& frame) {
    return ViewStyle::FrameSprite(frame);
}

// Starts the sample's moves once the screen has been laid out (in its second frame).
class StartAfterLayout : public engine::Component {
  public:
    std::function<void()> start;
    void Start() override { StartRoutine(WaitForLayout()); }

  private:
    engine::Routine WaitForLayout() {
        // Start runs in the first frame, before the rectangles have their final places; the moves
        // read them, so they wait for the next.
        co_yield engine::NextFrame{};
        if (start)
            start();
    }
};

}  // namespace

ItemInfoSample::ItemInfoSample() {
    BuildDescriptions();
    accounts_.localUser = std::make_shared<LocalUser>(nullptr, nullptr, nullptr);
    // The locator gets the addresses of members, which hold because the sample cannot be copied.
    locator_.Register(&viewManager_);
    locator_.Register(&tags_);
    locator_.Register(&accounts_);
    // Comes after the registrations, so that the view manager finds them all in the locator.
    viewManager_.AssignServices(locator_);
}

ItemInfoSample::~ItemInfoSample() = default;

void ItemInfoSample::BuildDescriptions() {
    family_.id = 90000;
    family_.name = "Fam_SampleClay";
    for (const SampleMember& m : kMembers) {
        auto member = std::make_shared<ItemDescription>();
        member->id = m.id;
        member->name = m.name;
        auto merge = std::make_shared<MergeableItemComponentDescription>();
        merge->familyItem = &family_;
        auto value = std::make_shared<ItemValueComponentDescription>();
        value->value.count = m.value;
        // Just the address is taken here; coins_ gets its id, name and picture after the loop.
        value->value.resourceItemDescription = &coins_;
        auto text = std::make_shared<TextDescriptionComponentDescription>();
        text->description = m.text;
        member->componentDescriptions = {merge, SpriteIcon(std::string("Sprites/Items/") + m.name), value,
                                         text};
        // The family lists plain pointers, and members_ holds the shared ones that keep the items
        // alive. The members point back to family_, so the two belong together.
        family_.siblingItems.push_back(member.get());
        members_.push_back(member);
    }
    pearls_.id = 90010;
    pearls_.name = "Moonpearls";
    pearls_.componentDescriptions = {SpriteIcon("Sprites/Currency/Moonpearls")};
    coins_.id = 90011;
    coins_.name = "Coins";
    coins_.componentDescriptions = {SpriteIcon("Sprites/Currency/Coins")};
    // The price is 30 of the pearls, while the members' own values are in coins.
    price_ = ResourceCostDescription(&pearls_, 30);
    // With the three rows above this is ClayBowl, worth 3. back() needs at least one member.
    shownItem_ = members_.back()->CreateItem();
}

void ItemInfoSample::Build() {
    ItemInfoTemplates::Register();
    overlay = viewManager_.Show<ItemView>(ViewManager::TemplateReference(ItemInfoTemplates::kItemInfoOverlay),
                                          [this](ItemView* view) { view->SetItem(shownItem_); });
    // Without an overlay or its cost part the price is skipped, and the HUD is still built.
    if (engine::GameObject* cost = overlay ? overlay->gameObject()->Find("Panel/Cost") : nullptr) {
        cost->SetActive(true);
        cost->GetComponent<CostDisplay>()->SetObjectToConsume(&price_);
    }
    BuildHud();
}

void ItemInfoSample::BuildHud() {
    std::unique_ptr<engine::GameObject> tree = ViewStyle::ViewRoot("SampleHud", 60);
    UiNode hud(tree.get());
    hud.Stretch();

    // The coin counter the reward flies to, found by its tag.
    UiNode counter = hud.Row("CoinCounter", 8);
    counter.AnchorAt({0.95f, 0.975f}).Size(190, 64).ChildAlignment(engine::TextAnchor::MiddleRight);
    // Must be the same text as the reward path's endTag, since the path finds the counter by it.
    counter.object()->AddComponent<Halvorn::UI::UITag>(std::vector<std::string>{"CoinCounter"});
    counter.Picture("Coin", Picture("Sprites/Currency/Coins")).Preferred(60, 60);
    ViewStyle::Label(counter, "Amount", "120", TextRole::Number).Preferred(110, 60);

    // A progress bar moving to a half.
    UiNode bar = hud.Picture("Progress", Framed(HouseStyle::Frames::BarBack), engine::Image::Type::Sliced);
    bar.AnchorAt({0.05f, 0.975f}).Size(380, 40);
    UiNode fill = bar.Picture("Fill", Framed(HouseStyle::Frames::BarFill), engine::Image::Type::Sliced);
    // Both horizontal anchors are 0 and both vertical ones span 0 to 1, so the fill is as tall as
    // the bar and starts with no width at its left edge; the ProgressBar widens it.
    fill.Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size(0, 0);
    progressBar = bar.object()->AddComponent<ProgressBar>();
    progressBar->fillContainer = bar.rect();
    progressBar->fillRect = fill.rect();

    // A line of dialogue in a speech bubble.
    UiNode bubble =
        hud.Picture("Bubble", Framed(HouseStyle::Frames::SpeechBubble), engine::Image::Type::Sliced);
    bubble.AnchorAt({0.5f, 0.145f}).Size(640, 140);
    UiNode line = bubble.Child("Line");
    // The margins leave 640 - 72 = 568 by 140 - 48 = 92 for the text inside the bubble.
    line.Stretch(36, 24, 36, 24);
    auto* label = line.object()->AddComponent<engine::RichTextLabel>();
    HouseStyle::Apply(*label, TextRole::Body);
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->raycastTarget = false;
    dialogue = line.object()->AddComponent<RevealText>();
    // The curve is 1 from end to end, so the text appears at an even speed.
    dialogue->textSpeedCurve = engine::AnimationCurve({{0, 1}, {1, 1}});

    // Seven cells over three columns: rows of 3, 3 and 1, the last centred.
    UiNode grid = hud.Child("Grid");
    // Three columns take 3 * 44 + 2 * 6 = 144 of the 150; a fourth would need 194, so the layout
    // breaks after three. Three rows fit in the height in the same way.
    grid.AnchorAt({0.5f, 0.012f}).Size(150, 150);
    auto* layout = grid.object()->AddComponent<FlexibleLayoutGroup>();
    layout->SetCellSize({44, 44});
    layout->SetSpacing({6, 6});
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // The index starts at 0 and the names at 1, so i == 6 is "Cell7", the lone gold cell of the
    // last row.
    for (int i = 0; i < 7; ++i)
        grid.Panel("Cell" + std::to_string(i + 1),
                   i == 6 ? HouseStyle::Palette::Gold : HouseStyle::Palette::Teal);

    // The reward: a coin that flies from the item's picture to the counter.
    UiNode reward = hud.Picture("Reward", Picture("Sprites/Currency/Coins"));
    reward.Size(72, 72);
    rewardPath = reward.object()->AddComponent<CurvedUITagPath>();
    rewardPath->targetTransform = reward.rect();
    rewardPath->endTag = "CoinCounter";
    rewardPath->duration = 1.2f;
    rewardPath->curveFactor = 120;
    rewardPath->tweenEase = engine::AnimationCurve::Linear(0, 0, 1, 1);

    engine::GameObject* root = engine::GameObject::Adopt(std::move(tree));
    // The path needs the tag manager to find its end, so the services are given before the moves
    // can start.
    locator_.ProvideServices(*root);
    if (overlay)
        if (engine::GameObject* picture = overlay->gameObject()->Find("Panel/Description/Header/Picture"))
            rewardPath->startTransform = picture->transform();

    root->AddComponent<StartAfterLayout>()->start = [this] { StartMoves(); };
}

// Needs Build to have run, since BuildHud sets the pointers used here.
void ItemInfoSample::StartMoves() {
    progressBar->SetProgressAsync(0.5f, 0.5f);
    dialogue->SetText("Mirla: <b>That bowl</b> is just what the harbour kitchens asked for!");
    rewardPath->Run();
}
