#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/model/Board.h"
#include "board/model/BoardItem.h"
#include "board/producers/GeneratorItemComponent.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "engine/input/Input.h"
#include "engine/io/FileWorker.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/areas/MetaEvents.h"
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
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/AreaItems.h"
#include "state/meta_api/Reward.h"
#include "state/user/LocalUser.h"
#include "tutorial/overlays/TutorialButtonPrompt.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"
#include "ui/views/ViewManager.h"

// A player made of greedy rules who plays the real game with the mouse alone: every move is a
// tap or a drag at the place on screen of a view it finds by its UI tag, its name or its
// component, fed through the engine's input so it reaches the game by the event system. It
// reads the game's state to choose (what the board holds, which order is ready, what a task
// costs) but never calls the game to act. The wall clock moves with the frames, so generators,
// oil and timers run as in play.
//
// One Act() is one move and the frames it takes: hand in a ready order, collect a reward,
// follow a tutorial prompt, level up, buy the cheapest task it can pay, merge twins, tap a
// generator, or go between home and the board. What happened is kept as a timeline.
class ScriptedPlayer {
  public:
    struct Event {
        double minute;
        std::string what;
    };

    // `secondsBetweenMoves`: the pause a person takes between two moves (0: none).
    explicit ScriptedPlayer(engine::Runtime& runtime, double secondsPerFrame = 1.0 / 30,
                            double secondsBetweenMoves = 0)
        : runtime_(runtime),
          secondsPerFrame_(secondsPerFrame),
          framesBetweenMoves_(static_cast<int>(secondsBetweenMoves / secondsPerFrame)) {}

    // Frames run so far, and the game minutes they make.
    long frames() const { return frames_; }
    double minutes() const { return frames_ * secondsPerFrame_ / 60.0; }
    const std::vector<Event>& timeline() const { return timeline_; }
    int ordersFilled() const { return ordersFilled_; }
    // The description ids of the orders handed in, in order.
    const std::vector<int>& filledOrderIds() const { return filledOrderIds_; }
    int tasksDone() const { return tasksDone_; }
    int areasCompleted() const { return areasCompleted_; }
    int level() const {
        LocalUser* user = Player();
        auto levelItem = user ? user->FindItem<PlayerLevelItem>() : nullptr;
        return levelItem ? levelItem->level() : 0;
    }
    // Moves counted by kind, for the closing figures.
    const std::map<std::string, int>& moves() const { return moves_; }

    // One frame of the game, the wall clock moved with it.
    void Frame() {
        engine::FileWorker::WaitIdle();
        engine::SystemClock::Advance(engine::TimeSpan::FromSeconds(secondsPerFrame_));
        engine::SystemClock::AdvanceMonotonic(engine::TimeSpan::FromSeconds(secondsPerFrame_));
        runtime_.Step(secondsPerFrame_);
        ++frames_;
        Watch();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // Plays until the condition holds or the game minutes run out; true when it held.
    bool PlayUntil(const std::function<bool()>& done, double untilMinute) {
        while (minutes() < untilMinute) {
            if (done())
                return true;
            Act();
        }
        return done();
    }

    // One move, then the frames that let it play out.
    void Act() {
        if (Collect() || FollowPrompt() || LevelUp() || BuyTask() || CloseOverlay() || OnHome() ||
            OnBoard()) {
            Frames(framesBetweenMoves_);
            return;
        }
        // Nothing to do here and now: a moment passes (animations, a screen coming in).
        ++moves_["wait"];
        Frames(15);
    }

  private:
    // --- what the player sees -------------------------------------------------------------
    static LocalUser* Player() {
        MainController* controller = MainController::instance();
        return controller ? controller->localUser().get() : nullptr;
    }
    template <class T>
    static T* Service() {
        MainController* controller = MainController::instance();
        return controller && controller->serviceLocator()
                   ? controller->serviceLocator()->GetServiceOrDefault<T>()
                   : nullptr;
    }
    static engine::GameObject* TagObject(const std::string& name) {
        auto* tags = Service<Halvorn::UI::UITagManager>();
        Halvorn::UI::UITag* tag = tags ? tags->FindUITag(name, false) : nullptr;
        return tag && tag->gameObject()->activeInHierarchy() ? tag->gameObject() : nullptr;
    }
    static std::optional<engine::Vector2> Centre(const engine::GameObject* target) {
        if (!target)
            return std::nullopt;
        const auto* rect = dynamic_cast<const engine::RectTransform*>(target->transform());
        if (!rect)
            return std::nullopt;
        const auto corners = rect->GetWorldCorners();
        return engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    static int Held(int itemId) {
        LocalUser* user = Player();
        auto item = user ? user->FindItem(itemId) : nullptr;
        return item ? item->GetCount() : 0;
    }
    static HomeView* Home() {
        auto* views = Service<ViewManager>();
        HomeView* home = views ? views->FindView<HomeView>(false) : nullptr;
        return home && home->gameObject()->activeInHierarchy() ? home : nullptr;
    }
    static MetaTasksView* Tasks() {
        auto* views = Service<ViewManager>();
        MetaTasksView* tasks = views ? views->FindView<MetaTasksView>(false) : nullptr;
        return tasks && tasks->gameObject()->activeInHierarchy() ? tasks : nullptr;
    }
    static BoardDisplay* Board() {
        BoardDisplay* board = Service<BoardDisplay>();
        return board && board->gameObject()->activeInHierarchy() && board->objectToConsume() ? board
                                                                                             : nullptr;
    }
    // The active, interactable buttons of that name, front-most (last built) first.
    static std::vector<engine::Button*> ButtonsNamed(const std::string& name) {
        std::vector<engine::Button*> found;
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
            if (button->gameObject()->name() == name && button->interactable() &&
                button->gameObject()->activeInHierarchy())
                found.push_back(button);
        std::reverse(found.begin(), found.end());
        return found;
    }

    // --- the player's hands -----------------------------------------------------------------
    void Tap(engine::Vector2 at, int settle = 8) {
        engine::Input::SetMousePosition(at);
        Frame();
        engine::Input::SetMouseButton(0, true);
        Frame();
        engine::Input::SetMouseButton(0, false);
        Frames(settle);
    }
    bool Tap(const engine::GameObject* target, const char* kind, int settle = 8) {
        const auto at = Centre(target);
        if (!at)
            return false;
        ++moves_[kind];
        Tap(*at, settle);
        return true;
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        engine::Input::SetMousePosition(from);
        engine::Input::SetMouseButton(0, true);
        Frame();
        for (int step = 1; step <= 8; ++step) {
            engine::Input::SetMousePosition(from + (to - from) * (static_cast<float>(step) / 8));
            Frame();
        }
        engine::Input::SetMouseButton(0, false);
        Frames(6);
    }

    // --- the rules, in the order a player looks -----------------------------------------------
    // A reward or a message waiting: collect it, else close it.
    bool Collect() {
        for (const char* name : {"Collect", "Claim", "Continue", "Ok", "OK"})
            for (engine::Button* button : ButtonsNamed(name))
                if (Tap(button->gameObject(), "collect", 20))
                    return true;
        return false;
    }
    // A purchase offer, a list with nothing to buy or any other screen over the play: back out
    // of it (the level screen stays until its level-up is done).
    bool CloseOverlay() {
        LocalUser* user = Player();
        auto levelItem = user ? user->FindItem<PlayerLevelItem>() : nullptr;
        if (!(levelItem && levelItem->CanLevelUp()))
            for (engine::Button* button : ButtonsNamed("Close"))
                if (Trace("close " + button->gameObject()->transform()->parent()->gameObject()->name()),
                    Tap(button->gameObject(), "close", 15))
                    return true;
        return false;
    }
    // A tutorial's prompt points at a button: press what it points at.
    bool FollowPrompt() {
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
    bool LevelUp() {
        LocalUser* user = Player();
        auto levelItem = user ? user->FindItem<PlayerLevelItem>() : nullptr;
        if (!levelItem || !levelItem->CanLevelUp())
            return false;
        for (engine::Button* button : ButtonsNamed("LevelUp"))
            return Tap(button->gameObject(), "level-up", 30);
        if (engine::GameObject* badge = TagObject("Hud.LevelButton"))
            return Tap(badge, "level-badge", 30);
        return false;
    }
    int CheapestAffordableTask(MetaTasksView& tasks, MetaTaskViewEntry*& entry) const {
        int best = -1;
        const int stars = Held(ItemIdConstants::STAR_CURRENCY_ID);
        for (const auto& candidate : tasks.entries()) {
            if (!candidate || !candidate->taskDescription() ||
                !candidate->gameObject()->activeInHierarchy() || !candidate->costLabel)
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
    bool BuyTask() {
        MetaTasksView* tasks = Tasks();
        MetaTaskViewEntry* entry = nullptr;
        return tasks && CheapestAffordableTask(*tasks, entry) >= 0 &&
               Tap(entry->gameObject()->Find("Body"), "task", 30);
    }
    bool OnHome() {
        HomeView* home = Home();
        if (!home || !home->interactable())
            return false;
        if (Held(ItemIdConstants::STAR_CURRENCY_ID) > 0 && !boughtNothingAt_.count(StarsAndTasks()))
            if (engine::GameObject* button = home->gameObject()->Find("Buttons/Tasks")) {
                // Remember what was on offer, so a list with nothing affordable is not reopened.
                boughtNothingAt_.insert(StarsAndTasks());
                return Tap(button, "tasks", 20);
            }
        if (engine::GameObject* play = TagObject("Home.PlayButton"))
            return Tap(play, "play", 45);
        return false;
    }
    int StarsAndTasks() const { return Held(ItemIdConstants::STAR_CURRENCY_ID) * 1000 + tasksDone_; }

    bool OnBoard() {
        BoardDisplay* boardView = Board();
        if (!boardView)
            return false;
        OrderManager* orders = Service<OrderManager>();
        // A ready order first: one that pays stars, else one that takes nothing a star order wants.
        std::set<int> wanted, wantedForStars;
        std::vector<OrderView*> ready;
        if (orders)
            for (const auto& order : orders->orders) {
                const bool paysStars = PaysStars(*order);
                for (const auto& mergeable : order->mergeables)
                    if (mergeable->itemDescription()) {
                        wanted.insert(mergeable->itemDescription()->Id());
                        if (paysStars)
                            wantedForStars.insert(mergeable->itemDescription()->Id());
                    }
                OrderView* card = orders->FindOrderView(order->orderItemDescription()->Id());
                if (card && card->completeButton && card->completeButton->interactable() &&
                    card->completeButton->gameObject()->activeInHierarchy())
                    ready.push_back(card);
            }
        for (OrderView* card : ready)
            if (card->orderItem && PaysStars(*card->orderItem))
                return Tap(card->completeButton->gameObject(), "order", 30);
        for (OrderView* card : ready) {
            bool takesStarItems = false;
            if (card->orderItem)
                for (const auto& mergeable : card->orderItem->mergeables)
                    takesStarItems |= mergeable->itemDescription() &&
                                      wantedForStars.count(mergeable->itemDescription()->Id());
            if (!takesStarItems)
                return Tap(card->completeButton->gameObject(), "order", 30);
        }
        // Stars enough for a task not yet looked at: home to spend them.
        if (Held(ItemIdConstants::STAR_CURRENCY_ID) > 0 && !boughtNothingAt_.count(StarsAndTasks()))
            if (engine::GameObject* homeButton = TagObject("Board.HomeButton"))
                return Tap(homeButton, "home", 45);
        const ::Board& board = boardView->objectToConsume()->board();
        // Twins merge, unless one is what an order asks for and the other would be taken by it.
        if (auto pair = MergeablePair(board, wanted)) {
            SlotDisplay* from = boardView->GetSlotDisplay(pair->first->position);
            SlotDisplay* to = boardView->GetSlotDisplay(pair->second->position);
            const auto a = Centre(from ? from->gameObject() : nullptr);
            const auto b = Centre(to ? to->gameObject() : nullptr);
            if (a && b) {
                ++moves_["merge"];
                Drag(*a, *b);
                return true;
            }
        }
        // A generator: the next one in turn.
        std::vector<SlotDisplay*> generators;
        for (SlotDisplay* slotView : boardView->GetSlotDisplays()) {
            const Slot* slot = slotView->slot();
            if (slot && slot->item && !slot->isLocked() &&
                slot->item->FindComponent<GeneratorItemComponent>())
                generators.push_back(slotView);
        }
        // A generator: the same one while it gives (its first tap only selects it), the next
        // one once two taps in a row gave nothing.
        const int free = FreeSlots(board);
        if (!generators.empty() && free > 0) {
            if (free < freeBeforeTap_)
                idleTaps_ = 0;
            else if (++idleTaps_ > 2) {
                idleTaps_ = 0;
                ++nextGenerator_;
            }
            freeBeforeTap_ = free;
            SlotDisplay* generator = generators[nextGenerator_ % generators.size()];
            if (std::getenv("OSTREL_AUTOPLAY_TRACE") && frames_ % 200 < 10) {
                std::string names;
                for (SlotDisplay* g : generators)
                    names += " " + std::to_string(g->slot()->itemDescriptionId) + "@" +
                             std::to_string(g->slot()->position.x) + "," +
                             std::to_string(g->slot()->position.y);
                std::string views;
                for (View* view : Service<ViewManager>()->allViews())
                    if (view->gameObject()->activeInHierarchy())
                        views += " " + view->gameObject()->name();
                Note("generators" + names + " tapping " +
                     std::to_string(generator->slot()->itemDescriptionId) + " views" + views);
            }
            return Tap(generator->gameObject(), "generator", 6);
        }
        return false;
    }
    static bool PaysStars(const OrderItem& order) {
        for (const auto& reward : order.rewards)
            if (reward && reward->itemDescription &&
                reward->itemDescription->Id() == ItemIdConstants::STAR_CURRENCY_ID && reward->count > 0)
                return true;
        return false;
    }
    static int FreeSlots(const ::Board& board) {
        int free = 0;
        for (const auto& slot : board.slots())
            if (slot->isEmpty() && !slot->isLocked())
                ++free;
        return free;
    }
    // Two open cells with the same mergeable item; an item an order wants is kept when it is
    // the only one of its kind an order would take.
    static std::optional<std::pair<Slot*, Slot*>> MergeablePair(const ::Board& board,
                                                                const std::set<int>& wanted) {
        std::map<int, std::vector<Slot*>> byItem;
        for (const auto& slot : board.slots())
            if (!slot->isLocked() && !slot->isEmpty() && slot->item)
                byItem[slot->itemDescriptionId].push_back(slot.get());
        for (auto& [id, slots] : byItem) {
            if (slots.size() < 2 || slots[0]->item->FindComponent<GeneratorItemComponent>())
                continue;
            if (wanted.count(id) && slots.size() < 3)
                continue;
            auto* merge = slots[0]->item->FindComponent<MergeableItemComponent>();
            if (!merge)
                continue;
            return std::make_pair(slots[0], slots[1]);
        }
        return std::nullopt;
    }

    // --- the timeline ---------------------------------------------------------------------
    void Trace(const std::string& what) {
        if (std::getenv("OSTREL_AUTOPLAY_TRACE"))
            Note(what);
    }
    void Note(const std::string& what) {
        timeline_.push_back({minutes(), what});
        std::printf("autoplay: %6.1f min  %s\n", minutes(), what.c_str());
    }
    void Watch() {
        EventBus* bus = Service<EventBus>();
        if (bus && bus != bus_) {
            bus_ = bus;
            bus->Subscribe<CompleteOrderEventArgs>(
                [this](engine::Object*, const CompleteOrderEventArgs& args) {
                    // The card posts once; a second bus of a later scene may hear it too.
                    if (!handedIn_.insert(args.orderItem).second)
                        return;
                    ++ordersFilled_;
                    filledOrderIds_.push_back(args.orderItem->orderItemDescription()->Id());
                    Note("order " + std::to_string(args.orderItem->orderItemDescription()->Id()) +
                         " filled (" + std::to_string(ordersFilled_) + ")");
                });
            bus->Subscribe<CompleteTaskSuccessEventArgs>(
                [this](engine::Object*, const CompleteTaskSuccessEventArgs& args) {
                    ++tasksDone_;
                    Note("task " + std::to_string(args.task->description->Id()) + " done (" +
                         std::to_string(tasksDone_) + ")");
                });
            bus->Subscribe<CompleteAreaEventArgs>([this](engine::Object*, const CompleteAreaEventArgs& args) {
                if (args.status != ResultStatus::Success)
                    return;
                ++areasCompleted_;
                Note("area " + std::to_string(args.area->itemDescription()->Id()) + " completed");
            });
        }
        if (std::getenv("OSTREL_AUTOPLAY_TRACE") && frames_ % 1200 == 0) {
            std::string wanted;
            if (OrderManager* orders = Service<OrderManager>())
                for (const auto& order : orders->orders)
                    for (const auto& mergeable : order->mergeables)
                        wanted += " " + std::to_string(mergeable->itemDescription()->Id());
            const BoardDisplay* board = Board();
            Note("stars " + std::to_string(Held(ItemIdConstants::STAR_CURRENCY_ID)) + " oil " +
                 std::to_string(Held(ItemIdConstants::ENERGY_ID)) + " free " +
                 std::to_string(board ? FreeSlots(board->objectToConsume()->board()) : -1) + " wanted" +
                 wanted);
        }
        const int now = level();
        if (now != level_) {
            if (level_ > 0)
                Note("level " + std::to_string(now));
            level_ = now;
        }
    }

    engine::Runtime& runtime_;
    double secondsPerFrame_;
    int framesBetweenMoves_;
    long frames_ = 0;
    std::vector<Event> timeline_;
    std::map<std::string, int> moves_;
    std::set<int> boughtNothingAt_;
    std::set<std::shared_ptr<OrderItem>> handedIn_;
    std::size_t nextGenerator_ = 0;
    int freeBeforeTap_ = 0;
    int idleTaps_ = 0;
    EventBus* bus_ = nullptr;
    int ordersFilled_ = 0;
    std::vector<int> filledOrderIds_;
    int tasksDone_ = 0;
    int areasCompleted_ = 0;
    int level_ = 0;
};
