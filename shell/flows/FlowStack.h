#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "shell/flows/IFlowController.h"

// The stack of screen flows: only the top flow is started; the flows below it
// are stopped but kept, and popping the top starts the one below again. The
// order of the calls is part of the contract: Pop starts the revealed flow
// before it tears the popped one down, while Replace tears the old top down
// before it starts the replacement. An exception from a flow's own Start, Stop
// or TearDown leaves the stack as far as it got.
class FlowStack : public engine::Object {
  public:
    // Stops the current top (if any), pushes the flow and starts it. Throws
    // ArgumentNullException ("flowController") for null and
    // InvalidOperationException when the flow is anywhere in the stack already.
    void Push(std::shared_ptr<IFlowController> flowController);
    // Pops the top, stops it, starts the new top (if any), tears the popped
    // flow down and returns it.
    std::shared_ptr<IFlowController> Pop();
    // Pops the top, stops and tears it down, then pushes the replacement and
    // starts it. The replacement may already be in the stack; a null one
    // throws ArgumentNullException ("replacement") before anything changes.
    void Replace(std::shared_ptr<IFlowController> replacement);
    const std::shared_ptr<IFlowController>& Peek() const;
    // The top flow, or false and null when the stack is empty.
    bool TryPeek(std::shared_ptr<IFlowController>& flowController) const;

    static constexpr const char* AlreadyInStackMessage = "Cannot push flow that is already in the stack.";
    // What Pop, Peek and Replace throw (InvalidOperationException) on an empty stack.
    static constexpr const char* EmptyStackMessage = "Stack empty.";

  private:
    std::shared_ptr<IFlowController> PopTop();
    void ThrowIfEmpty() const;

    // The bottom first, the top last.
    std::vector<std::shared_ptr<IFlowController>> flowStack;
};
