#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/locator/IServiceConsumer.h"
#include "state/analytics/AnalyticsEventDescription.h"

class AnalyticsEvent;
class AnalyticsSuite;

// Sends a uiInteraction event for the control it sits on: its name, the
// player's action and the screen, plus configured extra parameters; listeners
// of onTriggered may add more before it goes out. Buttons call Trigger when
// tapped; with triggerOnEnable it also fires whenever the control is enabled.
class UIAnalyticsEventTrigger : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    static constexpr const char* TAP = "Tap";

    UIAnalyticsEventTrigger() = default;
    UIAnalyticsEventTrigger(const UIAnalyticsEventTrigger& other);
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<UIAnalyticsEventTrigger>(*this);
    }

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override;
    void Trigger();

    const std::string& uiName() const { return _uiName; }
    void uiName(std::string value) { _uiName = std::move(value); }
    const std::string& uiAction() const { return _uiAction; }
    void uiAction(std::string value) { _uiAction = std::move(value); }
    const std::string& uiType() const { return _uiType; }
    void uiType(std::string value) { _uiType = std::move(value); }

    std::vector<std::shared_ptr<AnalyticsEventParameterDescription>> extraParameters;
    bool triggerOnEnable = false;
    engine::Event<AnalyticsEvent&> onTriggered;

    // Puts a trigger (the given kind) on the button's object, unless it has one, named after the
    // button, with the tap action and the screen's name, fired by every click of the button.
    template <class TTrigger = UIAnalyticsEventTrigger>
    static UIAnalyticsEventTrigger* AttachTo(engine::Button& button, const std::string& screenName);
    // The trigger on every button under the root (inactive ones too) that has none, with the
    // root's name (less "(Clone)") as the screen.
    template <class TTrigger = UIAnalyticsEventTrigger>
    static void AttachToButtons(engine::GameObject& root);
    // The object's name with every "(Clone)" taken out.
    static std::string ScreenName(const engine::GameObject& object);

  protected:
    virtual void AddParameters(AnalyticsEvent& analyticsEvent);

  private:
    static UIAnalyticsEventTrigger* Bind(engine::Button& button, UIAnalyticsEventTrigger* trigger,
                                         const std::string& screenName);
    static std::vector<engine::Button*> ButtonsWithoutTrigger(engine::GameObject& root);

    std::string _uiName;
    std::string _uiAction;
    std::string _uiType;
    AnalyticsSuite* analyticsSuite = nullptr;
};

template <class TTrigger>
UIAnalyticsEventTrigger* UIAnalyticsEventTrigger::AttachTo(engine::Button& button,
                                                           const std::string& screenName) {
    if (auto* existing = button.GetComponent<UIAnalyticsEventTrigger>())
        return existing;
    return Bind(button, button.gameObject()->template AddComponent<TTrigger>(), screenName);
}

template <class TTrigger>
void UIAnalyticsEventTrigger::AttachToButtons(engine::GameObject& root) {
    const std::string screen = ScreenName(root);
    for (engine::Button* button : ButtonsWithoutTrigger(root)) AttachTo<TTrigger>(*button, screen);
}
