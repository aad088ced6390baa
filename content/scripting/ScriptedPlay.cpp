/*
 * Reads a play script into commands and carries them out a step at a time, working the game
 * through mouse input and, for set-up, through its own services. Load gives each line with words
 * to Parse, which adds a function that makes the command's steps when its turn comes. Attach has
 * Next called in every frame's input phase; a step that returns true is done, and one that returns
 * false is tried again in the next frame. Steps therefore look up services and targets as they
 * run, and one that stays false too long ends the run.
 */
#include "content/scripting/ScriptedPlay.h"

#include <fstream>
#include <functional>
#include <sstream>

#include "board/commands/SlotItemCommands.h"
#include "board/info/ItemInfoBoardView.h"
#include "board/inventory/commands/InventoryCommands.h"
#include "board/model/Slot.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "meta/events/TimedEventItemDescription.h"
#include "meta/events/TimedEventsController.h"
#include "shell/main/MainController.h"
#include "state/commands/IValidationService.h"
#include "state/commands/ResourceItemCommands.h"
#include "state/items/ItemDescription.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUser.h"
#include "tutorial/manager/TutorialDescription.h"
#include "tutorial/manager/TutorialManager.h"
#include "tutorial/manager/TutorialStateItem.h"
#include "tutorial/overlays/BoardCellOverlayRectTransform.h"
#include "tutorial/overlays/BoardCellSwipeTween.h"
#include "tutorial/overlays/TutorialOverlayTemplates.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"
#include "ui/views/ViewManager.h"

namespace {

// The id of the item whose stack "print coins" reports.
constexpr int kCoins = 10031;
// Ten seconds of frames at 60 a second.
constexpr int kMostFramesToWait = 600;
// A drag moves in this many equal parts between its press and its release.
constexpr int kDragSteps = 8;
// How many frames in a row a target must be found where it was the frame before, before it is
// pressed.
constexpr int kSettleFrames = 10;

// The prefix lets the script's own lines be picked out of the log.
void Say(const std::string& what) {
    engine::Log::Info("script: " + what);
}

// Null until there is a main controller with a locator. It is asked for at each use and not kept,
// so a script may begin before the game has its services.
Halvorn::ServiceLocator* Locator() {
    MainController* controller = MainController::instance();
    return controller ? controller->serviceLocator() : nullptr;
}

// Null without a locator as well as without the service, so a step that returns false on null
// waits for both.
template <class T>
T* Service() {
    Halvorn::ServiceLocator* locator = Locator();
    return locator ? locator->GetServiceOrDefault<T>() : nullptr;
}

// The balance data of that id and class, or null (also before the game has its services).
template <class T>
const T* Find(int id) {
    auto* database = Service<Halvorn::Descriptions::IDescriptionDatabase>();
    return database ? database->FindDescription<T>(id) : nullptr;
}

// A board that exists but is not ready counts as none, so the steps that wait for a board do not
// touch a half-built one.
BoardDisplay* ShownBoard() {
    Halvorn::ServiceLocator* locator = Locator();
    BoardDisplay* display = locator ? locator->GetServiceOrDefault<BoardDisplay>() : nullptr;
    return display && display->isReady() ? display : nullptr;
}

// Goes depth first, the object itself before its children and the children in order, so the first
// match is the topmost along its branch.
engine::GameObject* FindActive(engine::GameObject& object, const std::string& name) {
    // An inactive object ends the search of its whole branch, so a hidden screen's buttons are not
    // found by name.
    if (!object.activeInHierarchy())
        return nullptr;
    if (object.name() == name)
        return &object;
    for (int i = 0; i < object.childCount(); ++i)
        if (engine::GameObject* found = FindActive(*object.GetChild(i), name))
            return found;
    return nullptr;
}

// The UI tag of that name, else the first active object of that name in the loaded scenes.
engine::GameObject* FindTarget(const std::string& name) {
    // A tag wins over an object name. Without services or a tag of that name, the search falls
    // through to the names.
    if (Halvorn::ServiceLocator* locator = Locator())
        if (auto* tags = locator->GetServiceOrDefault<Halvorn::UI::UITagManager>())
            if (Halvorn::UI::UITag* tag = tags->FindUITag(name, false))
                return tag->gameObject();
    return ScriptedPlay::FindShown(name);
}

// A tutorial overlay template shown on a canvas of its own over every screen, as a script
// shows its steps' overlays; `configure` sets it up while it is still inactive.
template <class T>
bool ShowTutorialOverlay(const char* templateName, const std::function<void(T&)>& configure) {
    Halvorn::ServiceLocator* locator = Locator();
    // Tested before the canvas is made, so that waiting for the locator does not leave a canvas
    // behind in each frame.
    if (!locator)
        return false;
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("TutorialOverlays");
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(500);
    canvas->AddComponent<engine::CanvasScaler>()->screenMatchMode =
        engine::CanvasScaler::ScreenMatchMode::Expand;
    canvas->AddComponent<engine::GraphicRaycaster>();
    bool active = true;
    engine::GameObject* overlay = engine::PrefabRegistry::InstantiateInactive(templateName, canvas, &active);
    if (!overlay)
        return false;
    // The search has to include inactive objects, because the overlay is still switched off here.
    if (T* component = overlay->GetComponentInChildren<T>(true))
        configure(*component);
    // Settings first, then services, then activation: the component wakes with both in place.
    locator->ProvideServices(*overlay);
    overlay->SetActive(true);
    return true;
}

// Accepts a null object, so a failed search can be passed straight in. On false, for null or for
// an object without a RectTransform, the centre is left untouched.
bool CentreOf(const engine::GameObject* object, engine::Vector2& centre) {
    const auto* rect = object ? dynamic_cast<const engine::RectTransform*>(object->transform()) : nullptr;
    if (!rect)
        return false;
    centre = engine::RectTransformUtility::ScreenRect(*rect, nullptr).center();
    return true;
}

// Null while no board is ready; CentreOf turns that into false, so the mouse step waits.
SlotDisplay* SlotView(int x, int y) {
    BoardDisplay* display = ShownBoard();
    return display ? display->GetSlotDisplay(GridPosition{x, y}) : nullptr;
}

// Gives the name and a state, as in "ClayBowl locked". A slot without a description shows its id
// number instead of a name, and one both hidden and locked reads "hidden", since that is tested
// first.
std::string Describe(const Slot& slot) {
    const ItemDescription* description = slot.itemDescription();
    const std::string state = slot.isHidden ? "hidden" : slot.isLocked() ? "locked" : "open";
    return (description ? description->name : std::to_string(slot.itemDescriptionId)) + " " + state;
}

// Gives 0 for a missing game, user, coin item or stack alike, so printing the coins does not wait
// for any of them.
int Coins() {
    MainController* controller = MainController::instance();
    LocalUser* user = controller ? controller->localUser().get() : nullptr;
    const auto coins = user ? user->FindItem(kCoins) : nullptr;
    const StackableComponent* stack = coins ? coins->stackableComponent() : nullptr;
    return stack ? stack->count() : 0;
}

// One word for the panel's state, or the shown item's name. The undo part is tested first and so
// wins over a selection.
std::string PanelState() {
    Halvorn::ServiceLocator* locator = Locator();
    auto* views = locator ? locator->GetServiceOrDefault<ViewManager>() : nullptr;
    auto* panel = views ? views->FindView<ItemInfoBoardView>(true) : nullptr;
    if (!panel)
        return "none";
    if (panel->undoParent && panel->undoParent->activeSelf())
        return "undo";
    if (!panel->selectedParent || !panel->selectedParent->activeSelf())
        return "unselected";
    // FindActive skips a switched-off label; the answer is then the plain word "selected".
    engine::GameObject* name = FindActive(*panel->selectedParent, "Name");
    auto* label = name ? name->GetComponent<engine::TextGraphic>() : nullptr;
    return label ? label->text() : "selected";
}

// "completed 70001 70002 running 70003", or "none" without a tutorial manager.
std::string TutorialsState() {
    auto* tutorials = Locator() ? Locator()->GetServiceOrDefault<TutorialManager>() : nullptr;
    if (!tutorials)
        return "none";
    // The player's record of them is made by the first completion.
    std::string state = "completed";
    // Without a record the list is left empty, which gives for example "completed running 70001".
    if (tutorials->tutorialStateItem)
        for (const int id : tutorials->tutorialStateItem->completedIds) state += " " + std::to_string(id);
    const TutorialDescription* running = tutorials->currentTutorial;
    return state + " running " + (running ? std::to_string(running->Id()) : std::string("none"));
}

}  // namespace

engine::GameObject* ScriptedPlay::FindShown(const std::string& name) {
    std::vector<engine::Scene*> scenes = engine::SceneManager::LoadedScenes();
    // Objects kept across scene loads live in a scene of their own, which is added to the list
    // here. Being last, it loses to a loaded scene that has the same name in it.
    scenes.push_back(engine::SceneManager::dontDestroyOnLoadScene());
    for (engine::Scene* scene : scenes)
        if (scene)
            for (engine::GameObject* root : scene->GetRootGameObjects())
                if (engine::GameObject* found = FindActive(*root, name))
                    return found;
    return nullptr;
}

// Stops at the first line it cannot read, with the reason in error. The commands are appended, so
// those before the bad line stay in the list.
bool ScriptedPlay::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the script " + path;
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(file, line)) {
        // Counted before blank and comment lines are skipped, so an error gives the position as an
        // editor shows it.
        ++lineNumber;
        // A comment may start anywhere, so no word can hold a '#': "press A#1" is read as "press
        // A".
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        // Words are split at white space and there is no quoting, so a name or a path cannot
        // contain a space.
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) parts.push_back(word);
        if (parts.empty())
            continue;
        Parse(parts, lineNumber);
        // Parse returns nothing and reports a failure through parseError_.
        if (!parseError_.empty()) {
            error = parseError_;
            return false;
        }
    }
    return true;
}

// Adds one command, or sets parseError_. Needs at least one word. A branch tests the word count
// and the number ranges along with the name, so a known command with wrong arguments falls through
// to the failure at the end.
void ScriptedPlay::Parse(const std::vector<std::string>& words, int lineNumber) {
    const std::string& command = words[0];
    // Gives -1 for a word that is missing, is not a number or is too large, which the range tests
    // of the branches then refuse. std::stoi stops at the first character that is not a digit, so
    // "12abc" counts as 12.
    const auto number = [&](std::size_t i) {
        try {
            return i < words.size() ? std::stoi(words[i]) : -1;
        } catch (const std::exception&) {
            return -1;
        }
    };
    const auto fail = [&] {
        parseError_ = "line " + std::to_string(lineNumber) + ": cannot read '" + command + "'";
    };
    // Rebuilt from the words, so the echo has single spaces and no comment.
    const std::string text = [&] {
        std::string joined;
        for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
        return joined;
    }();

    // A step that holds the mouse at a point (a press or a release with `down`).
    const auto mouse = [](std::function<bool(engine::Vector2&)> at, std::optional<bool> down) -> Step {
        // While the point cannot be found the step returns false and leaves the mouse as it is.
        return [at, down] {
            engine::Vector2 point;
            if (!at(point))
                return false;
            // The position is set before the button, so that a press or release happens at the new
            // point.
            engine::Input::SetMousePosition(point);
            // Tests whether a value was given, not which one: true presses, false releases, and
            // none just moves the mouse.
            if (down)
                engine::Input::SetMouseButton(0, *down);
            return true;
        };
    };
    const auto slotCentre = [](int x, int y) {
        // The slot is looked up at each call, so the point follows the board if it moves, and
        // fails while there is none.
        return [x, y](engine::Vector2& point) {
            return CentreOf(SlotView(x, y) ? SlotView(x, y)->gameObject() : nullptr, point);
        };
    };
    // Uses up a frame without doing anything, which gives the game time to react to what came
    // before.
    const auto idle = [] { return Step([] { return true; }); };
    // A press at one point, a move in even steps and a release at the other.
    const auto dragSteps = [mouse, idle](std::function<bool(engine::Vector2&)> from,
                                         std::function<bool(engine::Vector2&)> to) {
        // A whole drag is 1 press, 8 moves, 1 release and 20 idle steps: 30 frames when nothing
        // has to wait.
        std::vector<Step> steps{mouse(from, true)};
        for (int i = 1; i <= kDragSteps; ++i) {
            // Runs from 1/8 to 1. From x = 100 to x = 500 the first move goes to 150, the fourth
            // to 300 and the eighth to 500, so the release happens where the last move ended.
            const float t = static_cast<float>(i) / kDragSteps;
            steps.push_back(mouse(
                [from, to, t](engine::Vector2& point) {
                    // Both ends are looked up again for every move, and the move waits if either
                    // is missing.
                    engine::Vector2 a, b;
                    if (!from(a) || !to(b))
                        return false;
                    point = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                    return true;
                },
                std::nullopt));
        }
        steps.push_back(mouse(to, false));
        // The dragged item glides back into place.
        for (int i = 0; i < 20; ++i) steps.push_back(idle());
        return steps;
    };

    if (command == "press" && words.size() == 2) {
        const std::string name = words[1];
        // The target must stand still for a moment (a view may still be sliding in); the
        // press and the release both go where it stood.
        auto point = std::make_shared<engine::Vector2>();
        // Shared pointers, because the steps hold copies of these lambdas: the count must last
        // from frame to frame, and the press must read the point that the settling step wrote.
        auto still = std::make_shared<int>(0);
        const Step settle = [name, point, still] {
            engine::Vector2 now;
            // A target that vanishes starts the count again.
            if (!CentreOf(FindTarget(name), now)) {
                *still = 0;
                return false;
            }
            *still = now == *point ? *still + 1 : 0;
            *point = now;
            // The first sighting sets the count to 0 and each unmoved frame after it adds 1, so a
            // target at rest is pressed after about eleven frames.
            return *still >= kSettleFrames;
        };
        const auto at = [point](engine::Vector2& where) {
            where = *point;
            return true;
        };
        // The count is cleared when the command's turn comes, so the settling always starts
        // afresh.
        commands_.push_back([=] {
            *still = 0;
            return std::vector<Step>{settle, mouse(at, true), mouse(at, false), idle()};
        });

    } else if (command == "wait-board" && words.size() == 1) {
        // The step is the test itself; it is repeated until a ready board is shown.
        commands_.push_back([] { return std::vector<Step>{[] { return ShownBoard() != nullptr; }}; });
    } else if (command == "tap" && words.size() == 3 && number(1) >= 0 && number(2) >= 0) {
        const auto at = slotCentre(number(1), number(2));
        // Unlike "press" this does not wait for the target to stand still; the press and the
        // release each look the slot up.
        commands_.push_back([=] { return std::vector<Step>{mouse(at, true), mouse(at, false), idle()}; });
    } else if (command == "drag" && words.size() == 5 && number(1) >= 0 && number(4) >= 0) {
        const auto from = slotCentre(number(1), number(2));
        const auto to = slotCentre(number(3), number(4));
        commands_.push_back([=] { return dragSteps(from, to); });
    } else if (command == "drag-item" && words.size() == 4 && number(2) >= 0 && number(3) >= 0) {
        // From the first open slot holding the item (not the goal itself), wherever it landed;
        // the slot is chosen once, so the drag keeps to it while the item moves.
        const std::string name = words[1];
        const int x = number(2), y = number(3);
        auto chosen = std::make_shared<std::optional<GridPosition>>();
        // Called for the press and again for each move, hence the choice kept outside it.
        const auto from = [name, x, y, chosen](engine::Vector2& point) {
            BoardDisplay* display = ShownBoard();
            if (!display)
                return false;
            if (!*chosen)
                for (const auto& slot : display->board()->slots())
                    if (slot->itemDescription() && slot->itemDescription()->name == name &&
                        !slot->isLocked() && !(slot->position.x == x && slot->position.y == y)) {
                        *chosen = slot->position;
                        break;
                    }
            // With no match yet nothing is chosen and the result is false, so the press waits for
            // the item to turn up on an open slot.
            SlotDisplay* view = *chosen ? SlotView((*chosen)->x, (*chosen)->y) : nullptr;
            return CentreOf(view ? view->gameObject() : nullptr, point);
        };
        const auto to = slotCentre(x, y);
        commands_.push_back([=] {
            // Clears the choice when the command's turn comes, so it is made on the board as it is
            // then.
            chosen->reset();
            return dragSteps(from, to);
        });
    } else if (command == "frames" && words.size() == 2 && number(1) >= 0) {
        const int frames = number(1);
        // The echo takes a frame of its own, so "frames 3" lasts four.
        commands_.push_back([=] { return std::vector<Step>(static_cast<std::size_t>(frames), idle()); });
    } else if (command == "print" && words.size() == 4 && words[1] == "slot") {
        const int x = number(2), y = number(3);
        commands_.push_back([=] {
            return std::vector<Step>{[=] {
                // Looked up when the step runs, not when the script is read. A missing board or
                // slot prints "none" and does not wait.
                SlotDisplay* view = SlotView(x, y);
                Say("slot " + std::to_string(x) + "," + std::to_string(y) + " " +
                    (view && view->slot() ? Describe(*view->slot()) : "none"));
                return true;
            }};
        });
    } else if (command == "print" && words.size() == 3 && words[1] == "find") {
        const std::string name = words[2];
        commands_.push_back([=] {
            return std::vector<Step>{[=] {
                // Stays "nowhere" without a board too. Locked slots count here, unlike in
                // "drag-item".
                std::string where = "nowhere";
                if (BoardDisplay* display = ShownBoard())
                    for (const auto& slot : display->board()->slots())
                        if (slot->itemDescription() && slot->itemDescription()->name == name) {
                            where = std::to_string(slot->position.x) + "," + std::to_string(slot->position.y);
                            break;
                        }
                Say(name + " at " + where);
                return true;
            }};
        });
    } else if (command == "print" && words.size() == 2 && words[1] == "coins") {
        commands_.push_back([] {
            return std::vector<Step>{[] {
                Say("coins " + std::to_string(Coins()));
                return true;
            }};
        });
    } else if (command == "print" && words.size() == 2 && words[1] == "panel") {
        commands_.push_back([] {
            return std::vector<Step>{[] {
                Say("panel " + PanelState());
                return true;
            }};
        });
    } else if (command == "print" && words.size() == 2 && words[1] == "board") {
        commands_.push_back([] {
            return std::vector<Step>{[] {
                // The slots come in the board's own order, each as a name and a state; without a
                // board the line is just "board".
                std::string all;
                if (BoardDisplay* display = ShownBoard())
                    for (const auto& slot : display->board()->slots()) all += " " + Describe(*slot);
                Say("board" + all);
                return true;
            }};
        });
    } else if (command == "unlock-inventory" && words.size() == 1) {
        // What the storage tutorial's step does.
        commands_.push_back([] {
            return std::vector<Step>{[] {
                if (auto* commands =
                        Locator() ? Locator()->GetServiceOrDefault<IValidationService>() : nullptr)
                    commands->GetCommand<UnlockInventoryCommand>().Run(nullptr, nullptr, false);
                return true;
            }};
        });
    } else if (command == "place" && words.size() == 4 && number(1) >= 0 && number(2) >= 0 && number(3) > 0) {
        // A new item of that description on a slot of the shown board, as a reward places one.
        const int x = number(1), y = number(2), id = number(3);
        commands_.push_back([=] {
            return std::vector<Step>{[=] {
                BoardDisplay* display = ShownBoard();
                auto* commands = Locator() ? Locator()->GetServiceOrDefault<IValidationService>() : nullptr;
                // Waits for both, so "place" can be written before the board is up.
                if (!display || !commands)
                    return false;
                commands->GetCommand<CreateSlotItemCommand>().Run(display->board()->GetSlot(x, y), id,
                                                                  nullptr, nullptr);
                return true;
            }};
        });
    } else if (command == "give" && words.size() == 3 && number(1) > 0 && number(2) > 0) {
        // Units of a resource on both player models, as a reward adds them.
        const int id = number(1), units = number(2);
        commands_.push_back([=] {
            return std::vector<Step>{[=] {
                auto* commands = Service<IValidationService>();
                const ItemDescription* item = Find<ItemDescription>(id);
                // An id that is not in the balance data waits just as a missing service does, and
                // so ends the run when the wait runs out.
                if (!commands || !item)
                    return false;
                // GetCommand throws for a command that is not registered, so this call is just a
                // test, and the command is registered when it fails.
                try {
                    commands->GetCommand<AddResourceItemValidationCommand>();
                } catch (const std::exception&) {
                    commands->RegisterCommand<AddResourceItemValidationCommand>();
                }
                auto& add = commands->GetCommand<AddResourceItemValidationCommand>();
                // Each run adds one unit, so "give 10031 5" runs the command five times.
                for (int i = 0; i < units; ++i) add.Run(*item, nullptr, nullptr, false);
                return true;
            }};
        });
    } else if (command == "start-event" && words.size() == 2 && number(1) > 0) {
        const int id = number(1);
        commands_.push_back([=] {
            return std::vector<Step>{[=] {
                auto* events = Service<TimedEventsController>();
                const auto* event = Find<TimedEventItemDescription>(id);
                if (!events || !event)
                    return false;
                // The step is done once the start has been tried, whether or not the event began.
                events->TryStartEvent(event);
                return true;
            }};
        });
    } else if (command == "advance" && words.size() == 2 && number(1) >= 0) {
        // The game clock runs on by that many seconds (its offset grows).
        const int seconds = number(1);
        commands_.push_back([this, seconds] {
            return std::vector<Step>{[this, seconds] {
                auto* clock =
                    Locator() ? Locator()->GetServiceOrDefault<Halvorn::Time::IGameDateTime>() : nullptr;
                if (!clock)
                    return false;
                // The clock is given its whole offset, not an addition, so the sum is kept here:
                // "advance 60" and then "advance 30" set 60 and then 90. It grows after the test
                // for the clock, so frames spent waiting add nothing.
                advancedSeconds_ += seconds;
                clock->timeOffset(static_cast<float>(advancedSeconds_));
                clock->Invalidate();
                return true;
            }};
        });
    } else if (command == "wait" && words.size() == 2) {
        const std::string name = words[1];
        // Uses the same search as "press", but the first sighting is enough.
        commands_.push_back([=] { return std::vector<Step>{[=] { return FindTarget(name) != nullptr; }}; });
    } else if (command == "print" && words.size() == 2 && words[1] == "tutorials") {
        commands_.push_back([] {
            return std::vector<Step>{[] {
                Say("tutorials " + TutorialsState());
                return true;
            }};
        });
    } else if (command == "swipe-hint" && words.size() == 5 && number(1) >= 0 && number(2) >= 0 &&
               number(3) >= 0 && number(4) >= 0) {
        // The tutorial's swipe hint between two cells of the shown board.
        const GridPosition from{number(1), number(2)}, to{number(3), number(4)};
        commands_.push_back([=] {
            return std::vector<Step>{[=] {
                // The board is tested first, so no overlay is made while there is none. The set-up
                // function may capture by reference because it runs before the call returns.
                return ShownBoard() &&
                       ShowTutorialOverlay<BoardCellSwipeTween>(
                           TutorialOverlayTemplates::kSwipeHint, [&](BoardCellSwipeTween& swipe) {
                               swipe.isStartCellFixed = swipe.isEndCellFixed = true;
                               swipe.startCellPosition = from;
                               swipe.endCellPosition = to;
                           });
            }};
        });
    } else if (command == "highlight" && words.size() == 3 && number(1) > 0) {
        // The tutorial's highlight over the first cell of an item, with the label of that key.
        const int id = number(1);
        const std::string key = words[2];
        commands_.push_back([=] {
            return std::vector<Step>{[=] {
                return ShownBoard() &&
                       ShowTutorialOverlay<BoardCellOverlayRectTransform>(
                           TutorialOverlayTemplates::kHighlightArea,
                           [&](BoardCellOverlayRectTransform& frame) {
                               frame.mergeableItemDescription = DescriptionRef<ItemDescription>::ById(id);
                               // The label is searched for among inactive objects as well, since
                               // the overlay is not on yet; a template without one is shown with
                               // no text set.
                               if (auto* label =
                                       frame.gameObject()->GetComponentInChildren<LocalizeText>(true))
                                   label->localizationIdentifier = key;
                           });
            }};
        });
    } else if (command == "screenshot" && words.size() == 2) {
        const std::string path = words[1];
        commands_.push_back([this, path] {
            return std::vector<Step>{[this, path] {
                // Read when the step runs, so it may be set after the script is loaded. Without it
                // the error is logged and the script goes on.
                if (screenshot_)
                    screenshot_(path);
                else
                    engine::Log::Error("script: this run draws no frames to take a screenshot of",
                                       "ScriptedPlay");
                return true;
            }};
        });
    } else if (command == "quit" && words.size() == 1) {
        commands_.push_back([this] {
            return std::vector<Step>{[this] {
                // runtime_ is set by Attach, which is also what makes the steps run, so it is
                // there by now.
                runtime_->Quit();
                return true;
            }};
        });
    } else {
        fail();
        // The return matters: the code after it wraps the last command in the list, which after a
        // failure would be an earlier one or none.
        return;
    }
    // Each command says what it is about to do.
    auto body = commands_.back();
    // The new function holds a copy of the old one, taken before it is replaced.
    commands_.back() = [text, body] {
        std::vector<Step> steps{[text] {
            // A print command says its own result, so it is not echoed; the test is whether the
            // text starts with "print".
            if (text.rfind("print", 0) != 0)
                Say(text);
            return true;
        }};
        // The body is called when the command begins, before its echo has run, so a body should
        // just make steps and leave the game alone.
        for (Step& step : body()) steps.push_back(std::move(step));
        return steps;
    };
}

void ScriptedPlay::Attach(engine::Runtime& runtime) {
    // Kept as a plain pointer, and the callback holds this object's address, so both must stay in
    // place while frames run.
    runtime_ = &runtime;
    runtime.AddFrameCallback(engine::FramePhase::Input, [this] { Next(); });
}

// Finishes at most one step in a frame, so the game sees a press and its release in different
// frames.
void ScriptedPlay::Next() {
    // A loop and not a single test, so a command without steps would be passed over in the same
    // frame.
    while (nextStep_ >= steps_.size()) {
        // After the last command the frames go by with nothing to do; the game runs on unless the
        // script said "quit".
        if (nextCommand_ >= commands_.size())
            return;
        // The index moves on as the command is taken, so during its steps nextCommand_ is its
        // number counted from 1.
        steps_ = commands_[nextCommand_++]();
        nextStep_ = 0;
        waitedFrames_ = 0;
    }
    if (steps_[nextStep_]()) {
        ++nextStep_;
        // The wait is counted for each step by itself, so a command of many steps may take longer
        // than the limit in all.
        waitedFrames_ = 0;
        return;
    }
    // Up to 600 failed tries are let pass and the 601st gives up.
    if (++waitedFrames_ > kMostFramesToWait) {
        // The number counts commands, not lines of the script: blank and comment lines are left
        // out.
        engine::Log::Error("script: gave up waiting on command " + std::to_string(nextCommand_),
                           "ScriptedPlay");
        runtime_->Quit();
    }
}
