/*
 * Builds the event's user interface in code. Register puts the builders of three overlays into the
 * prefab registry under their names; a builder makes a root, adds the view component, lays out a
 * panel and stores its labels and lists in the view's fields. AddEventBar and AddHomeEventButtons
 * instead extend a parent that already exists. Changing texts stay empty or provisional here: the
 * views and buttons fill them from the current event, mostly in Awake, so the fields have to be
 * assigned before that.
 */
#include "meta/events/views/TimedEventTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "board/timers/AppointmentDisplay.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/events/views/TimedEventViews.h"
#include "meta/events/views/TimedEventWidgets.h"
#include "meta/templates/MetaViewTemplates.h"
#include "meta/views/home/HomeView.h"
#include "meta/views/rewards/RewardDisplays.h"
#include "ui/style/HouseStyle.h"
#include "ui/tags/UITag.h"
#include "ui/templates/ViewStyle.h"
#include "ui/widgets/MenuKeyButtonShortcut.h"
#include "ui/widgets/ProgressBar.h"

namespace TimedEventTemplates {
namespace {

using engine::UiNode;
using HouseStyle::TextRole;

void Tag(UiNode& node, const std::string& tag) {
    node.object()->AddComponent<Halvorn::UI::UITag>(std::vector<std::string>{tag});
}

// A label showing a timer's time left.
AppointmentDisplay* TimeLeft(UiNode& parent, const std::string& name) {
    // Starts empty and unbound: the component that receives the display gives it an appointment
    // and unsets it again.
    UiNode label = ViewStyle::Label(parent, name, "", TextRole::Small);
    label.Preferred(160, 40);
    auto* display = label.object()->AddComponent<AppointmentDisplay>();
    display->timeText = label.Get<engine::Text>();
    display->refresh = {AppointmentDisplay::RefreshAction::Text};
    display->refreshStep = 1.0f;
    // An event runs for days: hours and minutes.
    display->timeFormat = "{0}h {1:%m}m";
    return display;
}

// Two reward lists share the panel: what was earned so far and what the current target adds. Both
// are filled by the view's Awake.
std::unique_ptr<engine::GameObject> SummaryView() {
    auto root = ViewStyle::ViewRoot("TimedEventView", 45);
    auto* view = root->AddComponent<TimedEventView>();
    view->viewType = ViewType::Overlay;
    UiNode panel = MetaViewTemplates::OverlayPanel(*root, 680);
    ViewStyle::LocalizedLabel(panel, "Title", "UI_EventTitle", TextRole::Heading).Preferred(-1, 64);
    view->appointmentDisplay = TimeLeft(panel, "TimeLeft");
    ViewStyle::LocalizedLabel(panel, "EarnedTitle", "UI_EventSummary", TextRole::Body).Preferred(-1, 48);
    view->rewardList = MetaViewTemplates::RewardList(panel);
    ViewStyle::LocalizedLabel(panel, "NextTitle", "UI_EventNext", TextRole::Body).Preferred(-1, 48);
    UiNode next = panel.Child("Next");
    next.Preferred(-1, 170);
    view->nextRewardList = MetaViewTemplates::RewardList(next);
    UiNode close = ViewStyle::LocalizedButton(panel, "Close", "UI_Close");
    // Back is a member of View, so the view is passed as a View pointer to match the type of the
    // member pointer.
    close.OnClick(static_cast<View*>(view), &View::Back);
    close.object()->AddComponent<MenuKeyButtonShortcut>()->menuBase = view;
    return root;
}

std::unique_ptr<engine::GameObject> ProgressView() {
    auto root = ViewStyle::ViewRoot("TimedEventProgressView", 46);
    auto* view = root->AddComponent<TimedEventProgressView>();
    view->viewType = ViewType::Overlay;
    UiNode panel = MetaViewTemplates::OverlayPanel(*root, 460);
    // Empty because the text carries a number: the view's Awake writes, for example, Milestone
    // Level 1 after the first milestone.
    UiNode title = ViewStyle::Label(panel, "MilestoneLevel", "", TextRole::Heading);
    title.Preferred(-1, 64);
    view->milestoneLevelText = title.Get<engine::TextGraphic>();
    view->rewardList = MetaViewTemplates::RewardList(panel);
    ViewStyle::LocalizedButton(panel, "Collect", "UI_Collect")
        .OnClick(view, &TimedEventProgressView::CollectRewards);
    return root;
}

// TimedEventCompleteView has no Awake of its own: whoever shows it has to call SetEvent, which
// writes the level, sets the rewards and has the event paid. Collect therefore just goes back.
std::unique_ptr<engine::GameObject> CompleteView() {
    auto root = ViewStyle::ViewRoot("TimedEventCompleteView", 46);
    auto* view = root->AddComponent<TimedEventCompleteView>();
    view->viewType = ViewType::Overlay;
    UiNode panel = MetaViewTemplates::OverlayPanel(*root, 520);
    ViewStyle::LocalizedLabel(panel, "Title", "UI_EventOver", TextRole::Heading).Preferred(-1, 64);
    UiNode level = ViewStyle::Label(panel, "MilestoneLevel", "", TextRole::Body);
    level.Preferred(-1, 48);
    view->milestoneLevelText = level.Get<engine::TextGraphic>();
    view->rewardList = MetaViewTemplates::RewardList(panel);
    ViewStyle::LocalizedButton(panel, "Collect", "UI_Collect").OnClick(static_cast<View*>(view), &View::Back);
    return root;
}

}  // namespace

void AddEventBar(engine::UiNode& parent, TimedEventGameView* view) {
    UiNode bar = parent.Row("EventBar", 16, {16, 16, 12, 12});
    bar.Stretch().ChildAlignment(engine::TextAnchor::MiddleCenter);

    UiNode eventButton = bar.Column("EventButton", 2);
    eventButton.Preferred(170, 110).ChildAlignment(engine::TextAnchor::MiddleCenter);
    // The column sets its children's width: the badge keeps its own size inside a holder.
    UiNode holder = eventButton.Child("BadgeHolder");
    holder.Preferred(-1, 56);
    UiNode badge = holder.Picture("Badge", ViewStyle::FrameSprite({"Sprites/Event/MilestoneBadge", {}}));
    badge.AnchorAt({0.5f, 0.5f}).Size(56, 56);
    // The badge is decoration, so it must not catch pointer input meant for what lies under it.
    badge.Get<engine::Image>()->raycastTarget = false;
    // This column shows state only: it gets the component that writes level and time, but no click
    // handler.
    auto* button = eventButton.object()->AddComponent<GameViewEventButton>();
    UiNode level = ViewStyle::Label(eventButton, "Milestone", "", TextRole::Number);
    level.Preferred(160, 32);
    level.Get<engine::TextGraphic>()->color = HouseStyle::Palette::Cream;
    button->milestoneText = level.Get<engine::TextGraphic>();
    button->appointmentDisplay = TimeLeft(eventButton, "TimeLeft");
    button->appointmentDisplay.Get()->timeText->color = HouseStyle::Palette::Cream;

    UiNode tokens = bar.Row("Tokens", 8);
    tokens.Preferred(300, 72).ChildAlignment(engine::TextAnchor::MiddleCenter);
    Tag(tokens, kTokenCounterTag);
    auto* display = tokens.object()->AddComponent<TimedEventTokenProgressDisplay>();
    // The 0 here and the bar's N/A are what shows until the display writes its own values.
    UiNode tokenLevel = ViewStyle::Label(tokens, "Level", "0", TextRole::Number);
    tokenLevel.Preferred(56, 56);
    tokenLevel.Get<engine::TextGraphic>()->color = HouseStyle::Palette::Cream;
    UiNode column = tokens.Column("BarColumn", 4);
    // The widths fit the row: 56 for the level and 220 for this column leave 24 of its 300. In
    // height, 28 for the bar and 28 for its label leave 8 of 64.
    column.Preferred(220, 64).ChildAlignment(engine::TextAnchor::MiddleCenter);
    display->progressBar = MetaViewTemplates::Bar(column, "Bar", 220, 28);
    UiNode tokenLabel = ViewStyle::Label(column, "BarLabel", "N/A", TextRole::Small);
    tokenLabel.Preferred(220, 28);
    tokenLabel.Get<engine::TextGraphic>()->color = HouseStyle::Palette::Cream;
    display->levelLabel = tokenLevel.Get<engine::TextGraphic>();
    display->progressBarLabel = tokenLabel.Get<engine::TextGraphic>();

    UiNode summary = ViewStyle::LocalizedButton(bar, "Summary", "UI_EventSummary");
    summary.Preferred(150, 72).OnClick(view, &TimedEventGameView::OnShowTimedEventSummary);
    Tag(summary, kSummaryButtonTag);
}

void AddHomeEventButtons(engine::UiNode& parent, HomeView* view) {
    UiNode play = ViewStyle::LocalizedButton(parent, "Event", "UI_EventTitle");
    play.Preferred(150, 110).OnClick(view, &HomeView::OnPlayEvent);
    Tag(play, kHomeEventButtonTag);
    // The component sits on the button's own object, because it shows and hides the object it is
    // on.
    auto* eventButton = play.object()->AddComponent<HomeViewEventButton>();
    // The event's name over its time left.
    if (engine::GameObject* title = play.object()->Find("Label")) {
        // Anchors are fractions of the button, and a zero size adds nothing to them. On a height
        // of 110 the title spans 44 to 110 and the time label below it about 9 to 46, an overlap
        // of about 2.
        UiNode(title).Anchors({0, 0.4f}, {1, 1}).Size(0, 0).At(0, 0);
        title->GetComponent<engine::TextGraphic>()->SetFontSize(22);
    }
    eventButton->appointmentDisplay = TimeLeft(play, "TimeLeft");
    UiNode(eventButton->appointmentDisplay.Get()->gameObject())
        .Anchors({0, 0.08f}, {1, 0.42f})
        .Size(0, 0)
        .At(0, 0);

    UiNode collect = ViewStyle::LocalizedButton(parent, "EventExpired", "UI_Collect");
    collect.Preferred(150, 110);
    Tag(collect, kHomeEventExpiredButtonTag);
    auto* expired = collect.object()->AddComponent<HomeViewEventExpiredButton>();
    // The click handler shows this reference, so it has to be set before the button can be
    // pressed.
    expired->eventCompleteViewReference = Halvorn::AssetManagement::AssetReference(kTimedEventCompleteView);
    // Unlike the event button, whose click goes to the home view, this one calls its own
    // component, which holds the expired event.
    collect.OnClick(expired, &HomeViewEventExpiredButton::OnCompleteEvent);
}

// Has to run before a view is shown under one of these three names. The festival's game view is
// not among them.
void Register() {
    engine::PrefabRegistry::Register(kTimedEventView, SummaryView);
    engine::PrefabRegistry::Register(kTimedEventProgressView, ProgressView);
    engine::PrefabRegistry::Register(kTimedEventCompleteView, CompleteView);
}

}  // namespace TimedEventTemplates
