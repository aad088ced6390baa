#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::testing {

// A component that writes "<object>.<hook>" into a shared journal, so a test
// can compare the order of lifecycle calls against a table.
class Recorder : public Component {
  public:
    explicit Recorder(std::vector<std::string>* journal, std::string label = {})
        : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnTransformParentChanged() override { Note("ParentChanged"); }

    // Optional action run inside Update (after the note).
    std::function<void(Recorder&)> onUpdate;
    bool recordFrameCalls = true;

  private:
    void Note(const char* hook) {
        if (!recordFrameCalls && (std::string(hook) == "Update" || std::string(hook) == "LateUpdate"))
            return;
        journal_->push_back((label_.empty() ? name() : label_) + "." + hook);
    }
    std::vector<std::string>* journal_;
    std::string label_;
};

}  // namespace engine::testing
