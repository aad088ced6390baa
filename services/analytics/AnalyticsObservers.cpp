#include "services/analytics/AnalyticsObservers.h"

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "services/analytics/application/ApplicationAnalyticsObserver.h"
#include "services/analytics/gameplay/GameplayAnalyticsObserver.h"
#include "services/analytics/meta/MetaAnalyticsObserver.h"
#include "services/analytics/ui/ScreenAnalyticsTriggers.h"

namespace {

engine::Ref<engine::GameObject>& Observers() {
    static engine::Ref<engine::GameObject> observers;
    return observers;
}

void Inject(engine::GameObject& object, Halvorn::IServiceLocator& serviceLocator) {
    for (auto* consumer : object.GetComponents<Halvorn::IServiceConsumer>())
        consumer->AssignServices(serviceLocator);
}

}  // namespace

void AnalyticsObservers::InjectStart(Halvorn::IServiceLocator& serviceLocator) {
    if (engine::GameObject* existing = Observers().Get()) {
        Inject(*existing, serviceLocator);
        return;
    }
    engine::GameObject* object = engine::GameObject::Create("AnalyticsObservers");
    object->SetActive(false);
    object->AddComponent<GameplayAnalyticsObserver>();
    object->AddComponent<ApplicationAnalyticsObserver>();
    object->AddComponent<MetaAnalyticsObserver>();
    object->AddComponent<ScreenAnalyticsTriggers>();
    engine::DontDestroyOnLoad(object);
    Inject(*object, serviceLocator);
    Observers() = engine::Ref<engine::GameObject>(object);
    object->SetActive(true);
}

void AnalyticsObservers::DestroyForTests() {
    if (engine::GameObject* existing = Observers().Get())
        engine::DestroyImmediate(existing);
    Observers() = {};
}
