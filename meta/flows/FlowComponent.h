#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "shell/flows/IFlowController.h"

// A screen flow that lives on a scene object of its scene. The flow stack
// holds it through its handle, an IFlowController that forwards Start, Stop
// and TearDown to the component while it exists and does nothing once it is
// gone, so a stack that outlives the scene (a restart) never reaches a
// destroyed flow. Push and compare the handle. The component's own names
// differ (StartFlow ...) because Start is already the engine's first-frame hook.
class FlowComponent : public engine::Component {
  public:
    FlowComponent();
    FlowComponent(const FlowComponent&) = delete;

    virtual void StartFlow() = 0;
    virtual void StopFlow() = 0;
    virtual void TearDownFlow() = 0;

    const std::shared_ptr<IFlowController>& flowHandle() const { return handle_; }
    // Started and not stopped since.
    bool isRunning() const { return running_; }
    // Whether this flow is on top of the stack.
    bool IsTopOf(const class FlowStack& flowStack) const;

    // A flow destroyed while it runs (its scene unloaded under it) stops
    // first, so no view or bus keeps a handler of it.
    void OnDestroy() override;

  private:
    friend class FlowHandle;
    std::shared_ptr<IFlowController> handle_;
    bool running_ = false;
};
