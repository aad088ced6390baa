/*
 * Keeps the screen flows in a vector whose last element is the running one. Each operation checks
 * its arguments and the stack before it calls a flow, so a refused call changes nothing. Pop and
 * Replace both take the top off through PopTop and then make their Stop, Start and TearDown calls
 * in different orders.
 */
#include "shell/flows/FlowStack.h"

#include <algorithm>

#include "foundation/util/Exceptions.h"

void FlowStack::Push(std::shared_ptr<IFlowController> flowController) {
    if (!flowController)
        throw Halvorn::ArgumentNullException("flowController");
    if (std::find(flowStack.begin(), flowStack.end(), flowController) != flowStack.end())
        throw Halvorn::InvalidOperationException(AlreadyInStackMessage);
    if (!flowStack.empty())
        flowStack.back()->Stop();
    // Stored before Start runs, so a flow that throws there is already the top.
    flowStack.push_back(flowController);
    flowController->Start();
}

std::shared_ptr<IFlowController> FlowStack::Pop() {
    // The flow has left the vector before its Stop runs, and this local keeps it alive through
    // TearDown.
    std::shared_ptr<IFlowController> popped = PopTop();
    popped->Stop();
    if (!flowStack.empty())
        flowStack.back()->Start();
    popped->TearDown();
    return popped;
}

void FlowStack::Replace(std::shared_ptr<IFlowController> replacement) {
    // A null replacement could only fail once the old top is gone; refuse it first.
    if (!replacement)
        throw Halvorn::ArgumentNullException("replacement");
    const std::shared_ptr<IFlowController> old = PopTop();
    old->Stop();
    old->TearDown();
    flowStack.push_back(replacement);
    replacement->Start();
}

const std::shared_ptr<IFlowController>& FlowStack::Peek() const {
    ThrowIfEmpty();
    return flowStack.back();
}

bool FlowStack::TryPeek(std::shared_ptr<IFlowController>& flowController) const {
    if (flowStack.empty()) {
        flowController = nullptr;
        return false;
    }
    flowController = flowStack.back();
    return true;
}

std::shared_ptr<IFlowController> FlowStack::PopTop() {
    ThrowIfEmpty();
    // The move leaves a null pointer in the last slot, which the next line removes.
    std::shared_ptr<IFlowController> top = std::move(flowStack.back());
    flowStack.pop_back();
    return top;
}

void FlowStack::ThrowIfEmpty() const {
    if (flowStack.empty())
        throw Halvorn::InvalidOperationException(EmptyStackMessage);
}
