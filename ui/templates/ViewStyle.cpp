/*
 * Turns the house style into ready-made UI nodes: view roots, shades, panels, labels, buttons and
 * tooltip frames. The templates stack these helpers, and the helpers build on each other, the
 * localized ones on the plain ones and the framed ones on Framed. Frame pictures come from the
 * content package and are kept in a cache that lasts as long as the program; without a picture a
 * flat colour is used, so the templates can be built before the content is there.
 */
#include "ui/templates/ViewStyle.h"

#include <map>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/assets/AssetType.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "ui/widgets/SingleTouchButton.h"

namespace ViewStyle {

// Copies only font, size, weight and colour; alignment and wrapping keep the engine's defaults,
// which TextOf then replaces.
engine::TextStyle PlainTextOf(HouseStyle::TextRole role) {
    const HouseStyle::TextStyle house = HouseStyle::Text(role);
    engine::TextStyle style;
    style.font = house.font;
    style.size = house.size;
    style.bold = house.bold;
    style.color = house.color;
    return style;
}

engine::TextStyle TextOf(HouseStyle::TextRole role) {
    engine::TextStyle style = PlainTextOf(role);
    style.alignment = engine::TextAnchor::MiddleCenter;
    style.wrap = true;
    return style;
}

std::shared_ptr<const engine::Sprite> FrameSprite(const HouseStyle::Frame& frame) {
    // Loaded once per frame picture: every template shares the sliced copy.
    static std::map<std::string, std::shared_ptr<const engine::Sprite>> loaded;
    // An entry counts only if it holds a sprite. The address alone is the key, so frames that
    // share an address must also share their slicing.
    if (auto found = loaded.find(frame.address); found != loaded.end() && found->second)
        return found->second;
    auto& package = Halvorn::AssetManagement::Content::ContentPackage::Instance();
    // Returning before anything is stored means a failure is not remembered: a later call tries
    // again once the catalog is there.
    if (!package.catalog())
        return nullptr;
    const auto load = package.LoadAssetAsync(std::string("Assets/AssetBundles/") + frame.address,
                                             Halvorn::AssetManagement::AssetType::Of<engine::Sprite>());
    // Waits for the load to finish, so the first use of a frame holds up the caller. The cast
    // gives null for a failed load as well as for an asset of another type.
    const auto* picture = dynamic_cast<const engine::Sprite*>(load.WaitForCompletion());
    if (!picture)
        return nullptr;
    auto sliced = HouseStyle::Sliced(*picture, frame);
    loaded[frame.address] = sliced;
    return sliced;
}

namespace {

// The node's background: the frame picture sliced, or a flat colour without the built-in content.
engine::Image* Framed(engine::UiNode& node, const HouseStyle::Frame& frame, engine::Color flat) {
    auto* background = node.object()->AddComponent<engine::Image>();
    if (auto picture = FrameSprite(frame)) {
        background->type = engine::Image::Type::Sliced;
        background->SetSprite(std::move(picture));
    } else {
        // The flat colour is set only here; with a picture the image keeps its default colour.
        background->color = flat;
    }
    return background;
}

}  // namespace

// Returns a detached object owned by the caller. Templates count on the components added here,
// such as the canvas group that the message overlay fetches from its root.
std::unique_ptr<engine::GameObject> ViewRoot(const std::string& name, int sortingOrder) {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    // The whole portrait reference always fits, also in a landscape window.
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    root->AddComponent<engine::GraphicRaycaster>();
    root->AddComponent<engine::CanvasGroup>();
    return root;
}

engine::UiNode Shade(engine::UiNode& root) {
    engine::Color shade = HouseStyle::Palette::Night;
    // The local copy is made 72% opaque, so 28% of what lies behind still shows; the palette
    // colour is unchanged.
    shade.a = 0.72f;
    engine::UiNode node = root.Panel("Shade", shade);
    node.Stretch();
    return node;
}

engine::UiNode Panel(engine::UiNode& parent, const std::string& name) {
    engine::UiNode node = parent.Column(name, kSpacing, {kPadding, kPadding, kPadding, kPadding});
    Framed(node, HouseStyle::Frames::Panel, HouseStyle::Palette::Parchment);
    node.ChildAlignment(engine::TextAnchor::MiddleCenter);
    return node;
}

engine::UiNode Label(engine::UiNode& parent, const std::string& name, const std::string& text,
                     HouseStyle::TextRole role) {
    engine::UiNode node = parent.Label(name, text, TextOf(role));
    // Labels ignore the pointer, so a tap on a button's text reaches the button's background.
    node.Get<engine::TextGraphic>()->raycastTarget = false;
    return node;
}

engine::UiNode Button(engine::UiNode& parent, const std::string& name, const std::string& text) {
    engine::UiNode node = parent.Child(name);
    engine::Image* background = Framed(node, HouseStyle::Frames::ButtonNormal, HouseStyle::Palette::Teal);
    auto* button = node.object()->AddComponent<SingleTouchButton>();
    // The background doubles as the button's target graphic.
    button->targetGraphic = background;
    // LocalizedButton finds this child by the name "Label", so the name has to stay the same in
    // both places.
    engine::UiNode label = Label(node, "Label", text, HouseStyle::TextRole::Button);
    label.Stretch(12, 8, 12, 8);
    node.Preferred(kButtonWidth, kButtonHeight);
    return node;
}

engine::UiNode LocalizedLabel(engine::UiNode& parent, const std::string& name, const std::string& key,
                              HouseStyle::TextRole role) {
    // The key itself is the first text, so it is what shows until a translation is put in.
    engine::UiNode node = Label(parent, name, key, role);
    node.object()->AddComponent<LocalizeText>()->localizationIdentifier = key;
    return node;
}

engine::UiNode LocalizedButton(engine::UiNode& parent, const std::string& name, const std::string& key) {
    engine::UiNode node = Button(parent, name, key);
    node.object()->Find("Label")->AddComponent<LocalizeText>()->localizationIdentifier = key;
    return node;
}

engine::UiNode TooltipFrame(engine::UiNode& parent, const std::string& name) {
    // Has its own tighter spacing and padding instead of the panel's constants, and leaves the
    // child alignment at the default.
    engine::UiNode node = parent.Column(name, 8, {24, 24, 20, 20});
    Framed(node, HouseStyle::Frames::Tooltip, HouseStyle::Palette::Cream);
    return node;
}

}  // namespace ViewStyle
