/*
 * Runs child steps as a chain of callbacks: the group hooks Next to the Finished event of the
 * child it starts, so the end of one child starts the following one until the group itself
 * finishes. A child may finish within its own start, which nests one Next call in another, so
 * starting the child is the last thing Next does. The position is kept between calls in reached_
 * and passStarted_.
 */
#include "tutorial/script/GroupScriptStep.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

ScriptStep* StepOf(engine::Transform* child) {
    return child ? child->gameObject()->GetComponent<ScriptStep>() : nullptr;
}

}  // namespace

std::vector<ScriptStep*> GroupScriptStep::availableSteps() const {
    std::vector<ScriptStep*> steps;
    for (ScriptStep* step = NextAvailable(nullptr); step; step = NextAvailable(step)) steps.push_back(step);
    return steps;
}

ScriptStep* GroupScriptStep::current() const {
    return reached_ && reached_->isRunning() ? reached_ : nullptr;
}

void GroupScriptStep::Awake() {
    // Every child step waits, inactive, until the group reaches it (a disabled one too, so
    // what hangs under it stays hidden).
    for (int i = 0; i < transform()->childCount(); ++i)
        if (ScriptStep* step = StepOf(transform()->GetChild(i))) {
            step->parent = this;
            step->gameObject()->SetActive(false);
        }
}

void GroupScriptStep::StartScriptStep() {
    ScriptStep::StartScriptStep();
    if (isRunning())
        Next(false);
}

void GroupScriptStep::Interrupt() {
    if (ScriptStep* child = current()) {
        // The child's end calls Next(true), so the group moves on without doing anything more
        // here.
        child->Interrupt();
        return;
    }
    ScriptStep::Interrupt();
}

ScriptStep* GroupScriptStep::NextAvailable(ScriptStep* after) const {
    engine::Transform* own = transform();
    int i = 0;
    // Finds the position anew on each call. With children A, Off (disabled) and B, after = A
    // continues at index 1, passes Off and returns B.
    if (after) {
        while (i < own->childCount() && StepOf(own->GetChild(i)) != after) ++i;
        ++i;
    }
    for (; i < own->childCount(); ++i)
        if (ScriptStep* step = StepOf(own->GetChild(i)); step && step->enabled())
            return step;
    return nullptr;
}

void GroupScriptStep::Next(bool skippedPrevious) {
    if (!isRunning())
        return;
    ScriptStep* previous = reached_;
    bool wrapped = false;
    ScriptStep* step = passStarted_ ? reached_ : nullptr;
    while (true) {
        step = NextAvailable(step);
        passStarted_ = true;
        if (!step) {
            // A group that cannot reach a step it may run in a whole pass ends, repeatable or not.
            if (!repeatable || wrapped) {
                reached_ = previous;
                Finish();
                return;
            }
            // Example: Only was skipped and lacks executeInSkip. The search runs out, wraps,
            // rejects Only, runs out again and the group finishes.
            wrapped = true;
            continue;
        }
        if (skippedPrevious && !step->executeInSkip)
            continue;
        break;
    }
    reached_ = step;
    // Comes before Add: a repeatable group with one child has previous == step, and the new
    // handler would be removed again.
    DisablePrevious(previous);
    step->skipUsed = skippedPrevious;
    step->Finished.Add(this, &GroupScriptStep::Next);
    step->gameObject()->SetActive(true);
    step->StartScriptStep();
}

void GroupScriptStep::DisablePrevious(ScriptStep* previous) {
    if (!previous)
        return;
    previous->gameObject()->SetActive(false);
    previous->Finished.Remove(this, &GroupScriptStep::Next);
}

void GroupScriptStep::Restart() {
    Cancel();
    Next(false);
}

void GroupScriptStep::Cancel() {
    if (ScriptStep* child = current()) {
        // Removed before the interrupt, whose Finished would otherwise start the next child.
        child->Finished.Remove(this, &GroupScriptStep::Next);
        child->Interrupt();
        child->gameObject()->SetActive(false);
    }
    reached_ = nullptr;
    passStarted_ = false;
}
