/*
 * Builds the tutorial's overlays in code and registers a factory for each under its template name.
 * The three that frame a target start from a common root, add the component that follows the
 * target, and are drawn with thin or very large strips. The swipe hint is built separately, as a
 * stretched root with a moving hand. A factory returns a detached tree owned by its caller, and
 * the tag, item or cells to point at are left for the script to fill in.
 */
#include "tutorial/overlays/TutorialOverlayTemplates.h"

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tutorial/overlays/BoardCellOverlayRectTransform.h"
#include "tutorial/overlays/BoardCellSwipeTween.h"
#include "tutorial/overlays/HighlightAreaPointerHandler.h"
#include "tutorial/overlays/TutorialButtonPrompt.h"
#include "tutorial/overlays/TutorialSpotlight.h"
#include "ui/screen/CutoutMaskedImage.h"
#include "ui/style/HouseStyle.h"
#include "ui/templates/ViewStyle.h"

namespace {

using engine::UiNode;
using engine::Vector2;
namespace Palette = HouseStyle::Palette;

// How far the dimming reaches beyond the node on each side. It must exceed the distance from the
// node to the farthest screen edge, or an undimmed border would show.
constexpr float kFar = 4000;
constexpr float kRing = 6;
constexpr int kCellPadding = 10;

// The colour is taken by value, so the palette's own entry keeps its alpha.
engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// A plain rectangle between two anchors, offset in pixels; it never takes the pointer.
UiNode Strip(UiNode& parent, const std::string& name, engine::Color color, Vector2 anchorMin,
             Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    UiNode node = parent.Panel(name, color);
    engine::RectTransform* rect = node.rect();
    // The offsets are distances from these anchors. A top strip with anchors {0, 1} and {1, 1} and
    // offsets {0, -6} and {0, 0} spans the full width and the uppermost 6 units, and keeps doing
    // so when the node is resized.
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(Vector2::half());
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    node.Get<engine::Image>()->raycastTarget = false;
    return node;
}

// A ring of four strips just inside the node's edges.
void Ring(UiNode& node, engine::Color color, float width) {
    // The side strips stop one width short of the top and bottom, so the corners are drawn once.
    // On a 120 by 120 node with width 6, the top and bottom are 120 by 6 and the sides 6 by 108.
    UiNode ring = node.Child("Ring").Stretch();
    Strip(ring, "Top", color, {0, 1}, {1, 1}, {0, -width}, {0, 0});
    Strip(ring, "Bottom", color, {0, 0}, {1, 0}, {0, 0}, {0, width});
    Strip(ring, "Left", color, {0, 0}, {0, 1}, {0, width}, {width, -width});
    Strip(ring, "Right", color, {1, 0}, {1, 1}, {-width, width}, {0, -width});
}

// The night dimming everywhere around the node, which stays clear.
void DimAround(UiNode& node) {
    // The strips must not overlap, since two layers at 0.6 would darken to 0.84. Above and Below
    // therefore take the corners by reaching kFar sideways, while Left and Right are only as tall
    // as the node.
    const engine::Color dim = WithAlpha(Palette::Night, 0.6f);
    UiNode around = node.Child("Dim").Stretch();
    Strip(around, "Above", dim, {0, 1}, {1, 1}, {-kFar, 0}, {kFar, kFar});
    Strip(around, "Below", dim, {0, 0}, {1, 0}, {-kFar, -kFar}, {kFar, 0});
    Strip(around, "Left", dim, {0, 0}, {0, 1}, {-kFar, 0}, {0, 0});
    Strip(around, "Right", dim, {1, 0}, {1, 1}, {0, 0}, {kFar, 0});
}

// A node of a fixed size, which the overlay base resizes every frame.
std::unique_ptr<engine::GameObject> OverlayRoot(const std::string& name, bool takesTaps = false) {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>(name);
    UiNode node(root.get());
    node.AnchorAt({0.5f, 0.5f}).Size(120, 120);
    // An invisible tap target over the whole overlay.
    if (takesTaps)
        root->AddComponent<NonDrawingGraphic>();
    return root;
}

// Neither the root nor its strips take the pointer, so the dimming is only drawn and does not
// block taps.
std::unique_ptr<engine::GameObject> Spotlight() {
    auto root = OverlayRoot("Spotlight");
    auto* spotlight = root->AddComponent<TutorialSpotlight>();
    spotlight->padding = {16, 16, 16, 16};
    UiNode node(root.get());
    DimAround(node);
    Ring(node, Palette::Gold, kRing);
    return root;
}

std::unique_ptr<engine::GameObject> ButtonPrompt() {
    // The ring's strips ignore the pointer, so the prompt needs the invisible tap target for its
    // click handler to be reached.
    auto root = OverlayRoot("ButtonPrompt", true);
    auto* prompt = root->AddComponent<TutorialButtonPrompt>();
    prompt->padding = {12, 12, 12, 12};
    UiNode node(root.get());
    Ring(node, Palette::Gold, kRing);
    return root;
}

std::unique_ptr<engine::GameObject> HighlightArea() {
    auto root = OverlayRoot("HighlightArea", true);
    auto* frame = root->AddComponent<BoardCellOverlayRectTransform>();
    frame->padding = {kCellPadding, kCellPadding, kCellPadding, kCellPadding};
    // The frame component moves the node onto the cell, while this handler on the same object
    // deals with the taps.
    root->AddComponent<HighlightAreaPointerHandler>();
    UiNode node(root.get());
    DimAround(node);
    Ring(node, Palette::Gold, kRing);
    // The bubble above the cell says what to do.
    UiNode bubble = ViewStyle::TooltipFrame(node, "Bubble");
    // With its pivot at the bottom centre and its anchor on the node's top edge, the bubble fills
    // the space from 14 to 90 units above the node and stays centred on it at any size.
    bubble.Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 0}).Size(300, 76).At(0, 14);
    engine::UiNode label =
        ViewStyle::LocalizedLabel(bubble, "Label", "Tut_TapToSelect", HouseStyle::TextRole::Heading);
    label.Get<engine::TextGraphic>()->color = Palette::Cream;
    return root;
}

std::unique_ptr<engine::GameObject> SwipeHint() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("SwipeHint");
    UiNode node(root.get());
    node.Stretch();
    // The fingertip: a cream disc in a gold ring (a plain cream square without the bundle's
    // pictures), off the pointer's way.
    UiNode hand = node.Panel("Hand", Palette::Cream);
    hand.AnchorAt({0.5f, 0.5f}).Size(72, 72);
    auto* picture = hand.Get<engine::Image>();
    picture->raycastTarget = false;
    if (auto sprite = ViewStyle::FrameSprite(HouseStyle::Frames::Fingertip)) {
        picture->SetSprite(sprite);
        // The image colour tints the sprite, so the cream used for the plain square is replaced by
        // white to show the picture in its own colours.
        picture->color = engine::Color::white();
    }
    auto* swipe = root->AddComponent<BoardCellSwipeTween>();
    // The tween sits on the stretched root but moves the hand, so the root itself stays in place.
    swipe->targetTransform = hand.object()->transform();
    swipe->playOnEnable = true;
    swipe->duration = 1.2f;
    swipe->isLooping = true;
    swipe->loops = -1;
    // Restart begins each pass at the first cell again; a mirrored loop would show the drag going
    // backwards.
    swipe->loopType = engine::LoopType::Restart;
    swipe->ease = engine::Ease::InOutSine;
    return root;
}

}  // namespace

void TutorialOverlayTemplates::Register() {
    // Functions are handed over, not finished objects, so each call of one builds a fresh tree.
    engine::PrefabRegistry::Register(kSpotlight, Spotlight);
    engine::PrefabRegistry::Register(kButtonPrompt, ButtonPrompt);
    engine::PrefabRegistry::Register(kHighlightArea, HighlightArea);
    engine::PrefabRegistry::Register(kSwipeHint, SwipeHint);
}
