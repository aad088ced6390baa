#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

// Plays the game from a script of pointer gestures, fed to the engine's input as the mouse
// would feed them, one step a frame, so they reach the game through the real event system.
// Each line is one command ('#' starts a comment):
//   press NAME        a tap on the UI tag NAME, else on the active object named NAME
//   wait-board        until the board view shows a board
//   wait NAME         until the UI tag NAME, else an active object named NAME, shows
//   tap X Y           a tap on the board's slot (X, Y)
//   drag X Y X2 Y2    a drag from one slot to another
//   drag-item NAME X Y  a drag onto slot (X, Y) from the first other open slot holding item NAME
//   frames N          N frames without input
//   unlock-inventory  unlocks the board inventory, as the storage tutorial's step does
//   place X Y ID      a new item of description ID on the slot (X, Y), as a reward places one
//   swipe-hint X1 Y1 X2 Y2  the tutorial's swipe hint from the slot (X1, Y1) to (X2, Y2)
//   highlight ID KEY  the tutorial's highlight over the first slot holding item ID, labelled KEY
//   give ID N         N units of the resource ID to the player, as a reward gives them
//   start-event ID    starts the timed event ID, as its task does
//   advance S         the game clock runs on by S seconds
//   print slot X Y    "script: slot X,Y <item> open|locked|hidden"
//   print find NAME   "script: NAME at X,Y" for the first slot holding that item
//   print coins       "script: coins N"
//   print panel       "script: panel <the name shown>", or its unselected or undo state
//   print board       "script: board ..." every slot's item and state in slot order
//   print tutorials   "script: tutorials completed 70001 70002 running 70003" (ids in order)
//   screenshot FILE   this frame, once drawn, as a PNG in FILE (the run goes on)
//   quit              ends the run
// What it prints goes to the log (and so to the console). A step that waits gives up after
// ten seconds of frames and the run quits with an error logged.
class ScriptedPlay {
  public:
    // Reads the script; false, with the reason in `error`, when it cannot be read or a line
    // is not a command.
    bool Load(const std::string& path, std::string& error);
    // Runs the script on the runtime's frames from now on.
    void Attach(engine::Runtime& runtime);
    // What the screenshot command calls with its file: it writes the frame being drawn.
    void SetScreenshotWriter(std::function<void(const std::string&)> writer) {
        screenshot_ = std::move(writer);
    }
    // The first active object of that name in the loaded scenes, depth first; null for none.
    static engine::GameObject* FindShown(const std::string& name);

  private:
    // One frame of a command; true when the command is done.
    using Step = std::function<bool()>;
    void Next();
    void Parse(const std::vector<std::string>& words, int lineNumber);

    engine::Runtime* runtime_ = nullptr;
    std::vector<std::function<std::vector<Step>()>> commands_;
    std::size_t nextCommand_ = 0;
    std::vector<Step> steps_;
    std::size_t nextStep_ = 0;
    int waitedFrames_ = 0;
    std::string parseError_;
    int advancedSeconds_ = 0;
    std::function<void(const std::string&)> screenshot_;
};
