/*
 * Reports an interaction with a control as an analytics event. Trigger has the factory build the
 * event from the three stored strings, adds further parameters in a fixed order and sends the
 * result. It is reached from OnEnable or from a button click that Bind has hooked up.
 */
#include "ui/analytics/UIAnalyticsEventTrigger.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/analytics/AnalyticsSuite.h"
#include "ui/analytics/UIAnalyticsEventFactory.h"

// The copy shares the parameter descriptions but starts with no listeners and no suite, so until
// AssignServices runs on it, it reports through the process suite.
UIAnalyticsEventTrigger::UIAnalyticsEventTrigger(const UIAnalyticsEventTrigger& other)
    : engine::Component(other),
      extraParameters(other.extraParameters),
      triggerOnEnable(other.triggerOnEnable),
      _uiName(other._uiName),
      _uiAction(other._uiAction),
      _uiType(other._uiType) {}

void UIAnalyticsEventTrigger::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    analyticsSuite = serviceLocator.GetServiceOrDefault<AnalyticsSuite>();
}

void UIAnalyticsEventTrigger::OnEnable() {
    if (triggerOnEnable)
        Trigger();
}

void UIAnalyticsEventTrigger::Trigger() {
    auto event = UIAnalyticsEventFactory::CreateUIEvent(_uiName, _uiAction, _uiType);
    for (const auto& extra : extraParameters)
        if (extra)
            event->AddParam(extra->parameter, extra->value);
    AddParameters(*event);
    // Listeners run after the configured extras and AddParameters, so they see those parameters,
    // and they run even when there is no suite to send to.
    onTriggered(*event);
    // A trigger put on a control after the control's services were handed out has none of its
    // own; it reports through the suite of this process.
    if (AnalyticsSuite* suite = analyticsSuite ? analyticsSuite : AnalyticsSuite::ProcessSuite())
        suite->Send(*event);
}

void UIAnalyticsEventTrigger::AddParameters(AnalyticsEvent&) {}

std::string UIAnalyticsEventTrigger::ScreenName(const engine::GameObject& object) {
    static const std::string clone = "(Clone)";
    std::string name = object.name();
    // Searching from the start again also catches a marker that an erase has just joined up:
    // "(Clo(Clone)ne)" becomes "(Clone)" and then an empty name.
    for (auto at = name.find(clone); at != std::string::npos; at = name.find(clone))
        name.erase(at, clone.size());
    return name;
}

UIAnalyticsEventTrigger* UIAnalyticsEventTrigger::Bind(engine::Button& button,
                                                       UIAnalyticsEventTrigger* trigger,
                                                       const std::string& screenName) {
    trigger->uiName(button.gameObject()->name());
    trigger->uiAction(TAP);
    trigger->uiType(screenName);
    // Adds a click handler on each call; AttachTo comes here just for a component it has created,
    // so attaching again adds no second handler.
    button.onClick.Add(trigger, &UIAnalyticsEventTrigger::Trigger);
    return trigger;
}

std::vector<engine::Button*> UIAnalyticsEventTrigger::ButtonsWithoutTrigger(engine::GameObject& root) {
    std::vector<engine::Button*> buttons;
    for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(/*includeInactive=*/true))
        if (!button->GetComponent<UIAnalyticsEventTrigger>())
            buttons.push_back(button);
    return buttons;
}
