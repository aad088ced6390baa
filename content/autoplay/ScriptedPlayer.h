#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "foundation/events/EventHandler.h"

namespace engine {
class Button;
class GameObject;
class Runtime;
}  // namespace engine
class Board;
class BoardDisplay;
class CompleteAreaEventArgs;
class CompleteOrderEventArgs;
class CompleteTaskSuccessEventArgs;
class EventBus;
class HomeView;
class LocalUser;
class MetaTaskViewEntry;
class MetaTasksView;
class OrderItem;
class OrderView;
class Slot;
class SlotDisplay;
class TutorialDescription;
class TutorialManager;
class UnlockAreaEventArgs;

// A player made of greedy rules who plays the real game with the mouse alone: every move is a
// tap or a drag at the place on screen of a view it finds by its UI tag, its name or its
// component, fed through the engine's input so it reaches the game by the event system. It
// reads the game's state to choose (what the board holds, which order is ready, what a task
// costs) but never calls the game to act. The wall clock moves with the frames, so generators,
// oil and timers run as in play: the runtime must run on a manual clock and the wall clock be
// overridden (engine::ScopedClockOverride) for the whole session.
//
// One Act() is one move and the frames it takes, in the order a player looks: collect a reward,
// follow a tutorial prompt, level up, buy the cheapest task the stars pay, close any other
// screen, buy oil from its offer; on the main board hand in a ready order (scrolling the strip
// to it), place a waiting gift, merge twin generators, use a bonus item, feed the Lamp Workbench
// or take its lanterns, merge twins (towards what the orders ask), free a tangled twin, tap the
// generator the orders need, ask for oil when the lamp is empty, or pay Moonpearls to end a
// short generator wait. With nothing left to do there it plays the festival's board, if one
// runs, and leaves it when that is spent. What happened is kept as a timeline in game minutes.
class ScriptedPlayer {
  public:
    struct Event {
        double minute;
        std::string what;
    };

    // `secondsBetweenMoves`: the pause a person takes between two moves (0: none).
    explicit ScriptedPlayer(engine::Runtime& runtime, double secondsPerFrame = 1.0 / 30,
                            double secondsBetweenMoves = 0);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Where each timeline line is written as it happens ("autoplay: <minute> min  <what>");
    // stdout by default, null for none.
    void EchoTo(std::FILE* out) { echo_ = out; }

    // Frames run so far, and the game minutes they make.
    long frames() const { return frames_; }
    double minutes() const;
    const std::vector<Event>& timeline() const { return timeline_; }
    int ordersFilled() const { return static_cast<int>(filledOrderIds_.size()); }
    // The description ids of the orders handed in, in order.
    const std::vector<int>& filledOrderIds() const { return filledOrderIds_; }
    int tasksDone() const { return tasksDone_; }
    int areasCompleted() const { return areasCompleted_; }
    // The ids of the tutorials completed while it played.
    const std::set<int>& tutorialsCompleted() const { return tutorialsCompleted_; }
    int level() const;
    // Whether the player holds the area (it is unlocked) / has completed it.
    bool areaUnlocked(int areaId) const;
    bool areaComplete(int areaId) const;
    // Moves counted by kind, for the closing figures.
    const std::map<std::string, int>& moves() const { return moves_; }

    // The wall time of each frame's step from now on (for the benchmarks), in seconds.
    void KeepStepTimes() { keepStepTimes_ = true; }
    const std::vector<float>& stepTimes() const { return stepTimes_; }

    // One frame of the game, the wall clock moved with it.
    void Frame();
    void Frames(int count);
    // Plays until the condition holds or the game minutes run out; true when it held.
    bool PlayUntil(const std::function<bool()>& done, double untilMinute);
    // Plays until that game minute.
    void PlayUntilMinute(double untilMinute);
    // One move, then the frames that let it play out.
    void Act();

  private:
    struct Demand;

    // The player's hands.
    void Tap(engine::Vector2 at, int settle = 8);
    bool Tap(const engine::GameObject* target, const char* kind, int settle = 8);
    // `holdAtTheEnd`: frames the finger rests at the end before it lifts.
    void Drag(engine::Vector2 from, engine::Vector2 to, int holdAtTheEnd = 0);
    bool DragSlot(BoardDisplay& board, const Slot& from, const Slot& to, const char* kind);
    // A tap on a board item that does something: the first tap on an unselected slot selects it.
    bool UseSlot(SlotDisplay& slotView, const char* kind);

    // The rules.
    bool Collect();
    bool CloseOverlay();
    bool FollowPrompt();
    bool LevelUp();
    bool BuyTask();
    bool OnHome();
    bool OnBoard();
    bool OnFestivalBoard(BoardDisplay& boardView);
    bool HandInOrder();
    bool HandIn(OrderView& card);
    bool PlaceGift(const Board& board);
    bool UseBonusItem(BoardDisplay& boardView, const Demand& demand);
    bool UseBench(BoardDisplay& boardView, const Demand& demand);
    bool MergeProducers(BoardDisplay& boardView);
    bool AskForOil(const Board& board, const Demand& demand);
    bool BuyOil();
    bool Merge(BoardDisplay& boardView, const Demand& demand);
    bool FreeTangle(BoardDisplay& boardView, const Demand& demand);
    bool TapGenerator(BoardDisplay& boardView, const Demand& demand);
    bool SkipGeneratorWait(BoardDisplay& boardView, const Demand& demand);

    Demand WhatOrdersWant() const;
    int CheapestAffordableTask(MetaTasksView& tasks, MetaTaskViewEntry*& entry) const;
    int StarsAndTasks() const;

    // The timeline.
    void Note(const std::string& what);
    void Trace(const std::string& what);
    void Watch();
    void Listen(EventBus& bus);
    void StopListening();

    engine::Runtime& runtime_;
    double secondsPerFrame_;
    int framesBetweenMoves_;
    long frames_ = 0;
    bool keepStepTimes_ = false;
    std::vector<float> stepTimes_;
    std::FILE* echo_ = stdout;
    std::vector<Event> timeline_;
    std::map<std::string, int> moves_;
    std::set<int> boughtNothingAt_;
    std::vector<int> filledOrderIds_;
    std::set<int> tutorialsCompleted_;
    int tasksDone_ = 0;
    int areasCompleted_ = 0;
    int level_ = 0;
    double oilDeclinedAt_ = -1000;
    double festivalRestUntil_ = 0;
    bool wantFestival_ = false, atTheFestival_ = false;
    // The game minute each ready card was first seen ready.
    std::map<const OrderView*, double> readySince_;
    // Moves that went nowhere, by what was tried (how often in a row, and when last), so the
    // next looks try something else for a while.
    struct Fruitless {
        int times = 0;
        double minute = 0;
    };
    std::map<std::string, Fruitless> fruitless_;
    bool GaveUpOn(const std::string& move);
    void Went(const std::string& move, bool somewhere);

    // What it listens to: the game's event bus and its tutorial manager (each may be replaced
    // by a restart of the game; the old ones are gone with it).
    EventBus* bus_ = nullptr;
    EventHandler<CompleteOrderEventArgs> onOrder_;
    EventHandler<CompleteTaskSuccessEventArgs> onTask_;
    EventHandler<CompleteAreaEventArgs> onArea_;
    EventHandler<UnlockAreaEventArgs> onAreaUnlocked_;
    TutorialManager* tutorials_ = nullptr;
    engine::Event<const TutorialDescription&>::Id onTutorial_ = 0;
};
