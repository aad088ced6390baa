#include "content/autoplay/ScriptedPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "board/gestures/SelectableSlotBehaviour.h"
#include "board/model/Board.h"
#include "board/model/BoardItem.h"
#include "board/producers/GeneratorBehaviours.h"
#include "board/producers/GeneratorItemComponent.h"
#include "board/producers/MixerItemComponent.h"
#include "board/producers/ProducerItemComponentDescription.h"
#include "board/rewards/MergeableRewardsButton.h"
#include "board/timers/SkipProducerAppointmentBehaviour.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "engine/input/Input.h"
#include "engine/io/FileWorker.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/areas/MetaEvents.h"
#include "meta/events/TimedEventsController.h"
#include "meta/level/PlayerLevelItem.h"
#include "meta/orders/CompleteOrderEventArgs.h"
#include "meta/orders/OrderItem.h"
#include "meta/orders/OrderManager.h"
#include "meta/orderviews/OrderView.h"
#include "meta/views/home/HomeView.h"
#include "meta/views/tasks/MetaTaskViewEntry.h"
#include "meta/views/tasks/MetaTasksView.h"
#include "shell/main/MainController.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/costs/CostDescription.h"
#include "state/costs/CostsDescription.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponent.h"
#include "state/meta_api/AreaItems.h"
#include "state/meta_api/Reward.h"
#include "state/scaledcosts/ScaledCostClock.h"
#include "state/scaledcosts/ScaledCostDescription.h"
#include "state/scaledcosts/ScaledCostItemDescription.h"
#include "state/user/LocalUser.h"
#include "tutorial/manager/TutorialDescription.h"
#include "tutorial/manager/TutorialManager.h"
#include "tutorial/overlays/TutorialButtonPrompt.h"
#include "ui/items/CostDisplay.h"
#include "ui/purchase/PurchaseView.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"
#include "ui/views/ViewManager.h"

namespace {

// A short generator wait is worth a few Moonpearls; a whole cycle is not.
constexpr int kMostMoonpearlsForASkip = 3;
// Lamp Oil from a bonus item is kept for later while the lamp is this full.
constexpr int kOilKeptAbove = 90;
// An empty lamp is refilled for coins, or for this many Moonpearls at most (and skips leave
// that many in hand for it).
constexpr int kMostMoonpearlsForOil = 10;
// A ready regular card that takes what a star order wants is held back this long at most.
constexpr double kMinutesAReadyCardIsHeld = 4;
// The festival's moss costs the oil the main board needs: it is tapped only with the lamp over
// full (oil that no longer recharges). After a visit that ran out of moves the festival is left
// for a while.
constexpr int kOilKeptFromTheFestival = 100;
constexpr double kMinutesBetweenFestivalVisits = 20;
// An oil offer turned down is not asked for again for so many game minutes.
constexpr double kMinutesBetweenOilOffers = 5;

LocalUser* Player() {
    MainController* controller = MainController::instance();
    return controller ? controller->localUser().get() : nullptr;
}
template <class T>
T* Service() {
    MainController* controller = MainController::instance();
    return controller && controller->serviceLocator() ? controller->serviceLocator()->GetServiceOrDefault<T>()
                                                      : nullptr;
}
engine::GameObject* TagObject(const std::string& name) {
    auto* tags = Service<Halvorn::UI::UITagManager>();
    Halvorn::UI::UITag* tag = tags ? tags->FindUITag(name, false) : nullptr;
    return tag && tag->gameObject()->activeInHierarchy() ? tag->gameObject() : nullptr;
}
std::optional<engine::Vector2> Centre(const engine::GameObject* target) {
    if (!target)
        return std::nullopt;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(target->transform());
    if (!rect)
        return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    return engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}
int Held(int itemId) {
    LocalUser* user = Player();
    auto item = user ? user->FindItem(itemId) : nullptr;
    return item ? item->GetCount() : 0;
}
HomeView* Home() {
    auto* views = Service<ViewManager>();
    HomeView* home = views ? views->FindView<HomeView>(false) : nullptr;
    return home && home->gameObject()->activeInHierarchy() ? home : nullptr;
}
MetaTasksView* Tasks() {
    auto* views = Service<ViewManager>();
    MetaTasksView* tasks = views ? views->FindView<MetaTasksView>(false) : nullptr;
    return tasks && tasks->gameObject()->activeInHierarchy() ? tasks : nullptr;
}
BoardDisplay* ShownBoard() {
    BoardDisplay* board = Service<BoardDisplay>();
    return board && board->gameObject()->activeInHierarchy() && board->objectToConsume() ? board : nullptr;
}
// The active, interactable buttons of that name, front-most (last built) first.
std::vector<engine::Button*> ButtonsNamed(const std::string& name) {
    std::vector<engine::Button*> found;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
        if (button->gameObject()->name() == name && button->interactable() &&
            button->gameObject()->activeInHierarchy())
            found.push_back(button);
    std::reverse(found.begin(), found.end());
    return found;
}
bool PaysStars(const OrderItem& order) {
    for (const auto& reward : order.rewards)
        if (reward && reward->itemDescription &&
            reward->itemDescription->Id() == ItemIdConstants::STAR_CURRENCY_ID && reward->count > 0)
            return true;
    return false;
}
int FreeSlots(const Board& board) {
    int free = 0;
    for (const auto& slot : board.slots())
        if (slot->isEmpty() && !slot->isLocked())
            ++free;
    return free;
}
// An item's merge family and its 1-based level in it (none for an item outside families).
std::pair<const MergeableFamilyItemDescription*, int> FamilyOf(const ItemDescription* item) {
    const auto* merge = item ? item->FindComponentDescription<MergeableItemComponentDescription>() : nullptr;
    const MergeableFamilyItemDescription* family = merge ? merge->familyItem.get() : nullptr;
    return {family, family ? family->GetMergeableItemLevel(item) : 0};
}
bool IsProducer(const Slot& slot) {
    return slot.item && slot.item->FindComponent<GeneratorItemComponent>();
}
// An open cell's item that two of a kind can merge into the next level.
bool CanMergeUp(const Slot& slot) {
    if (slot.isLocked() || slot.isEmpty() || !slot.item || IsProducer(slot) ||
        !slot.item->FindComponent<MergeableItemComponent>())
        return false;
    const auto [family, level] = FamilyOf(slot.itemDescription());
    return family && level > 0 && family->HasNextLevel(level, false);
}
std::string GeneratorKey(const Slot& slot) {
    return "generator " + std::to_string(slot.position.x) + "," + std::to_string(slot.position.y);
}
// The Lamp Workbench (a mixer) on the board, if one is free to use.
MixerItemComponent* BenchIn(const Slot& slot) {
    return !slot.isLocked() && !slot.isEmpty() && slot.item ? slot.item->FindComponent<MixerItemComponent>()
                                                            : nullptr;
}
const Slot* BenchOn(const Board& board) {
    for (const auto& slot : board.slots())
        if (BenchIn(*slot))
            return slot.get();
    return nullptr;
}
// The bench has a recipe and waits for its ingredients: no products held, no mixing running.
bool BenchWaitsForIngredients(const MixerItemComponent& bench) {
    const bool mixing = bench.rechargeableComponent && bench.rechargeableComponent->appointment &&
                        bench.rechargeableComponent->appointment->HasStarted();
    return bench.currentRecipe() && bench.stackableComponent && bench.stackableComponent->IsEmpty() &&
           !mixing;
}
bool IsBonusItem(const Slot& slot) {
    return !slot.isLocked() && !slot.isEmpty() && slot.item &&
           slot.item->FindComponent<ConsumableItemComponent>();
}

}  // namespace

// What the open orders ask for: the item ids, those of star orders, and the highest level
// asked in each family (merging below it works towards an order).
struct ScriptedPlayer::Demand {
    // What the orders and the bench's recipe ask for (`forTheBench` is the recipe's part).
    std::multiset<int> wanted;
    std::multiset<int> forTheBench;
    std::set<int> wantedForStars;
    std::map<const MergeableFamilyItemDescription*, int> topLevelWanted;
    // The same for star orders alone.
    std::map<const MergeableFamilyItemDescription*, int> topLevelForStars;

    bool Wants(int itemId) const { return wanted.count(itemId) > 0; }
    void Add(const ItemDescription* item, int count = 1) {
        for (int i = 0; i < count; ++i) wanted.insert(item->Id());
        const auto [family, level] = FamilyOf(item);
        if (family)
            topLevelWanted[family] = std::max(topLevelWanted[family], level);
    }
    // Whether merging two of this item leads towards an order.
    bool LeadsToAnOrder(const ItemDescription* item) const {
        const auto [family, level] = FamilyOf(item);
        const auto found = topLevelWanted.find(family);
        return found != topLevelWanted.end() && level < found->second;
    }
};

ScriptedPlayer::ScriptedPlayer(engine::Runtime& runtime, double secondsPerFrame, double secondsBetweenMoves)
    : runtime_(runtime),
      secondsPerFrame_(secondsPerFrame),
      framesBetweenMoves_(static_cast<int>(secondsBetweenMoves / secondsPerFrame)) {}

ScriptedPlayer::~ScriptedPlayer() {
    StopListening();
}

double ScriptedPlayer::minutes() const {
    return frames_ * secondsPerFrame_ / 60.0;
}

int ScriptedPlayer::level() const {
    LocalUser* user = Player();
    auto levelItem = user ? user->FindItem<PlayerLevelItem>() : nullptr;
    return levelItem ? levelItem->level() : 0;
}

bool ScriptedPlayer::areaUnlocked(int areaId) const {
    LocalUser* user = Player();
    return user && user->FindItem(areaId) != nullptr;
}

bool ScriptedPlayer::areaComplete(int areaId) const {
    LocalUser* user = Player();
    auto area = user ? std::dynamic_pointer_cast<AreaItem>(user->FindItem(areaId)) : nullptr;
    return area && area->isComplete;
}

void ScriptedPlayer::Frame() {
    engine::FileWorker::WaitIdle();
    engine::SystemClock::Advance(engine::TimeSpan::FromSeconds(secondsPerFrame_));
    engine::SystemClock::AdvanceMonotonic(engine::TimeSpan::FromSeconds(secondsPerFrame_));
    const auto stepped = std::chrono::steady_clock::now();
    runtime_.Step(secondsPerFrame_);
    if (keepStepTimes_)
        stepTimes_.push_back(
            std::chrono::duration<float>(std::chrono::steady_clock::now() - stepped).count());
    ++frames_;
    Watch();
}

void ScriptedPlayer::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

bool ScriptedPlayer::PlayUntil(const std::function<bool()>& done, double untilMinute) {
    while (minutes() < untilMinute) {
        if (done())
            return true;
        Act();
    }
    return done();
}

void ScriptedPlayer::PlayUntilMinute(double untilMinute) {
    PlayUntil([] { return false; }, untilMinute);
}

void ScriptedPlayer::Act() {
    if (Collect() || FollowPrompt() || LevelUp() || BuyTask() || BuyOil() || CloseOverlay() || OnHome() ||
        OnBoard()) {
        Frames(framesBetweenMoves_);
        return;
    }
    // Nothing to do on the main board (the lamp or the generators wait): the festival, if one
    // runs, is played meanwhile.
    auto* festival = Service<TimedEventsController>();
    const BoardDisplay* boardView = ShownBoard();
    if (festival && festival->hasActiveEvent() && minutes() >= festivalRestUntil_ && boardView &&
        boardView->objectToConsume()->itemDescription()->Id() == ItemIdConstants::MAIN_BOARD_ID)
        if (engine::GameObject* homeButton = TagObject("Board.HomeButton")) {
            wantFestival_ = true;
            Tap(homeButton, "home", 45);
            return;
        }
    // Nothing to do here and now: a moment passes (animations, a screen coming in, a timer).
    ++moves_["wait"];
    Frames(15);
}

// --- the player's hands -------------------------------------------------------------------

void ScriptedPlayer::Tap(engine::Vector2 at, int settle) {
    engine::Input::SetMousePosition(at);
    Frame();
    engine::Input::SetMouseButton(0, true);
    Frame();
    engine::Input::SetMouseButton(0, false);
    Frames(settle);
}

bool ScriptedPlayer::Tap(const engine::GameObject* target, const char* kind, int settle) {
    const auto at = Centre(target);
    if (!at)
        return false;
    ++moves_[kind];
    Tap(*at, settle);
    return true;
}

void ScriptedPlayer::Drag(engine::Vector2 from, engine::Vector2 to, int holdAtTheEnd) {
    engine::Input::SetMousePosition(from);
    engine::Input::SetMouseButton(0, true);
    Frame();
    for (int step = 1; step <= 8; ++step) {
        engine::Input::SetMousePosition(from + (to - from) * (static_cast<float>(step) / 8));
        Frame();
    }
    Frames(holdAtTheEnd);
    engine::Input::SetMouseButton(0, false);
    Frames(6);
}

bool ScriptedPlayer::DragSlot(BoardDisplay& board, const Slot& from, const Slot& to, const char* kind) {
    SlotDisplay* fromView = board.GetSlotDisplay(from.position);
    SlotDisplay* toView = board.GetSlotDisplay(to.position);
    const auto a = Centre(fromView ? fromView->gameObject() : nullptr);
    const auto b = Centre(toView ? toView->gameObject() : nullptr);
    if (!a || !b)
        return false;
    ++moves_[kind];
    Drag(*a, *b);
    return true;
}

bool ScriptedPlayer::UseSlot(SlotDisplay& slotView, const char* kind) {
    auto* selection = slotView.gameObject()->GetComponentInChildren<SelectableSlotBehaviour>(true);
    if (selection && !selection->isSelected() && !Tap(slotView.gameObject(), "select", 4))
        return false;
    return Tap(slotView.gameObject(), kind, 6);
}

// --- the rules, in the order a player looks ---------------------------------------------------

// A reward or a message waiting, or an offer to go on (a new place): collect it, say yes.
bool ScriptedPlayer::Collect() {
    for (const char* name : {"Collect", "Next", "Yes", "Claim", "Continue", "Ok", "OK"})
        for (engine::Button* button : ButtonsNamed(name))
            if (Tap(button->gameObject(), "collect", 20))
                return true;
    return false;
}

// A purchase offer, a list with nothing to buy or any other screen over the play: back out of
// it (the level screen stays until its level-up is done).
bool ScriptedPlayer::CloseOverlay() {
    LocalUser* user = Player();
    auto levelItem = user ? user->FindItem<PlayerLevelItem>() : nullptr;
    if (levelItem && levelItem->CanLevelUp())
        return false;
    for (engine::Button* button : ButtonsNamed("Close")) {
        if (std::getenv("OSTREL_AUTOPLAY_TRACE")) {
            std::string path;
            for (engine::Transform* at = button->transform(); at; at = at->parent())
                path = at->gameObject()->name() + "/" + path;
            Trace("close " + path);
        }
        if (Tap(button->gameObject(), "close", 15))
            return true;
    }
    return false;
}

// A tutorial's prompt points at a button: press what it points at.
bool ScriptedPlayer::FollowPrompt() {
    for (TutorialButtonPrompt* prompt : engine::FindObjectsOfType<TutorialButtonPrompt>()) {
        if (!prompt->gameObject()->activeInHierarchy())
            continue;
        if (engine::GameObject* target = TagObject(prompt->targetUITag))
            return Tap(target, "tutorial", 15);
        return Tap(prompt->gameObject(), "tutorial", 15);
    }
    return false;
}

// Enough experience: the level badge, then the level-up button on its screen.
bool ScriptedPlayer::LevelUp() {
    LocalUser* user = Player();
    auto levelItem = user ? user->FindItem<PlayerLevelItem>() : nullptr;
    if (!levelItem || !levelItem->CanLevelUp())
        return false;
    for (engine::Button* button : ButtonsNamed("LevelUp")) return Tap(button->gameObject(), "level-up", 30);
    if (engine::GameObject* badge = TagObject("Hud.LevelButton"))
        return Tap(badge, "level-badge", 30);
    return false;
}

int ScriptedPlayer::CheapestAffordableTask(MetaTasksView& tasks, MetaTaskViewEntry*& entry) const {
    int best = -1;
    const int stars = Held(ItemIdConstants::STAR_CURRENCY_ID);
    for (const auto& candidate : tasks.entries()) {
        if (!candidate || !candidate->taskDescription() || !candidate->gameObject()->activeInHierarchy() ||
            !candidate->costLabel)
            continue;
        if (candidate->task() && candidate->task()->isComplete)
            continue;
        const int cost = std::atoi(candidate->costLabel->text().c_str());
        if (cost <= stars && (best < 0 || cost < best)) {
            best = cost;
            entry = candidate.Get();
        }
    }
    return best;
}

// The task list is open: the cheapest task the stars pay for (else it is closed as any other).
bool ScriptedPlayer::BuyTask() {
    MetaTasksView* tasks = Tasks();
    MetaTaskViewEntry* entry = nullptr;
    return tasks && CheapestAffordableTask(*tasks, entry) >= 0 &&
           Tap(entry->gameObject()->Find("Body"), "task", 30);
}

int ScriptedPlayer::StarsAndTasks() const {
    return Held(ItemIdConstants::STAR_CURRENCY_ID) * 1000 + tasksDone_;
}

bool ScriptedPlayer::OnHome() {
    HomeView* home = Home();
    if (!home || !home->interactable())
        return false;
    if (Held(ItemIdConstants::STAR_CURRENCY_ID) > 0 && !boughtNothingAt_.count(StarsAndTasks()))
        if (engine::GameObject* button = home->gameObject()->Find("Buttons/Tasks")) {
            // Remember what was on offer, so a list with nothing affordable is not reopened.
            boughtNothingAt_.insert(StarsAndTasks());
            return Tap(button, "tasks", 20);
        }
    // Back home to pass a wait at the festival: its board.
    if (wantFestival_) {
        wantFestival_ = false;
        if (engine::GameObject* festival = TagObject("Home.EventButton")) {
            atTheFestival_ = true;
            return Tap(festival, "festival", 45);
        }
    }
    if (engine::GameObject* play = TagObject("Home.PlayButton"))
        return Tap(play, "play", 45);
    return false;
}

ScriptedPlayer::Demand ScriptedPlayer::WhatOrdersWant() const {
    Demand demand;
    OrderManager* orders = Service<OrderManager>();
    if (!orders)
        return demand;
    for (const auto& order : orders->orders) {
        const bool paysStars = PaysStars(*order);
        for (const auto& mergeable : order->mergeables) {
            const ItemDescription* item = mergeable->itemDescription();
            if (!item)
                continue;
            demand.Add(item);
            if (!paysStars)
                continue;
            demand.wantedForStars.insert(item->Id());
            if (const auto [family, level] = FamilyOf(item); family)
                demand.topLevelForStars[family] = std::max(demand.topLevelForStars[family], level);
        }
    }
    // An order wants what the bench makes: its recipe's missing ingredients are wanted too.
    const BoardDisplay* boardView = ShownBoard();
    const Slot* benchSlot = boardView ? BenchOn(boardView->objectToConsume()->board()) : nullptr;
    const MixerItemComponent* bench = benchSlot ? BenchIn(*benchSlot) : nullptr;
    if (!bench || !BenchWaitsForIngredients(*bench))
        return demand;
    bool benchWanted = false;
    for (const ItemDescription* made : bench->description()->GetPotentialProductions())
        benchWanted |= demand.topLevelWanted.count(FamilyOf(made).first) > 0;
    if (!benchWanted)
        return demand;
    for (const ResourceCostDescription* cost : bench->currentRecipe()->recipe.resourceCosts()) {
        const ItemDescription* item = cost ? cost->resourceItemDescription.get() : nullptr;
        if (!item)
            continue;
        const int missing = cost->count - bench->CreateResourceCost(*cost).count;
        demand.Add(item, missing);
        for (int i = 0; i < missing; ++i) demand.forTheBench.insert(item->Id());
    }
    return demand;
}

bool ScriptedPlayer::OnBoard() {
    BoardDisplay* boardView = ShownBoard();
    if (!boardView)
        return false;
    if (boardView->objectToConsume()->itemDescription()->Id() != ItemIdConstants::MAIN_BOARD_ID)
        return OnFestivalBoard(*boardView);
    if (HandInOrder())
        return true;
    // Stars enough for a task not yet looked at: home to spend them.
    if (Held(ItemIdConstants::STAR_CURRENCY_ID) > 0 && !boughtNothingAt_.count(StarsAndTasks()))
        if (engine::GameObject* homeButton = TagObject("Board.HomeButton"))
            return Tap(homeButton, "home", 45);
    const Demand demand = WhatOrdersWant();
    const Board& board = boardView->objectToConsume()->board();
    return PlaceGift(board) || MergeProducers(*boardView) || UseBonusItem(*boardView, demand) ||
           UseBench(*boardView, demand) || Merge(*boardView, demand) || FreeTangle(*boardView, demand) ||
           TapGenerator(*boardView, demand) || AskForOil(board, demand) ||
           SkipGeneratorWait(*boardView, demand);
}

// The festival's board: fireflies merge up (a bigger one releases more than its two halves), a
// twin frees a tangled one, the moss is tapped while the lamp has oil to spare; then every
// firefly is released for tokens and the board is left until the moss has grown again.
bool ScriptedPlayer::OnFestivalBoard(BoardDisplay& boardView) {
    const Demand nothing;
    // Not come to play it (the festival's start shows its board): back to the story.
    if (!atTheFestival_) {
        if (engine::GameObject* homeButton = TagObject("Board.HomeButton"))
            return Tap(homeButton, "leave", 45);
        return false;
    }
    if (Merge(boardView, nothing) || FreeTangle(boardView, nothing))
        return true;
    if (Held(ItemIdConstants::ENERGY_ID) > kOilKeptFromTheFestival && TapGenerator(boardView, nothing))
        return true;
    if (UseBonusItem(boardView, nothing))
        return true;
    festivalRestUntil_ = minutes() + kMinutesBetweenFestivalVisits;
    atTheFestival_ = false;
    if (engine::GameObject* homeButton = TagObject("Board.HomeButton"))
        return Tap(homeButton, "leave", 45);
    return false;
}

// A ready order: one that pays stars first, else one that takes nothing a star order wants.
bool ScriptedPlayer::HandInOrder() {
    OrderManager* orders = Service<OrderManager>();
    if (!orders)
        return false;
    const Demand demand = WhatOrdersWant();
    // Card by card: two orders of one kind are two cards (looking one up by its kind finds the
    // first of them only).
    std::vector<OrderView*> ready;
    for (const auto& view : orders->orderViews) {
        OrderView* card = view.Get();
        if (card && card->orderItem && card->completeButton && card->completeButton->interactable() &&
            card->completeButton->gameObject()->activeInHierarchy())
            ready.push_back(card);
    }
    for (OrderView* card : ready)
        if (PaysStars(*card->orderItem))
            return HandIn(*card);
    // A regular card that has waited long enough is not held back for a star order any more
    // (that one may wait for something slow: wax, a lantern).
    std::map<const OrderView*, double> seenReady;
    for (OrderView* card : ready) {
        const auto first = readySince_.find(card);
        seenReady[card] = first != readySince_.end() ? first->second : minutes();
    }
    readySince_ = std::move(seenReady);
    // Families no generator one can tap makes (wax: the hive's own pace) are scarce: what a
    // star order will need of them is not given to a regular order.
    std::set<const MergeableFamilyItemDescription*> tapMade;
    if (const BoardDisplay* boardView = ShownBoard())
        for (const auto& slot : boardView->objectToConsume()->board().slots())
            if (!slot->isLocked() && slot->item)
                if (const auto* tap = slot->item->FindComponent<TapGeneratorItemComponent>())
                    if (const GeneratorItemComponentDescription* made = tap->generatorDescription())
                        for (const ItemDescription* item : made->GetPotentialProductions())
                            tapMade.insert(FamilyOf(item).first);
    for (OrderView* card : ready) {
        bool takesStarItems = false, takesScarceStarItems = false;
        for (const auto& mergeable : card->orderItem->mergeables) {
            const ItemDescription* item = mergeable->itemDescription();
            if (!item)
                continue;
            takesStarItems |= demand.wantedForStars.count(item->Id()) > 0;
            const auto [family, level] = FamilyOf(item);
            const auto star = demand.topLevelForStars.find(family);
            takesScarceStarItems |= family && !tapMade.count(family) &&
                                    star != demand.topLevelForStars.end() && level <= star->second;
        }
        if (takesScarceStarItems)
            continue;
        if (!takesStarItems || minutes() - readySince_[card] >= kMinutesAReadyCardIsHeld)
            return HandIn(*card);
    }
    return false;
}

// A card's button is pressed where it shows; a card scrolled out of the strip is scrolled in
// first, by a swipe along the strip.
bool ScriptedPlayer::HandIn(OrderView& card) {
    engine::GameObject* button = card.completeButton->gameObject();
    auto* strip = card.gameObject()->GetComponentInParent<engine::ScrollRect>();
    const auto* view = strip ? dynamic_cast<const engine::RectTransform*>(strip->transform()) : nullptr;
    const auto at = Centre(button);
    if (!view || !at)
        return Tap(button, "order", 30);
    const auto corners = view->GetWorldCorners();
    const float left = corners[0].x, right = corners[2].x, margin = 40;
    if (at->x >= left + margin && at->x <= right - margin)
        return Tap(button, "order", 30);
    const float middle = (left + right) / 2, y = (corners[0].y + corners[2].y) / 2;
    const float shift = std::clamp(middle - at->x, left - right + 2 * margin, right - left - 2 * margin);
    const float from = shift < 0 ? right - margin : left + margin;
    ++moves_["scroll"];
    // Held still before the release, so the strip stops where the finger does.
    Drag({from, y}, {from + shift, y}, 20);
    Frames(20);
    return true;
}

// A gift waits in the board's reward box (a producer a task gave, an order's bonus): place it.
bool ScriptedPlayer::PlaceGift(const Board& board) {
    if (FreeSlots(board) == 0)
        return false;
    for (MergeableRewardsButton* box : engine::FindObjectsOfType<MergeableRewardsButton>())
        if (box->isShowing && box->rewardedMergeable && !GaveUpOn("gift"))
            if (engine::GameObject* button =
                    box->rewardButtonTransform ? box->rewardButtonTransform->gameObject() : nullptr) {
                const int before = FreeSlots(board);
                Tap(button, "gift", 20);
                Went("gift", FreeSlots(board) < before);
                return true;
            }
    return false;
}

// A bonus item (a drop of oil, a penny, a note, a crate): tap it to use it, unless an order
// wants it or the lamp is too full for its oil.
bool ScriptedPlayer::UseBonusItem(BoardDisplay& boardView, const Demand& demand) {
    const Board& board = boardView.objectToConsume()->board();
    for (const auto& slot : board.slots()) {
        if (!IsBonusItem(*slot) || demand.Wants(slot->itemDescriptionId))
            continue;
        const auto* consumable = slot->item->FindComponent<ConsumableItemComponent>();
        const ConsumableItemComponentDescription* description =
            consumable ? consumable->description() : nullptr;
        bool givesOil = false, dropsItems = description && !description->outcomes.empty();
        if (description)
            for (const ResourceRewardDescription& reward : description->rewards)
                givesOil |= reward.resourceItemDescription.id() == ItemIdConstants::ENERGY_ID;
        if (givesOil && Held(ItemIdConstants::ENERGY_ID) > kOilKeptAbove)
            continue;
        if (dropsItems && FreeSlots(board) < 3)
            continue;
        const std::string key =
            "bonus " + std::to_string(slot->position.x) + "," + std::to_string(slot->position.y);
        if (GaveUpOn(key))
            continue;
        SlotDisplay* view = boardView.GetSlotDisplay(slot->position);
        if (!view)
            continue;
        const int id = slot->itemDescriptionId;
        UseSlot(*view, "bonus");
        Went(key, slot->itemDescriptionId != id);
        return true;
    }
    return false;
}

// The lamp is empty and the orders still want something: the Refill button by the oil counter
// opens the offer (BuyOil takes it or turns it down).
bool ScriptedPlayer::AskForOil(const Board& board, const Demand& demand) {
    if (Held(ItemIdConstants::ENERGY_ID) > 0 || demand.wanted.empty() || FreeSlots(board) == 0 ||
        minutes() - oilDeclinedAt_ < kMinutesBetweenOilOffers)
        return false;
    for (engine::Button* button : ButtonsNamed("Refill")) return Tap(button->gameObject(), "refill", 20);
    return false;
}

// The oil offer is open: bought when it costs coins the player holds, or a few Moonpearls;
// else it is left (closed as any other screen) for a while.
bool ScriptedPlayer::BuyOil() {
    auto* views = Service<ViewManager>();
    PurchaseView* offer = views ? views->FindView<PurchaseView>(false) : nullptr;
    LocalUser* user = Player();
    if (!user || !offer || !offer->gameObject()->activeInHierarchy() || !offer->itemDescription() ||
        offer->itemDescription()->Id() != ItemIdConstants::ENERGY_ID || !offer->costs())
        return false;
    const CostDescription* price = offer->costs()->first();
    if (const auto* scaled = dynamic_cast<const ScaledCostDescription*>(price); scaled && scaled->description)
        price = scaled->description->GetCurrentCost(*user, ScaledCostClock::NowUtc());
    const auto* resource = dynamic_cast<const ResourceCostDescription*>(price);
    const bool worthIt = resource
                             ? resource->resourceItemDescription.id() == ItemIdConstants::COIN_CURRENCY_ID
                             : price && price->GetCount(user) <= kMostMoonpearlsForOil;
    engine::GameObject* buy = offer->gameObject()->Find("Panel/Buttons/Buy");
    if (!worthIt || !price->CanAfford(*user) || !buy || !buy->activeInHierarchy()) {
        oilDeclinedAt_ = minutes();
        return false;
    }
    const int before = Held(ItemIdConstants::ENERGY_ID);
    Tap(buy, "buy-oil", 20);
    Note("bought " + std::to_string(Held(ItemIdConstants::ENERGY_ID) - before) + " oil for " +
         std::to_string(price->GetCount(user)) + (resource ? " coins" : " Moonpearls"));
    return true;
}

// Two producers of a kind merge into the next one up (a fresh, fuller generator).
bool ScriptedPlayer::MergeProducers(BoardDisplay& boardView) {
    const Board& board = boardView.objectToConsume()->board();
    std::map<int, std::vector<Slot*>> byItem;
    for (const auto& slot : board.slots()) {
        if (slot->isLocked() || !IsProducer(*slot))
            continue;
        const auto [family, level] = FamilyOf(slot->itemDescription());
        if (family && level > 0 && family->HasNextLevel(level, false))
            byItem[slot->itemDescriptionId].push_back(slot.get());
    }
    for (auto& [id, slots] : byItem) {
        const std::string key = "merge producer " + std::to_string(id);
        if (slots.size() < 2 || GaveUpOn(key))
            continue;
        const int before = FreeSlots(board);
        DragSlot(boardView, *slots[0], *slots[1], "merge-producer");
        Went(key, FreeSlots(board) > before);
        return true;
    }
    return false;
}

// The Lamp Workbench: its lanterns are taken out when it holds some; while it waits for its
// recipe, an ingredient on the board that no order needs more is dropped on it.
bool ScriptedPlayer::UseBench(BoardDisplay& boardView, const Demand& demand) {
    const Board& board = boardView.objectToConsume()->board();
    const Slot* benchSlot = BenchOn(board);
    MixerItemComponent* bench = benchSlot ? BenchIn(*benchSlot) : nullptr;
    SlotDisplay* benchView = bench ? boardView.GetSlotDisplay(benchSlot->position) : nullptr;
    if (!benchView)
        return false;
    if (bench->stackableComponent && bench->stackableComponent->count() > 0) {
        if (FreeSlots(board) == 0 || GaveUpOn("bench"))
            return false;
        const int before = FreeSlots(board);
        UseSlot(*benchView, "bench");
        Went("bench", FreeSlots(board) < before);
        return true;
    }
    if (demand.forTheBench.empty())
        return false;
    std::map<int, int> onBoard;
    for (const auto& slot : board.slots())
        if (!slot->isLocked() && !slot->isEmpty())
            ++onBoard[slot->itemDescriptionId];
    for (const auto& slot : board.slots()) {
        const int id = slot->itemDescriptionId;
        if (slot->isLocked() || slot->isEmpty() || !demand.forTheBench.count(id))
            continue;
        const auto forOrders = demand.wanted.count(id) - demand.forTheBench.count(id);
        const std::string key = "mix " + std::to_string(id);
        if (onBoard[id] <= static_cast<int>(forOrders) || GaveUpOn(key))
            continue;
        const int before = FreeSlots(board);
        DragSlot(boardView, *slot, *benchSlot, "mix");
        Went(key, FreeSlots(board) > before);
        return true;
    }
    return false;
}

// Twins merge, those that lead towards an order first; an item an order asks for is kept when
// merging it would leave the order without one.
bool ScriptedPlayer::Merge(BoardDisplay& boardView, const Demand& demand) {
    const Board& board = boardView.objectToConsume()->board();
    std::map<int, std::vector<Slot*>> byItem;
    for (const auto& slot : board.slots())
        if (CanMergeUp(*slot))
            byItem[slot->itemDescriptionId].push_back(slot.get());
    std::pair<Slot*, Slot*> best{nullptr, nullptr};
    for (auto& [id, slots] : byItem) {
        const auto needed = demand.wanted.count(id);
        if (slots.size() < 2 + needed)
            continue;
        if (GaveUpOn("merge " + std::to_string(id)))
            continue;
        const bool useful = demand.LeadsToAnOrder(slots[0]->itemDescription());
        if (!best.first || useful) {
            best = {slots[0], slots[1]};
            if (useful)
                break;
        }
    }
    if (!best.first)
        return false;
    const int id = best.first->itemDescriptionId;
    const int before = FreeSlots(board);
    DragSlot(boardView, *best.first, *best.second, "merge");
    Went("merge " + std::to_string(id), FreeSlots(board) > before);
    return true;
}

// A tangled (locked, uncovered) item with a free twin on the board: drop the twin on it, which
// frees the cell and whatever the fog hid behind it.
bool ScriptedPlayer::FreeTangle(BoardDisplay& boardView, const Demand& demand) {
    const Board& board = boardView.objectToConsume()->board();
    std::map<int, std::vector<Slot*>> open;
    for (const auto& slot : board.slots())
        if (CanMergeUp(*slot))
            open[slot->itemDescriptionId].push_back(slot.get());
    for (const auto& slot : board.slots()) {
        if (!slot->isLocked() || slot->isHidden || slot->isEmpty() || !slot->item)
            continue;
        const auto twins = open.find(slot->itemDescriptionId);
        if (twins == open.end() || twins->second.size() <= demand.wanted.count(slot->itemDescriptionId))
            continue;
        const std::string key =
            "tangle " + std::to_string(slot->position.x) + "," + std::to_string(slot->position.y);
        if (GaveUpOn(key))
            continue;
        DragSlot(boardView, *twins->second.front(), *slot, "tangle");
        Went(key, !slot->isLocked());
        return true;
    }
    return false;
}

// A generator with units left, the one whose items the orders want most; never with a full
// board or an empty lamp.
bool ScriptedPlayer::TapGenerator(BoardDisplay& boardView, const Demand& demand) {
    const Board& board = boardView.objectToConsume()->board();
    if (FreeSlots(board) == 0 || Held(ItemIdConstants::ENERGY_ID) == 0)
        return false;
    SlotDisplay* best = nullptr;
    int bestScore = -1;
    for (SlotDisplay* slotView : boardView.GetSlotDisplays()) {
        const Slot* slot = slotView->slot();
        if (!slot || slot->isLocked() || !IsProducer(*slot) ||
            !slotView->gameObject()->GetComponentInChildren<TapGeneratorBehaviour>(true))
            continue;
        auto* generator = slot->item->FindComponent<GeneratorItemComponent>();
        if (!generator->stackableComponent || generator->stackableComponent->count() <= 0 ||
            GaveUpOn(GeneratorKey(*slot)))
            continue;
        int score = 0;
        if (const GeneratorItemComponentDescription* description = generator->generatorDescription())
            for (const ItemDescription* made : description->GetPotentialProductions())
                score += demand.topLevelWanted.count(FamilyOf(made).first) ? 1 : 0;
        score = score * 1000 + generator->stackableComponent->count();
        if (score > bestScore) {
            bestScore = score;
            best = slotView;
        }
    }
    if (!best)
        return false;
    const int before = FreeSlots(board);
    UseSlot(*best, "generator");
    Went(GeneratorKey(*best->slot()), FreeSlots(board) < before);
    return true;
}

// Every generator waits and the orders still want something: end a short wait with Moonpearls.
bool ScriptedPlayer::SkipGeneratorWait(BoardDisplay& boardView, const Demand& demand) {
    if (demand.wanted.empty() || FreeSlots(boardView.objectToConsume()->board()) == 0)
        return false;
    LocalUser* user = Player();
    const int pearls = Held(ItemIdConstants::PROMO_CASH_CURRENCY_ID);
    for (SkipProducerAppointmentBehaviour* skip :
         engine::FindObjectsOfType<SkipProducerAppointmentBehaviour>()) {
        if (!skip->skipButton || !skip->skipButton->activeInHierarchy() || !skip->costDisplay ||
            !skip->costDisplay->costs())
            continue;
        const int cost = skip->costDisplay->costs()->GetCount(user);
        if (cost > kMostMoonpearlsForASkip || cost > pearls - kMostMoonpearlsForOil)
            continue;
        return Tap(skip->skipButton, "skip", 10);
    }
    return false;
}

// A move tried twice in a row for nothing is left alone for half a game minute (a dialogue
// over the board, a tutorial holding the other cells, a wall of fog).
bool ScriptedPlayer::GaveUpOn(const std::string& move) {
    const auto found = fruitless_.find(move);
    return found != fruitless_.end() && found->second.times >= 2 && minutes() - found->second.minute < 0.5;
}

void ScriptedPlayer::Went(const std::string& move, bool somewhere) {
    if (somewhere) {
        fruitless_.erase(move);
        return;
    }
    Fruitless& tried = fruitless_[move];
    tried.times = minutes() - tried.minute < 0.5 ? tried.times + 1 : 1;
    tried.minute = minutes();
}

// --- the timeline ---------------------------------------------------------------------------

void ScriptedPlayer::Trace(const std::string& what) {
    if (std::getenv("OSTREL_AUTOPLAY_TRACE"))
        Note(what);
}

void ScriptedPlayer::Note(const std::string& what) {
    timeline_.push_back({minutes(), what});
    if (echo_) {
        std::fprintf(echo_, "autoplay: %6.1f min  %s\n", minutes(), what.c_str());
        std::fflush(echo_);
    }
}

void ScriptedPlayer::Listen(EventBus& bus) {
    bus_ = &bus;
    onOrder_ = [this](engine::Object*, const CompleteOrderEventArgs& args) {
        filledOrderIds_.push_back(args.orderItem->orderItemDescription()->Id());
        Note("order " + std::to_string(filledOrderIds_.back()) + " filled (" +
             std::to_string(ordersFilled()) + ")");
    };
    onTask_ = [this](engine::Object*, const CompleteTaskSuccessEventArgs& args) {
        ++tasksDone_;
        Note("task " + std::to_string(args.task->description->Id()) + " done (" + std::to_string(tasksDone_) +
             ")");
    };
    onArea_ = [this](engine::Object*, const CompleteAreaEventArgs& args) {
        if (args.status != ResultStatus::Success)
            return;
        ++areasCompleted_;
        Note("area " + std::to_string(args.area->itemDescription()->Id()) + " completed");
    };
    onAreaUnlocked_ = [this](engine::Object*, const UnlockAreaEventArgs& args) {
        if (args.status == ResultStatus::Success && args.area)
            Note("area " + std::to_string(args.area->itemDescription()->Id()) + " unlocked");
    };
    bus.Subscribe(onOrder_);
    bus.Subscribe(onTask_);
    bus.Subscribe(onArea_);
    bus.Subscribe(onAreaUnlocked_);
}

void ScriptedPlayer::StopListening() {
    // Only from the bus and the manager the game still serves: others went with their game.
    if (bus_ && bus_ == Service<EventBus>()) {
        bus_->Unsubscribe(onOrder_);
        bus_->Unsubscribe(onTask_);
        bus_->Unsubscribe(onArea_);
        bus_->Unsubscribe(onAreaUnlocked_);
    }
    bus_ = nullptr;
    if (tutorials_ && tutorials_ == Service<TutorialManager>())
        tutorials_->CompletedTutorialEvent.Remove(onTutorial_);
    tutorials_ = nullptr;
}

void ScriptedPlayer::Watch() {
    if (EventBus* bus = Service<EventBus>(); bus && bus != bus_) {
        StopListening();
        Listen(*bus);
    }
    if (TutorialManager* tutorials = Service<TutorialManager>(); tutorials && tutorials != tutorials_) {
        if (tutorials_ && tutorials_ == Service<TutorialManager>())
            tutorials_->CompletedTutorialEvent.Remove(onTutorial_);
        tutorials_ = tutorials;
        onTutorial_ = tutorials->CompletedTutorialEvent.Add([this](const TutorialDescription& tutorial) {
            if (tutorialsCompleted_.insert(tutorial.Id()).second)
                Note("tutorial " + std::to_string(tutorial.Id()) + " completed");
        });
    }
    if (std::getenv("OSTREL_AUTOPLAY_TRACE") && frames_ % 1200 == 0) {
        std::string wanted;
        for (int id : WhatOrdersWant().wanted) wanted += " " + std::to_string(id);
        const BoardDisplay* board = ShownBoard();
        Note("stars " + std::to_string(Held(ItemIdConstants::STAR_CURRENCY_ID)) + " coins " +
             std::to_string(Held(ItemIdConstants::COIN_CURRENCY_ID)) + " oil " +
             std::to_string(Held(ItemIdConstants::ENERGY_ID)) + " pearls " +
             std::to_string(Held(ItemIdConstants::PROMO_CASH_CURRENCY_ID)) + " free " +
             std::to_string(board ? FreeSlots(board->objectToConsume()->board()) : -1) + " wanted" + wanted);
        std::string held;
        if (board)
            for (const auto& slot : board->objectToConsume()->board().slots())
                if (!slot->isLocked() && !slot->isEmpty())
                    held += " " + std::to_string(slot->itemDescriptionId);
        std::string moved;
        for (const auto& [kind, count] : moves_) moved += " " + kind + " " + std::to_string(count);
        Note("board" + held + " |" + moved);
        std::string cards;
        if (OrderManager* orders = Service<OrderManager>())
            for (const auto& view : orders->orderViews) {
                const OrderView* card = view.Get();
                if (!card || !card->orderItem)
                    continue;
                cards += " [" + std::to_string(card->orderItem->orderItemDescription()->Id()) + ":";
                for (const auto& mergeable : card->orderItem->mergeables)
                    if (mergeable->itemDescription())
                        cards += " " + std::to_string(mergeable->itemDescription()->Id());
                cards += card->completeButton && card->completeButton->interactable() ? " ready]" : "]";
            }
        Note("orders" + cards);
    }
    const int now = level();
    if (now != level_) {
        if (level_ > 0)
            Note("level " + std::to_string(now));
        level_ = now;
    }
}
