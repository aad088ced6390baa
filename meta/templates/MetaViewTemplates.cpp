/*
 * Builds the meta game's screens and list entries as object trees in code, and registers a builder
 * function for each under its key. A view's builder makes a root, adds the view component, lays
 * out the nodes, then wires widgets into the component's fields and clicks to its methods. List
 * views name their entries by registry key, so a list and its entry meet only through the
 * registry. Small helpers supply the repeated pieces, such as counters, panels and reward cards;
 * Bar, OverlayPanel and RewardList lie outside the unnamed namespace so that other code can use
 * them too.
 */
#include "meta/templates/MetaViewTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "meta/events/views/TimedEventTemplates.h"
#include "meta/flows/NotEnoughStarsConfirmationView.h"
#include "meta/level/PlayerLevelTemplates.h"
#include "meta/views/home/AreaItemDisplay.h"
#include "meta/views/home/AreaNameDisplay.h"
#include "meta/views/home/AreaProgressWidget.h"
#include "meta/views/home/HomeView.h"
#include "meta/views/home/HomeViewTaskButton.h"
#include "meta/views/home/HudCounter.h"
#include "meta/views/preview/PreviewAreaGroupView.h"
#include "meta/views/preview/PreviewAreaView.h"
#include "meta/views/rewards/AreaRewardsView.h"
#include "meta/views/rewards/RewardDisplays.h"
#include "meta/views/rewards/RewardsViewEntry.h"
#include "meta/views/rewards/TaskRewardsView.h"
#include "meta/views/rooms/MetaRoomEntry.h"
#include "meta/views/rooms/MetaRoomsView.h"
#include "meta/views/tasks/MetaTaskViewEntry.h"
#include "meta/views/tasks/MetaTasksView.h"
#include "meta/views/town/TownView.h"
#include "meta/views/town/TownViewEntry.h"
#include "meta/views/town/TownViewEntryTooltip.h"
#include "state/items/ItemIdConstants.h"
#include "ui/analytics/UIAnalyticsEventTrigger.h"
#include "ui/animation/AnimatorParameter.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/items/ItemIconDisplays.h"
#include "ui/items/ItemNameDisplay.h"
#include "ui/labels/CountLabel.h"
#include "ui/labels/FormatLabel.h"
#include "ui/messages/ItemConfirmationView.h"
#include "ui/paths/UITagPathBase.h"
#include "ui/tags/UITag.h"
#include "ui/templates/ViewStyle.h"
#include "ui/views/ViewCanvasSyncer.h"
#include "ui/widgets/MenuKeyButtonShortcut.h"
#include "ui/widgets/ProgressBar.h"

namespace MetaViewTemplates {
namespace {

using engine::UiNode;
using HouseStyle::TextRole;
namespace Palette = HouseStyle::Palette;

// The preferred height of a task card; room and town entries set their own, 150 and 170.
constexpr float kEntryHeight = 120;
constexpr float kIconSize = 80;

// The pointer from c_str() is good for the length of this call, as address outlives it; nothing
// may hold on to it afterwards.
std::shared_ptr<const engine::Sprite> Picture(const std::string& address) {
    return ViewStyle::FrameSprite({address.c_str(), {}});
}

// UITag takes a list of names; here a node gets one. Code elsewhere can find the node by this
// string, so renaming a tag means changing those that look for it.
void Tag(UiNode& node, const std::string& tag) {
    node.object()->AddComponent<Halvorn::UI::UITag>(std::vector<std::string>{tag});
}

// A view's root with the canvas syncer the flows place it with.
std::unique_ptr<engine::GameObject> Root(const std::string& name, int sortingOrder) {
    auto root = ViewStyle::ViewRoot(name, sortingOrder);
    root->AddComponent<ViewCanvasSyncer>();
    return root;
}

// The root owns the component, so the returned pointer is good as long as the root lives. The
// builders pass Fixed for the home and list screens and Overlay for the views that open above
// them.
template <class TView>
TView* AddView(engine::GameObject& root, ViewType type) {
    auto* view = root.AddComponent<TView>();
    view->viewType = type;
    return view;
}

// A label the code fills, in a house role; left-aligned when asked.
UiNode Text(UiNode& parent, const std::string& name, TextRole role, float width, float height,
            bool left = false) {
    UiNode node = ViewStyle::Label(parent, name, "", role);
    // Otherwise the alignment that the role's label came with stays.
    if (left)
        node.Get<engine::TextGraphic>()->alignment = engine::TextAnchor::MiddleLeft;
    node.Preferred(width, height);
    return node;
}

// A label whose text the code sets through its localize widget (an identifier or a plain value).
LocalizeTextBase* LocalizedText(UiNode& node) {
    // Returned as the base type, which is what the entries' and views' label fields are given.
    return node.object()->AddComponent<LocalizeText>();
}

// A picture that keeps its proportions and lets taps through.
UiNode Icon(UiNode& parent, const std::string& name, std::shared_ptr<const engine::Sprite> sprite,
            float size) {
    UiNode node = parent.Picture(name, std::move(sprite));
    node.Get<engine::Image>()->preserveAspect = true;
    node.Get<engine::Image>()->raycastTarget = false;
    node.Preferred(size, size);
    return node;
}

// An item description's picture: the icon of whatever description the display above it shows.
UiNode ItemPicture(UiNode& parent, const std::string& name, float size) {
    // The image has no sprite yet. The display beside it is to fill it from an
    // ItemDescriptionDisplay higher up, so the caller must put one on an ancestor, as RewardCard
    // and UnlockOffer do.
    UiNode node = parent.Child(name);
    auto* image = node.object()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    node.object()->AddComponent<SpriteItemComponentDescriptionDisplay>();
    node.Preferred(size, size);
    return node;
}

// Makes the root of an entry lay its one child out over the whole entry, so
// the child's own layout follows the size the list gives the entry.
void FillWithChild(engine::GameObject& root) {
    // Forced expansion both ways gives a single child the whole entry; a second child would have
    // to share the space, so entries put everything into one body.
    auto* fill = root.AddComponent<engine::VerticalLayoutGroup>();
    fill->SetChildForceExpandWidth(true);
    fill->SetChildForceExpandHeight(true);
    // The entry keeps the height it asks for; it does not grow into the list's free space.
    engine::UiNode(&root).Flexible(-1, 0);
}

// A close button in the corner of a panel; Escape presses it while the menu is in front.
template <class TView>
void CloseButton(UiNode& panel, TView* view, void (TView::*close)()) {
    // TView is deduced from both the pointer and the method, so the two must name the same class.
    // Callers therefore cast the view to the class of the method they pass: MenuBase for Hide,
    // View for Back.
    UiNode close_ = ViewStyle::LocalizedButton(panel, "Close", "UI_Close");
    close_.OnClick(view, close);
    close_.object()->AddComponent<MenuKeyButtonShortcut>()->menuBase = view;
}

// A screen-high panel over a shade, for the list screens.
UiNode ListPanel(UiNode& ui, const std::string& titleKey) {
    // Added before the panel, which as the later child lies over it.
    ViewStyle::Shade(ui);
    UiNode panel = ViewStyle::Panel(ui, "Panel");
    // The height has to hold the title, the entries and the close button. The tasks screen uses 64
    // + 780 = 844 of the 1040, and the rooms screen 64 + 44 + 720 = 828; the rest is for the
    // button, the spacing and the padding.
    panel.AnchorAt({0.5f, 0.5f}).Size(ViewStyle::kPanelWidth + 40, 1040);
    panel.ChildAlignment(engine::TextAnchor::UpperCenter);
    ViewStyle::LocalizedLabel(panel, "Title", titleKey, TextRole::Heading).Preferred(-1, 64);
    return panel;
}

// The heads-up counter of one item, with the tag its rewardlets fly to.
void Counter(UiNode& hud, const std::string& name, const std::string& sprite, std::vector<int> itemIds,
             const std::string& tag) {
    UiNode counter = hud.Row(name, 6);
    // The width fits the content: a 56 icon, a gap of 6 and a 96 number make 158 of the 160.
    counter.Preferred(160, 64).ChildAlignment(engine::TextAnchor::MiddleLeft);
    Tag(counter, tag);
    Icon(counter, "Icon", Picture(sprite), 56);
    UiNode amount = Text(counter, "Amount", TextRole::Number, 96, 56, true);
    auto* hudCounter = counter.object()->AddComponent<HudCounter>();
    // A list, because the pearls counter passes two ids, the promo and the paid cash; the other
    // counters pass one each.
    hudCounter->itemIds = std::move(itemIds);
    hudCounter->countText = amount.Get<engine::TextGraphic>();
}

std::unique_ptr<engine::GameObject> HomeViewTemplate() {
    // Sorting order 0 puts home at the bottom. The list screens use 20, the previews and reward
    // views 40 and the confirmations 50, so each group is drawn over the ones before it.
    auto root = Root("HomeView", 0);
    auto* view = AddView<HomeView>(*root, ViewType::Fixed);
    UiNode ui(root.get());
    ui.Stretch();
    ui.Panel("Backdrop", Palette::Backdrop).Stretch();
    UiNode area = ui.Child("Area");
    // The insets keep the area clear of the controls: 190 clears the quit button, which ends at
    // 144 + 44 = 188 below the top, and 250 clears the button row, which ends at 40 + 170 = 210
    // above the bottom.
    area.Stretch(0, 250, 0, 190);
    view->areaContainer = area.rect();

    UiNode hud = ui.Row("Hud", 8, {16, 16, 8, 8});
    // The anchors already span the full width, so the size adds 0 to the width and sets the height
    // to 80.
    hud.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 80).ChildAlignment(engine::TextAnchor::MiddleCenter);
    Counter(hud, "Coins", "Sprites/Currency/Coins", {ItemIdConstants::COIN_CURRENCY_ID}, "Hud.Coins");
    Counter(hud, "Stars", "Sprites/Currency/Stars", {ItemIdConstants::STAR_CURRENCY_ID}, "Hud.Stars");
    Counter(hud, "Energy", "Sprites/Currency/LampOil", {ItemIdConstants::ENERGY_ID}, "Hud.Energy");
    Counter(hud, "Pearls", "Sprites/Currency/Moonpearls",
            {ItemIdConstants::PROMO_CASH_CURRENCY_ID, ItemIdConstants::PAID_CASH_CURRENCY_ID}, "Hud.Pearls");
    // The level badge opens the level screen.
    if (auto badge = engine::PrefabRegistry::Build(PlayerLevelTemplates::kLevelButton))
        engine::GameObject::Adopt(std::move(badge), hud.object(), false);

    UiNode progressRow = ui.Row("Progress", 12);
    // Starts 96 below the top edge, which leaves 16 under the 80 high counters.
    progressRow.AnchorAt({0.5f, 1}).Pivot({0.5f, 1}).At(0, -96).Size(560, 44);
    progressRow.ChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* widget = progressRow.object()->AddComponent<AreaProgressWidget>();
    widget->progressBar = Bar(progressRow, "Bar", 480, 36);

    UiNode buttons = ui.Row("Buttons", 14);
    buttons.AnchorAt({0.5f, 0}).Pivot({0.5f, 0}).At(0, 40).Size(700, 170);
    buttons.ChildAlignment(engine::TextAnchor::MiddleCenter);

    UiNode tasks = ViewStyle::LocalizedButton(buttons, "Tasks", "UI_Tasks");
    tasks.Preferred(160, 110).OnClick(view, &HomeView::OnOpenTasksView);
    Tag(tasks, "Home.TasksButton");
    auto* taskButton = tasks.object()->AddComponent<HomeViewTaskButton>();
    UiNode badge = tasks.Picture("Badge", ViewStyle::FrameSprite(HouseStyle::Frames::Badge));
    // Centred on a point 8 in from the button's top right corner. Half of 48 is 24, so the badge
    // sticks out 16 beyond both edges.
    badge.Anchors({1, 1}, {1, 1}).Pivot({0.5f, 0.5f}).Size(48, 48).At(-8, -8);
    // Without a frame sprite the image is a plain rectangle, so the colour alone has to make it
    // stand out. Bar does the same for its two pictures.
    if (!badge.Get<engine::Image>()->sprite())
        badge.Get<engine::Image>()->color = Palette::Warning;
    // A tap on the badge goes through to the tasks button under it.
    badge.Get<engine::Image>()->raycastTarget = false;
    UiNode count = ViewStyle::Label(badge, "Count", "0", TextRole::Small);
    count.Stretch();
    count.Get<engine::TextGraphic>()->color = Palette::Cream;
    auto* countLabel = badge.object()->AddComponent<CountLabel>();
    countLabel->label = count.Get<engine::TextGraphic>();
    // No badge while nothing can be paid for.
    countLabel->type = CountLabelType::Hide;
    countLabel->comparisonValue = 0;
    taskButton->countLabel = countLabel;
    UiNode done = ViewStyle::LocalizedLabel(tasks, "AreaComplete", "UI_AreaComplete", TextRole::Small);
    // Anchored to the button's top edge with its own bottom as pivot, so it floats 4 above the
    // button and takes no room inside it.
    done.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 0}).Size(0, 40).At(0, 4);
    done.Get<engine::TextGraphic>()->color = Palette::Lime;
    // Starts hidden; the task button holds it in areaCompleteLabel and so can still reach it while
    // it is inactive.
    done.object()->SetActive(false);
    taskButton->areaCompleteLabel = done.object();

    UiNode play = ViewStyle::LocalizedButton(buttons, "Play", "UI_Play");
    play.Preferred(200, 150).OnClick(view, &HomeView::OnPlayGame);
    Tag(play, "Home.PlayButton");
    ViewStyle::LocalizedButton(buttons, "Rooms", "UI_Rooms")
        .Preferred(150, 110)
        .OnClick(view, &HomeView::OnOpenRoomsView);
    ViewStyle::LocalizedButton(buttons, "Town", "UI_Town")
        .Preferred(150, 110)
        .OnClick(view, &HomeView::OnOpenTownView);
    // The event buttons join the same row, after the four above.
    TimedEventTemplates::AddHomeEventButtons(buttons, view);

    // Begins 144 below the top edge, just under the progress row, which ends at 96 + 44 = 140.
    UiNode quit = ViewStyle::LocalizedButton(ui, "Quit", "UI_Quit");
    // Between the area's progress bar, whose left end it would cover on a narrow screen, and the area.
    quit.AnchorAt({0, 1}).Pivot({0, 1}).At(16, -144).Size(120, 44).OnClick(view, &HomeView::OnQuitApp);
    // Escape asks to leave while home is in front.
    quit.object()->AddComponent<MenuKeyButtonShortcut>()->menuBase = view;
    return root;
}

// The completion of a task in the list: a short fade and shrink, with the
// two calls the list waits for at its start and its end.
std::shared_ptr<engine::AnimatorController> TaskCompletionController() {
    // One layer with two states. Idle holds until the bool Hide is true, then Complete plays;
    // there is no transition back, so a completed card stays faded. Each call builds a new
    // controller, so entries share none.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({"Hide", engine::AnimatorControllerParameterType::Bool});
    engine::AnimatorControllerLayer layer;
    layer.name = "Base Layer";
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    engine::AnimatorState complete;
    complete.name = "Complete";
    auto clip = std::make_shared<engine::AnimationClip>("Complete", kTaskCompletionSeconds);
    // Opaque for the first half second, then down to 0 at the end of the clip, so
    // kTaskCompletionSeconds must be greater than 0.5. The path "Body" is the name of the child
    // that TaskEntry creates; renaming one without the other breaks the animation.
    clip->AddCurve(engine::AnimationCurve({{0, 1}, {0.5f, 1}, {kTaskCompletionSeconds, 0}}), "Body", "alpha");
    // The shrink runs over the same stretch as the fade, from full size to 0.85, and the next
    // curve repeats it for the height so the card keeps its proportions.
    clip->AddCurve(engine::AnimationCurve::EaseInOut(0.5f, 1, kTaskCompletionSeconds, 0.85f), "Body",
                   "localScale.x");
    clip->AddCurve(engine::AnimationCurve::EaseInOut(0.5f, 1, kTaskCompletionSeconds, 0.85f), "Body",
                   "localScale.y");
    complete.motion = clip;
    engine::AnimationEvent started;
    started.functionName = "OnCompleteAnimationStarted";
    engine::AnimationEvent finished;
    // A little before the end, so that the event falls inside the clip: a clip of 1 second would
    // send it at 0.98, when the card is almost invisible.
    finished.time = kTaskCompletionSeconds * 0.98f;
    finished.functionName = "OnCompletedAnimationFinished";
    complete.events = {started, finished};
    engine::AnimatorStateTransition toComplete;
    toComplete.destination = "Complete";
    toComplete.conditions.push_back({engine::AnimatorCondition::Mode::If, "Hide"});
    idle.transitions.push_back(toComplete);
    // The states are copied into the layer, and the layer into the controller below. Transitions
    // and events must therefore be complete by now; a later change to idle or complete would not
    // reach the controller.
    layer.states = {idle, complete};
    layer.defaultState = "Idle";
    controller->layers.push_back(layer);
    return controller;
}

std::unique_ptr<engine::GameObject> TaskEntry() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("MetaTaskViewEntry");
    // Lets Body fill the root. The animator sits on the root and addresses Body by name from
    // there.
    FillWithChild(*root);
    UiNode ui(root.get());
    ui.Preferred(-1, kEntryHeight);
    auto* entry = root->AddComponent<MetaTaskViewEntry>();
    UiNode body = ui.Row("Body", 16, {20, 20, 10, 10});
    body.ChildAlignment(engine::TextAnchor::MiddleLeft);
    body.object()->AddComponent<engine::Image>()->color = Palette::Cream;
    // The clip's alpha curve drives this group, which fades the card with its icon, name and price
    // as one.
    body.object()->AddComponent<engine::CanvasGroup>();
    // The whole card is the button that pays for the task.
    auto* button = body.object()->AddComponent<engine::Button>();
    // The card's image is the button's graphic. The icon and the star have raycastTarget off, so a
    // tap on them still reaches the card.
    button->targetGraphic = body.Get<engine::Image>();
    entry->analyticsEventTrigger = UIAnalyticsEventTrigger::AttachTo(*button, "MetaTasksView");
    body.OnClick(entry, &MetaTaskViewEntry::OnClick);
    Tag(body, "Tasks.EntryButton");
    UiNode icon = body.Child("Icon");
    icon.Preferred(kIconSize, kIconSize);
    auto* iconImage = icon.object()->AddComponent<engine::Image>();
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;
    entry->iconImage = iconImage;
    UiNode name = Text(body, "Name", TextRole::Body, 300, 90, true);
    entry->nameLabel = LocalizedText(name);
    UiNode price = body.Row("Price", 4);
    price.Preferred(100, 60).ChildAlignment(engine::TextAnchor::MiddleRight);
    UiNode cost = Text(price, "Cost", TextRole::Heading, 50, 56);
    entry->costLabel = cost.Get<engine::TextGraphic>();
    Icon(price, "Star", Picture("Sprites/Currency/Stars"), 48);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(TaskCompletionController());
    // The handlers capture a Ref, not the raw pointer, so an event that arrives after the entry is
    // gone finds null and does nothing.
    const engine::Ref<MetaTaskViewEntry> self(entry);
    // The two names bound here must match the functionName strings in TaskCompletionController, or
    // the list never hears that the completion started or finished.
    animator->events.Bind("OnCompleteAnimationStarted", [self](const engine::AnimationEvent&) {
        if (MetaTaskViewEntry* live = self.Get())
            live->OnCompleteAnimationStarted();
    });
    animator->events.Bind("OnCompletedAnimationFinished", [self](const engine::AnimationEvent&) {
        if (MetaTaskViewEntry* live = self.Get())
            live->OnCompletedAnimationFinished();
    });
    auto* hide = root->AddComponent<AnimatorParameter>();
    // The same string as the controller's bool parameter. The entry gets this component and can
    // start the completion through it without knowing the animator.
    hide->SetParameterName("Hide");
    entry->hideAnimationParameter = hide;
    return root;
}

std::unique_ptr<engine::GameObject> TasksViewTemplate() {
    auto root = Root("MetaTasksView", 20);
    auto* view = AddView<MetaTasksView>(*root, ViewType::Fixed);
    // A registry key, not an object. Register enters TaskEntry under the same key, and the rooms,
    // town and area-reward views refer to their entries in the same way.
    view->entryTemplate = kMetaTaskViewEntry;
    UiNode ui(root.get());
    ui.Stretch();
    UiNode panel = ListPanel(ui, "UI_Tasks");
    UiNode entries = panel.Column("Entries", 14);
    entries.Preferred(-1, 780);
    entries.ChildAlignment(engine::TextAnchor::UpperCenter);
    // The view is given the inner column, so entries added to it leave the title and the close
    // button in place.
    view->entriesContainer = entries.rect();
    CloseButton(panel, static_cast<Halvorn::UI::MenuBase*>(view), &Halvorn::UI::MenuBase::Hide);
    return root;
}

// Shows one of two children by a flag; each state is a child with a label.
std::pair<UiNode, UiNode> StatePair(UiNode& parent, const std::string& first, const std::string& firstKey,
                                    const std::string& second, const std::string& secondKey) {
    // Both labels come back active and in the order they were named. Hiding one is up to the
    // caller, or to the entry that holds them as containers.
    UiNode a = ViewStyle::LocalizedLabel(parent, first, firstKey, TextRole::Small);
    a.Preferred(150, 40);
    UiNode b = ViewStyle::LocalizedLabel(parent, second, secondKey, TextRole::Small);
    b.Preferred(150, 40);
    return {a, b};
}

std::unique_ptr<engine::GameObject> RoomEntry() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("MetaRoomEntry");
    FillWithChild(*root);
    UiNode ui(root.get());
    // Exactly the text column's 130 plus the body's padding of 10 above and 10 below.
    ui.Preferred(-1, 150);
    auto* entry = root->AddComponent<MetaRoomEntry>();
    UiNode body = ui.Row("Body", 16, {16, 16, 10, 10});
    body.ChildAlignment(engine::TextAnchor::MiddleLeft);
    body.object()->AddComponent<engine::Image>()->color = Palette::Cream;
    auto* button = body.object()->AddComponent<engine::Button>();
    button->targetGraphic = body.Get<engine::Image>();
    body.OnClick(entry, &MetaRoomEntry::OnClick);
    UiNode thumbnail = body.Child("Thumbnail");
    thumbnail.Preferred(120, 120);
    auto* image = thumbnail.object()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    entry->areaThumbnail = image;
    UiNode column = body.Column("Text", 6);
    // Holds the name at 48, the bar at 28 and the states at 40, with two gaps of 6: 128 of the
    // 130.
    column.Preferred(380, 130).ChildAlignment(engine::TextAnchor::MiddleLeft);
    UiNode name = Text(column, "Name", TextRole::Heading, -1, 48, true);
    entry->areaNameLabel = LocalizedText(name);
    entry->areaProgressBar = Bar(column, "Progress", 360, 28);
    UiNode states = column.Row("States", 8);
    states.Preferred(-1, 40);
    auto [locked, unlocked] = StatePair(states, "Locked", "UI_Locked", "Unlocked", "UI_Open");
    auto [uncompleted, completed] =
        StatePair(states, "Uncompleted", "UI_InProgress", "Completed", "UI_TaskDone");
    // "Open" says nothing more once the room is done or still locked.
    unlocked.object()->SetActive(false);
    // All four labels are handed over, the hidden one included, so that no container field is left
    // null.
    entry->lockedContainer = locked.object();
    entry->unlockedContainer = unlocked.object();
    entry->uncompletedContainer = uncompleted.object();
    entry->completedContainer = completed.object();
    return root;
}

std::unique_ptr<engine::GameObject> RoomsViewTemplate() {
    auto root = Root("MetaRoomsView", 20);
    auto* view = AddView<MetaRoomsView>(*root, ViewType::Fixed);
    view->entryTemplate = kMetaRoomEntry;
    // Built from the key under which Register enters PreviewAreaTemplate, so the room list opens
    // the preview through a reference and not through a pointer to it.
    view->previewAreaViewReference = Halvorn::AssetManagement::AssetReference(kPreviewAreaView);
    UiNode ui(root.get());
    ui.Stretch();
    UiNode panel = ListPanel(ui, "UI_Rooms");
    UiNode group = Text(panel, "Group", TextRole::Body, -1, 44);
    view->areaGroupLabel = LocalizedText(group);
    UiNode entries = panel.Column("Entries", 12);
    entries.Preferred(-1, 720).ChildAlignment(engine::TextAnchor::UpperCenter);
    view->entriesContainer = entries.rect();
    CloseButton(panel, static_cast<Halvorn::UI::MenuBase*>(view), &Halvorn::UI::MenuBase::Hide);
    return root;
}

std::unique_ptr<engine::GameObject> TownEntry() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("TownViewEntry");
    FillWithChild(*root);
    UiNode ui(root.get());
    // The text column's 150 plus 10 of padding above and below.
    ui.Preferred(-1, 170);
    auto* entry = root->AddComponent<TownViewEntry>();
    UiNode body = ui.Row("Body", 18, {18, 18, 10, 10});
    body.ChildAlignment(engine::TextAnchor::MiddleCenter);
    body.object()->AddComponent<engine::Image>()->color = Palette::Cream;
    auto* button = body.object()->AddComponent<engine::Button>();
    button->targetGraphic = body.Get<engine::Image>();
    body.OnClick(entry, &TownViewEntry::OnClick);
    // Relies on Row having put a HorizontalLayoutGroup on Body; a body made as a column would not
    // supply one.
    entry->layoutGroup = body.Get<engine::HorizontalLayoutGroup>();
    UiNode picture = body.Child("Picture");
    picture.Preferred(120, 120);
    auto* image = picture.object()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->color = Palette::Fog;
    UiNode column = body.Column("Text", 4);
    // The name, the percentage and the states take 50 + 36 + 40, and two gaps of 4 bring that to
    // 134 of the 150.
    column.Preferred(280, 150).ChildAlignment(engine::TextAnchor::MiddleCenter);
    UiNode name = Text(column, "Name", TextRole::Heading, -1, 50);
    entry->townNameLabel = LocalizedText(name);
    UiNode percentage = Text(column, "Percentage", TextRole::Body, -1, 36);
    auto* format = percentage.object()->AddComponent<FormatLabel>();
    // In .NET format notation this is a percentage without decimals, so the value is meant as a
    // fraction: 0.42 stands for 42 percent.
    format->formatString = "{0:P0}";
    const engine::Ref<engine::TextGraphic> label(percentage.Get<engine::TextGraphic>());
    // FormatLabel passes the finished text on through its event, and this handler puts it into the
    // graphic. The Ref makes it do nothing once the graphic is gone.
    format->formattedEvent.Add([label](const std::string& text) {
        if (engine::TextGraphic* live = label.Get())
            live->SetText(text);
    });
    entry->completePercentageLabel = format;
    UiNode states = column.Row("States", 8);
    states.Preferred(-1, 40).ChildAlignment(engine::TextAnchor::MiddleCenter);
    auto [locked, unlocked] = StatePair(states, "Locked", "UI_Locked", "Unlocked", "UI_Open");
    auto [uncompleted, completed] =
        StatePair(states, "Uncompleted", "UI_InProgress", "Completed", "UI_TaskDone");
    unlocked.object()->SetActive(false);
    entry->lockedContainer = locked.object();
    entry->unlockedContainer = unlocked.object();
    entry->uncompletedContainer = uncompleted.object();
    entry->completedContainer = completed.object();
    UiNode truck = body.Child("EventTruck");
    // An empty holder that asks for no space of its own; the entry reaches it through
    // eventTruckContainer.
    truck.Preferred(0, 0);
    entry->eventTruckContainer = truck.object();
    UiNode info = ViewStyle::Button(body, "Info", "?");
    info.Preferred(64, 64).OnClick(entry, &TownViewEntry::OpenTooltip);
    return root;
}

// Builds one tooltip for the whole view, not one per entry. The frame hangs from a pivot of no
// size, so moving the pivot, which the tooltip is given, carries the frame along.
void TownTooltip(UiNode& ui, TownView* view) {
    UiNode pivot = ui.Child("TooltipPivot");
    pivot.Size(0, 0);
    UiNode frame = ViewStyle::TooltipFrame(pivot, "Tooltip");
    // With its top centre as pivot, the frame begins 60 below the pivot point and reaches down to
    // 60 + 190 = 250.
    frame.Pivot({0.5f, 1}).Size(520, 190).At(0, -60);
    auto* tooltip = frame.object()->AddComponent<TownViewEntryTooltip>();
    tooltip->completedDescription = kTownTooltipCompleted;
    tooltip->uncompletedDescription = kTownTooltipUncompleted;
    tooltip->tooltipPivot = pivot.rect();
    // Light texts on the tooltip's night frame.
    tooltip->titleLabel = Text(frame, "Title", TextRole::Heading, -1, 48).Get<engine::TextGraphic>();
    tooltip->titleLabel->color = Palette::Cream;
    tooltip->descriptionLabel =
        Text(frame, "Description", TextRole::Small, -1, 90).Get<engine::TextGraphic>();
    tooltip->descriptionLabel->color = Palette::Cream;
    // A tap on the tooltip puts it away.
    auto* close = frame.object()->AddComponent<engine::Button>();
    // Held as a Ref for the same reason as in the task entry: a click after the tooltip is
    // destroyed does nothing.
    const engine::Ref<TownViewEntryTooltip> self(tooltip);
    close->onClick.Add([self] {
        if (TownViewEntryTooltip* live = self.Get())
            live->HideTooltip();
    });
    // Hidden until it is asked for, and switched off last, when its labels and click handler are
    // in place.
    frame.object()->SetActive(false);
    view->tooltip = tooltip;
}

std::unique_ptr<engine::GameObject> TownViewTemplate() {
    auto root = Root("TownView", 20);
    auto* view = AddView<TownView>(*root, ViewType::Fixed);
    view->entryTemplate = kTownViewEntry;
    UiNode ui(root.get());
    ui.Stretch();
    UiNode panel = ListPanel(ui, "UI_Town");
    UiNode entries = panel.Column("Entries", 16);
    entries.Preferred(-1, 780).ChildAlignment(engine::TextAnchor::UpperCenter);
    view->entriesContainer = entries.rect();
    CloseButton(panel, static_cast<Halvorn::UI::MenuBase*>(view), &Halvorn::UI::MenuBase::Hide);
    // Called after the panel is built, so the tooltip is the later child and lies over the
    // entries.
    TownTooltip(ui, view);
    return root;
}

// An overlay's root: a shade and a panel, drawn above the fixed screens.

std::unique_ptr<engine::GameObject> AreaItemDisplayTemplate() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("AreaItemDisplay");
    FillWithChild(*root);
    UiNode ui(root.get());
    ui.Preferred(170, 70);
    root->AddComponent<AreaItemDisplay>();
    UiNode button = ViewStyle::Button(ui, "Button", "");
    // Relies on ViewStyle::Button naming its text child "Label". The child must exist, as it is
    // used straight away.
    engine::GameObject* label = button.object()->Find("Label");
    auto* name = label->AddComponent<AreaNameDisplay>();
    name->itemNameText = label->GetComponent<engine::TextGraphic>();
    // A long area name shrinks to stay on its button.
    name->itemNameText->SetFontSize(22);
    // The text may go from 22 down to 12 and no smaller.
    name->itemNameText->overflow = engine::TextOverflow::Shrink;
    name->itemNameText->minFontSize = 12;
    return root;
}

std::unique_ptr<engine::GameObject> PreviewAreaGroupTemplate() {
    auto root = Root("PreviewAreaGroupView", 40);
    auto* view = AddView<PreviewAreaGroupView>(*root, ViewType::Overlay);
    view->itemDisplayTemplate = kAreaItemDisplay;
    // The area and the row of buttons take 700 + 80 = 780 of the 1000, which leaves 220 for the
    // close button, the spacing and the padding.
    UiNode panel = OverlayPanel(*root, 1000);
    UiNode area = panel.Child("Area");
    area.Preferred(-1, 700);
    view->areaContainer = area.rect();
    UiNode entries = panel.Row("Areas", 10);
    entries.Preferred(-1, 80).ChildAlignment(engine::TextAnchor::MiddleCenter);
    view->entryContainer = entries.rect();
    // Overlays close through View::Back, while the list screens close through MenuBase::Hide.
    CloseButton(panel, static_cast<View*>(view), &View::Back);
    return root;
}

std::unique_ptr<engine::GameObject> PreviewAreaTemplate() {
    auto root = Root("PreviewAreaView", 40);
    auto* view = AddView<PreviewAreaView>(*root, ViewType::Overlay);
    // The name and the area take 56 + 700 = 756 of the 960; the close button, the spacing and the
    // padding share the other 204.
    UiNode panel = OverlayPanel(*root, 960);
    UiNode name = Text(panel, "Name", TextRole::Heading, -1, 56);
    view->areaNameLabel = LocalizedText(name);
    UiNode area = panel.Child("Area");
    area.Preferred(-1, 700);
    view->areaContainer = area.rect();
    CloseButton(panel, static_cast<View*>(view), &View::Back);
    return root;
}

// A reward's picture and count, as the reward lists show it.
UiNode RewardCard(UiNode& parent, const std::string& name, RewardDisplay*& display) {
    // The function has two results: the card's node is returned, and its RewardDisplay comes back
    // through display, whatever the caller had there. The picture at 96, the gap of 2 and the
    // count at 36 make 134 of the card's 140.
    UiNode card = parent.Column(name, 2);
    card.Preferred(120, 140).ChildAlignment(engine::TextAnchor::MiddleCenter);
    card.object()->AddComponent<engine::Image>()->color = Palette::Cream;
    card.Get<engine::Image>()->raycastTarget = false;
    display = card.object()->AddComponent<RewardDisplay>();
    UiNode item = card.Child("Item");
    item.Preferred(100, 96);
    auto* itemDisplay = item.object()->AddComponent<ItemDescriptionDisplay>();
    // Item has no layout group, so Stretch decides the size and the picture fills the 100 by 96 of
    // its parent; the 90 is only a preference. In UnlockOffer the picture sits in a column, where
    // the preferred size does count.
    ItemPicture(item, "Picture", 90).Stretch();
    display->itemDescriptionDisplay = itemDisplay;
    display->countText = Text(card, "Count", TextRole::Heading, -1, 36).Get<engine::TextGraphic>();
    return card;
}

}  // namespace

// A progress bar in the house frames.
ProgressBar* Bar(engine::UiNode& parent, const std::string& name, float width, float height) {
    UiNode bar = parent.Picture(name, ViewStyle::FrameSprite(HouseStyle::Frames::BarBack),
                                engine::Image::Type::Sliced);
    // A missing frame sprite leaves a plain rectangle, and the two colours, Slot here and Gold for
    // the fill, keep the bar readable.
    if (!bar.Get<engine::Image>()->sprite())
        bar.Get<engine::Image>()->color = Palette::Slot;
    bar.Preferred(width, height);
    UiNode fill =
        bar.Picture("Fill", ViewStyle::FrameSprite(HouseStyle::Frames::BarFill), engine::Image::Type::Sliced);
    if (!fill.Get<engine::Image>()->sprite())
        fill.Get<engine::Image>()->color = Palette::Gold;
    // Pinned to the left edge over the bar's full height with no width, so the bar starts empty
    // and grows to the right from its pivot.
    fill.Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size(0, 0);
    auto* progress = bar.object()->AddComponent<ProgressBar>();
    progress->fillContainer = bar.rect();
    progress->fillRect = fill.rect();
    return progress;
}

// An overlay's shade and its centred panel.
engine::UiNode OverlayPanel(engine::GameObject& root, float height) {
    UiNode ui(&root);
    ui.Stretch();
    ViewStyle::Shade(ui);
    UiNode panel = ViewStyle::Panel(ui, "Panel");
    // All overlays share one width; the caller picks the height to suit its content.
    panel.AnchorAt({0.5f, 0.5f}).Size(ViewStyle::kPanelWidth, height);
    return panel;
}

RewardListDisplay* RewardList(engine::UiNode& panel) {
    UiNode list = panel.Row("Rewards", 12);
    list.Preferred(-1, 160).ChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* listDisplay = list.object()->AddComponent<RewardListDisplay>();
    listDisplay->container = list.rect();
    // The element template sits under an inactive holder beside the list: it is
    // not drawn, and its copies, made active, go into the list.
    UiNode templates = panel.Child("Templates");
    // Asks for no space, so the hidden holder does not push the rest of the panel down.
    templates.Preferred(0, 0);
    RewardDisplay* element = nullptr;
    RewardCard(templates, "RewardTemplate", element);
    templates.object()->SetActive(false);
    // Points at a card inside the same tree, unlike the views' entryTemplate fields, which hold
    // registry keys. The holder must therefore stay as long as the list does.
    listDisplay->template_ = element;
    return listDisplay;
}

namespace {

std::unique_ptr<engine::GameObject> RewardsEntryTemplate() {
    auto root = engine::GameObject::CreateDetached<engine::RectTransform>("RewardsViewEntry");
    FillWithChild(*root);
    UiNode ui(root.get());
    // The same size as the card inside, so the card is not stretched when it fills the entry.
    ui.Preferred(120, 140);
    auto* entry = root->AddComponent<RewardsViewEntry>();
    RewardDisplay* display = nullptr;
    RewardCard(ui, "Reward", display);
    entry->rewardDisplay = display;
    // Each reward rises into its place from below the panel.
    auto* path = root->AddComponent<LinearUITagPath>();
    // The path moves the entry's own root, in 0.35 seconds.
    path->targetTransform = ui.rect();
    path->duration = 0.35f;
    entry->path = path;
    return root;
}

std::unique_ptr<engine::GameObject> AreaRewardsTemplate() {
    auto root = Root("AreaRewardsView", 40);
    auto* view = AddView<AreaRewardsView>(*root, ViewType::Overlay);
    view->entryTemplate = kRewardsViewEntry;
    // The view listens to its own event, so raising rewardsShowStartEvent is what runs
    // ShowRewards.
    view->rewardsShowStartEvent.Add(view, &AreaRewardsView::ShowRewards);
    UiNode panel = OverlayPanel(*root, 560);
    ViewStyle::LocalizedLabel(panel, "Title", "UI_AreaComplete", TextRole::Heading).Preferred(-1, 64);
    UiNode rewards = panel.Row("Rewards", 12);
    // Room for the 140 high reward entries, with 20 to spare.
    rewards.Preferred(-1, 160).ChildAlignment(engine::TextAnchor::MiddleCenter);
    view->rewardsContainer = rewards.rect();
    UiNode start = panel.Child("RevealStart");
    start.Preferred(-1, 10);
    // Collect calls the view's Next and not Back, so the view itself decides what follows.
    ViewStyle::LocalizedButton(panel, "Next", "UI_Collect").OnClick(view, &AreaRewardsView::Next);
    return root;
}

std::unique_ptr<engine::GameObject> TaskRewardsTemplate() {
    auto root = Root("TaskRewardsView", 40);
    auto* view = AddView<TaskRewardsView>(*root, ViewType::Overlay);
    UiNode panel = OverlayPanel(*root, 520);
    ViewStyle::LocalizedLabel(panel, "Title", "UI_RewardsTitle", TextRole::Heading).Preferred(-1, 64);
    // RewardList adds the row and its hidden card template to the panel, and returns the display
    // that the view fills.
    view->rewardList = RewardList(panel);
    UiNode collect = ViewStyle::LocalizedButton(panel, "Collect", "UI_Collect");
    collect.OnClick(static_cast<View*>(view), &View::Back);
    Tag(collect, "TaskRewards.CollectButton");
    return root;
}

std::unique_ptr<engine::GameObject> NotEnoughStarsTemplate() {
    auto root = Root("NotEnoughStarsConfirmationView", 50);
    auto* view = AddView<NotEnoughStarsConfirmationView>(*root, ViewType::Overlay);
    UiNode panel = OverlayPanel(*root, 420);
    ViewStyle::LocalizedLabel(panel, "Title", "UI_NotEnoughStarsTitle", TextRole::Heading).Preferred(-1, 64);
    ViewStyle::LocalizedLabel(panel, "Body", "UI_NotEnoughStarsBody", TextRole::Body).Preferred(-1, 100);
    UiNode buttons = panel.Row("Buttons", ViewStyle::kSpacing);
    buttons.Preferred(-1, ViewStyle::kButtonHeight).ChildAlignment(engine::TextAnchor::MiddleCenter);
    UiNode close = ViewStyle::LocalizedButton(buttons, "Close", "UI_Close");
    // The close button also carries the Escape shortcut, so Escape and a tap both end in OnCancel;
    // going to the board is the confirming answer.
    close.OnClick(static_cast<ConfirmationView*>(view), &ConfirmationView::OnCancel);
    close.object()->AddComponent<MenuKeyButtonShortcut>()->menuBase = view;
    ViewStyle::LocalizedButton(buttons, "ToBoard", "UI_GoToBoard")
        .OnClick(static_cast<ConfirmationView*>(view), &ConfirmationView::OnConfirm);
    return root;
}

// Shared by the area and the area-group offers, which differ in name, title and body text. The
// ItemDescriptionDisplay on the Item column serves both the picture and the name below it, so the
// view sets one description and both follow.
std::unique_ptr<engine::GameObject> UnlockOffer(const std::string& name, const std::string& titleKey,
                                                const std::string& bodyKey) {
    auto root = Root(name, 50);
    auto* view = AddView<ItemConfirmationView>(*root, ViewType::Overlay);
    UiNode panel = OverlayPanel(*root, 560);
    ViewStyle::LocalizedLabel(panel, "Title", titleKey, TextRole::Heading).Preferred(-1, 64);
    UiNode item = panel.Column("Item", 4);
    // The picture at 140, the gap of 4 and the name at 40 take 184 of the 200.
    item.Preferred(-1, 200).ChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* display = item.object()->AddComponent<ItemDescriptionDisplay>();
    ItemPicture(item, "Picture", 140);
    UiNode itemName = Text(item, "Name", TextRole::Body, -1, 40);
    auto* nameDisplay = itemName.object()->AddComponent<ItemNameDisplay>();
    nameDisplay->itemNameText = itemName.Get<engine::TextGraphic>();
    view->itemDescriptionDisplay = display;
    ViewStyle::LocalizedLabel(panel, "Body", bodyKey, TextRole::Body).Preferred(-1, 70);
    UiNode buttons = panel.Row("Buttons", ViewStyle::kSpacing);
    buttons.Preferred(-1, ViewStyle::kButtonHeight).ChildAlignment(engine::TextAnchor::MiddleCenter);
    UiNode no = ViewStyle::LocalizedButton(buttons, "No", "UI_No");
    no.OnClick(static_cast<ConfirmationView*>(view), &ConfirmationView::OnCancel);
    // Escape presses No, so leaving the offer that way cannot accept it.
    no.object()->AddComponent<MenuKeyButtonShortcut>()->menuBase = view;
    ViewStyle::LocalizedButton(buttons, "Yes", "UI_Yes")
        .OnClick(static_cast<ConfirmationView*>(view), &ConfirmationView::OnConfirm);
    return root;
}

}  // namespace

// Hands the registry functions and not finished objects. The home view asks for its level badge
// when it is built, so the badge's key has to be registered by then; if Build returns null, the
// counters appear without it.
void Register() {
    // The home screen's badge is the level screen's template.
    PlayerLevelTemplates::Register();
    TimedEventTemplates::Register();
    engine::PrefabRegistry::Register(kHomeView, HomeViewTemplate);
    engine::PrefabRegistry::Register(kMetaTasksView, TasksViewTemplate);
    engine::PrefabRegistry::Register(kMetaTaskViewEntry, TaskEntry);
    engine::PrefabRegistry::Register(kMetaRoomsView, RoomsViewTemplate);
    engine::PrefabRegistry::Register(kMetaRoomEntry, RoomEntry);
    engine::PrefabRegistry::Register(kTownView, TownViewTemplate);
    engine::PrefabRegistry::Register(kTownViewEntry, TownEntry);
    engine::PrefabRegistry::Register(kPreviewAreaGroupView, PreviewAreaGroupTemplate);
    engine::PrefabRegistry::Register(kPreviewAreaView, PreviewAreaTemplate);
    engine::PrefabRegistry::Register(kAreaItemDisplay, AreaItemDisplayTemplate);
    engine::PrefabRegistry::Register(kAreaRewardsView, AreaRewardsTemplate);
    engine::PrefabRegistry::Register(kRewardsViewEntry, RewardsEntryTemplate);
    engine::PrefabRegistry::Register(kTaskRewardsView, TaskRewardsTemplate);
    engine::PrefabRegistry::Register(kNotEnoughStarsConfirmationView, NotEnoughStarsTemplate);
    // A builder takes no arguments, so a lambda supplies the three strings that tell the two
    // offers apart.
    engine::PrefabRegistry::Register(kAreaUnlockedView, [] {
        return UnlockOffer("AreaUnlockedConfirmationView", "UI_AreaUnlockedTitle", "UI_AreaUnlockedBody");
    });
    engine::PrefabRegistry::Register(kAreaGroupUnlockedView, [] {
        return UnlockOffer("AreaGroupUnlockedConfirmationView", "UI_GroupUnlockedTitle",
                           "UI_GroupUnlockedBody");
    });
}

}  // namespace MetaViewTemplates
