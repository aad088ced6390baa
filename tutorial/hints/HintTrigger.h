#pragma once

#include <memory>

#include "engine/core/Event.h"

class HintDescription;

// The data of one triggered hint (the selected oven, the order to point at).
class IHint {
  public:
    virtual ~IHint() = default;
};

// Runs one triggered hint until it is done, then raises Completed.
class IHintHandler {
  public:
    virtual ~IHintHandler() = default;
    engine::Event<> Completed;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

// Watches, while started, for the situation of its hint and then raises HintTriggered.
class HintTrigger {
  public:
    explicit HintTrigger(const HintDescription& hintDescription) : hintDescription_(&hintDescription) {}
    virtual ~HintTrigger() = default;
    HintTrigger(const HintTrigger&) = delete;
    HintTrigger& operator=(const HintTrigger&) = delete;

    engine::Event<std::shared_ptr<IHint>, const HintDescription&> HintTriggered;
    const HintDescription& hintDescription() const { return *hintDescription_; }

    // Whether the trigger may be started now (true by default).
    virtual bool CanBeStarted() { return true; }
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void CleanUp() {}
    virtual void OnTrigger(std::shared_ptr<IHint> hint, const HintDescription& description) {
        HintTriggered.Invoke(std::move(hint), description);
    }

  private:
    const HintDescription* hintDescription_;
};
