/*
 * Mirrors a toggle's state onto a page and an off graphic, on waking and then at each change.
 */
#include "ui/widgets/MenuTab.h"

#include "engine/scene/GameObject.h"

void MenuTab::Awake() {
    toggle_ = GetComponent<engine::Toggle>();
    engine::Toggle* t = toggle_.Get();
    if (!t)
        return;
    // Applied directly because the subscription below reports only later changes, so the starting
    // state would not show.
    OnTabChanged(t->isOn());
    subscription_ = t->onValueChanged.Add([this](bool on) { OnTabChanged(on); });
}

void MenuTab::OnDestroy() {
    if (engine::Toggle* t = toggle_.Get())
        t->onValueChanged.Remove(subscription_);
}

void MenuTab::OnTabChanged(bool on) {
    if (engine::Graphic* graphic = offGraphic.Get())
        graphic->SetEnabled(!on);
    if (engine::GameObject* page = panel.Get())
        page->SetActive(on);
}
