#pragma once

#include <vector>

#include "tutorial/script/ScriptStep.h"

// Runs its child steps one after another, in child order: the children whose step component is
// enabled, looked at again on every pass. At its creation every child step gets the group as
// its parent and is deactivated; the group activates a child when it reaches it and
// deactivates it when the next one starts (the last one stays active).
//
// When a child finishes because of a skip, the group runs only its following children marked
// executeInSkip (each with skipUsed set), then finishes with its own skipUsed: a skip ends at
// the group's boundary. A repeatable group starts over from its first child after its last;
// one that goes once through all its children without reaching one it may run finishes.
class GroupScriptStep : public ScriptStep {
  public:
    bool repeatable = false;

    // The children carrying an enabled step, in child order, as they are now.
    std::vector<ScriptStep*> availableSteps() const;
    // The running child, or null.
    ScriptStep* current() const;

    void Awake() override;
    // The base start, then Next(false).
    void StartScriptStep() override;
    // Interrupts the running child (its skip reaches the innermost running step).
    void Interrupt() override;

    // Moves to the next child that may run (only executeInSkip ones after a skip) and starts it.
    // Also the handler of the running child's Finished.
    void Next(bool skippedPrevious);
    // Deactivates the step's object and stops listening to it.
    void DisablePrevious(ScriptStep* previous);
    // Cancel, then Next(false).
    void Restart();
    // Interrupts and deactivates the running child without moving on, and starts a new pass.
    void Cancel();

  private:
    // The child after `after` (or the first, for null) that carries an enabled step, or null.
    ScriptStep* NextAvailable(ScriptStep* after) const;

    // The enumerator over the children: the step reached in this pass, or null before it.
    ScriptStep* reached_ = nullptr;
    bool passStarted_ = false;
};
