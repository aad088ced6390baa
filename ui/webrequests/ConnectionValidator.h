#pragma once

#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// A check, kept across scene loads, that the check address answers, with a
// connection-error menu and its retry button shown while it does not. The
// game plays offline, so the validator removes its own object when it is
// created (the removal takes effect at the end of that frame).
class ConnectionValidator : public engine::Component {
  public:
    static constexpr double kCheckTimeoutSeconds = 5;

    // The one validator.
    static ConnectionValidator* instance;

    // From the template.
    engine::GameObject* connectionErrorMenu = nullptr;
    engine::Button* retryButton = nullptr;
    // The address whose answer counts as connected; empty in this configuration.
    std::string checkAddress;

    // The result of the last check.
    bool connected() const { return connected_; }
    // True when a validator exists and its last check was answered.
    static bool IsConnected() { return instance && instance->connected(); }
    // Bound to the retry button.
    void OnRetry();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    engine::Routine CheckConnection();
    void ShowError();
    void HideError();

    bool connected_ = false;
};
