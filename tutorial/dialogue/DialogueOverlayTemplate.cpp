#include "tutorial/dialogue/DialogueOverlayTemplate.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "tutorial/dialogue/CharacterDialogueEntry.h"
#include "tutorial/dialogue/DialogueBubblePlacement.h"
#include "tutorial/dialogue/DialogueInputEventSystemHandler.h"
#include "tutorial/dialogue/MenuDialogueViewFactory.h"
#include "tutorial/dialogue/OstrelDialogueView.h"
#include "ui/templates/ViewStyle.h"
#include "ui/widgets/RevealText.h"
#include "ui/widgets/SingleTouchButton.h"

namespace DialogueOverlayTemplate {
namespace {

using engine::UiNode;
using HouseStyle::TextRole;
namespace Palette = HouseStyle::Palette;

// The dialogue's text is a size above body text, so it still reads when a landscape window
// shows the portrait layout scaled down.
constexpr int kTextSize = 30;
constexpr int kNameSize = 28;
constexpr float kBubbleBottom = 36;
constexpr float kPlateWidth = 220;
constexpr float kPlateHeight = 54;
// Characters added per frame: a line of about a hundred letters takes under two seconds.
constexpr float kLettersPerFrame = 1.0f;

// A house frame tinted, or the flat colour without the built-in content.
engine::Image* Framed(UiNode& node, const HouseStyle::Frame& frame, engine::Color tint, engine::Color flat) {
    auto* image = node.object()->AddComponent<engine::Image>();
    if (auto picture = ViewStyle::FrameSprite(frame)) {
        image->type = engine::Image::Type::Sliced;
        image->SetSprite(std::move(picture));
        image->color = tint;
    } else {
        image->color = flat;
    }
    image->raycastTarget = false;
    return image;
}

// The arrow bobs, so the eye finds it.
std::shared_ptr<engine::AnimationClip> BobClip() {
    auto clip = std::make_shared<engine::AnimationClip>("Bob", 0.9f);
    clip->AddCurve(engine::AnimationCurve({{0, 0}, {0.45f, -8}, {0.9f, 0}}), "", "anchoredPosition.y");
    clip->wrapMode = engine::WrapMode::Loop;
    return clip;
}

// One character place: the figure's container standing on the bubble and the name plate on
// the bubble's upper edge, on the left (or, mirrored, the right) of the bubble.
CharacterDialogueEntry* CharacterPlace(UiNode& stage, const std::string& name, bool right) {
    const float side = right ? 1.0f : 0.0f;
    UiNode place = stage.Child(name).Anchors({side, 1}, {side, 1}).Pivot({side, 0}).Size(kBubbleWidth / 2, 0);
    auto* entry = place.object()->AddComponent<CharacterDialogueEntry>();
    UiNode figure = place.Child("Figure")
                        .Anchors({side, 0}, {side, 0})
                        .Pivot({side, 0})
                        .Size(kFigureWidth, kFigureHeight);
    figure.At(right ? -28 : 28, 0);
    entry->characterContainer = figure.object()->transform();
    UiNode plate = place.Child("NamePlate").Anchors({side, 0}, {side, 0}).Pivot({side, 0.5f});
    plate.Size(kPlateWidth, kPlateHeight).At(right ? -16 : 16, 0);
    Framed(plate, HouseStyle::Frames::ButtonNormal, engine::Color::white(), Palette::Copper);
    engine::TextStyle nameStyle = ViewStyle::TextOf(TextRole::Heading);
    nameStyle.size = kNameSize;
    nameStyle.color = Palette::Cream;
    UiNode label = plate.Label("Name", "", nameStyle);
    label.Stretch(12, 4, 12, 4);
    label.Get<engine::TextGraphic>()->raycastTarget = false;
    auto* localized = label.object()->AddComponent<LocalizeText>();
    entry->characterNameContainer = plate.object();
    entry->characterNameLabel = localized;
    plate.object()->SetActive(false);
    place.object()->SetActive(false);
    return entry;
}

std::unique_ptr<engine::GameObject> DialogueOverlay() {
    auto root = ViewStyle::ViewRoot("DialogueOverlay", kSortingOrder);
    auto* view = root->AddComponent<OstrelDialogueView>();
    // The overlay lies over whatever screen is up and changes nothing of it when it goes.
    view->showPreviousMenuOnHide = false;
    view->showPreviousMenuOnClose = false;
    view->canvasGroup = root->GetComponent<engine::CanvasGroup>();
    UiNode ui(root.get());
    ui.Stretch();

    // The bubble along the bottom, with the text and the arrow.
    UiNode bubble =
        ui.Child("Bubble").AnchorAt({0.5f, 0}).Size(kBubbleWidth, kBubbleHeight).At(0, kBubbleBottom);
    Framed(bubble, HouseStyle::Frames::Panel, engine::Color::white(), Palette::Parchment);
    // Off what a prompt of the same moment points at, such as a button of the bottom bar.
    auto* placement = root->AddComponent<DialogueBubblePlacement>();
    placement->bubble = bubble.rect();
    placement->bottom = kBubbleBottom;
    placement->standing = kFigureHeight;
    UiNode line = bubble.Child("Text").Stretch(40, 40, 40, 46);
    auto* label = line.object()->AddComponent<engine::RichTextLabel>();
    HouseStyle::Apply(*label, TextRole::Body);
    label->SetFontSize(kTextSize);
    label->alignment = engine::TextAnchor::UpperLeft;
    label->wrap = true;
    label->raycastTarget = false;
    auto* reveal = line.object()->AddComponent<RevealText>();
    reveal->textSpeedCurve = engine::AnimationCurve({{0, kLettersPerFrame}, {1, kLettersPerFrame}});
    view->revealText = reveal;
    engine::TextStyle arrowStyle = ViewStyle::PlainTextOf(TextRole::Heading);
    arrowStyle.font = HouseStyle::kTextFont;
    arrowStyle.color = Palette::Copper;
    UiNode arrow = bubble.Child("ArrowPlace").AnchorAt({1, 0}).Size(44, 44).At(-30, 20);
    UiNode arrowMark = arrow.Label("Arrow", "\xE2\x96\xBC", arrowStyle);
    arrowMark.AnchorAt({0.5f, 0.5f}).Size(44, 44);
    arrowMark.Get<engine::TextGraphic>()->raycastTarget = false;
    auto* bob = arrowMark.object()->AddComponent<engine::Animation>();
    bob->clip = BobClip();
    bob->playAutomatically = true;
    view->arrow = arrowMark.object();
    arrowMark.object()->SetActive(false);

    // The characters stand on the bubble; their name plates sit on its upper edge.
    UiNode stage = bubble.Child("Stage").Stretch();
    view->characterEntries.emplace_back(CharacterPlace(stage, "Character0", false));
    view->characterEntries.emplace_back(CharacterPlace(stage, "Character1", true));

    // The tap control over the whole screen, last so it is the first thing a tap meets.
    UiNode tap = ui.Child("TapArea").Stretch();
    tap.object()->AddComponent<DialogueInputEventSystemHandler>();
    auto* button = tap.object()->AddComponent<SingleTouchButton>();
    button->BindClick(static_cast<DialogueView*>(view), &DialogueView::Next);
    return root;
}

}  // namespace

void Register() {
    engine::PrefabRegistry::Register(MenuDialogueViewFactory::TEMPLATE_PATH, DialogueOverlay);
}

}  // namespace DialogueOverlayTemplate
