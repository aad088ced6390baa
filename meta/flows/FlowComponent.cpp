/*
 * Links a scene's flow to the flow stack through a shared handle. One running flag, shared by the
 * handle and OnDestroy, makes a started flow stop once, whichever of them comes first.
 */
#include "meta/flows/FlowComponent.h"

#include "shell/flows/FlowStack.h"

class FlowHandle : public IFlowController {
  public:
    explicit FlowHandle(FlowComponent* flow) : flow_(flow) {}
    void Start() override {
        if (FlowComponent* flow = flow_.Get()) {
            flow->running_ = true;
            flow->StartFlow();
        }
    }
    void Stop() override {
        if (FlowComponent* flow = flow_.Get(); flow && flow->running_) {
            // Cleared before the call, so a Stop or OnDestroy that comes in during StopFlow does
            // not run it again.
            flow->running_ = false;
            flow->StopFlow();
        }
    }
    void TearDown() override {
        if (FlowComponent* flow = flow_.Get())
            flow->TearDownFlow();
    }

  private:
    engine::Ref<FlowComponent> flow_;
};

FlowComponent::FlowComponent() : handle_(std::make_shared<FlowHandle>(this)) {
    receivesFrameCalls_ = false;
}

bool FlowComponent::IsTopOf(const FlowStack& flowStack) const {
    std::shared_ptr<IFlowController> top;
    return flowStack.TryPeek(top) && top == handle_;
}

void FlowComponent::OnDestroy() {
    if (!running_)
        return;
    running_ = false;
    StopFlow();
}
