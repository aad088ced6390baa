/*
 * Keeps one game object with the analytics observers alive across app starts and lends it each
 * start's services. InjectStart creates the object or reuses it, and returns a handle whose
 * release takes the services away again while the object stays. Because the object is shared, a
 * start's handle has to be dropped before the next start injects its services.
 */
#include "services/analytics/AnalyticsObservers.h"

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "services/analytics/application/ApplicationAnalyticsObserver.h"
#include "services/analytics/gameplay/GameplayAnalyticsObserver.h"
#include "services/analytics/meta/MetaAnalyticsObserver.h"
#include "services/analytics/ui/ScreenAnalyticsTriggers.h"
#include "tutorial/analytics/TutorialStepAnalyticsUtils.h"

namespace {

engine::Ref<engine::GameObject>& Observers() {
    static engine::Ref<engine::GameObject> observers;
    return observers;
}

void Inject(engine::GameObject& object, Halvorn::IServiceLocator& serviceLocator) {
    // Observers are found through the consumer interface, so a new one that implements it needs no
    // change here. Release names each class and does need a line for it.
    for (auto* consumer : object.GetComponents<Halvorn::IServiceConsumer>())
        consumer->AssignServices(serviceLocator);
}

// Drops the start's services from every observer, if the object is still there.
void Release() {
    engine::GameObject* object = Observers().Get();
    if (!object)
        return;
    if (auto* gameplay = object->GetComponent<GameplayAnalyticsObserver>())
        gameplay->ReleaseServices();
    if (auto* application = object->GetComponent<ApplicationAnalyticsObserver>())
        application->ReleaseServices();
    if (auto* meta = object->GetComponent<MetaAnalyticsObserver>())
        meta->ReleaseServices();
    if (auto* screens = object->GetComponent<ScreenAnalyticsTriggers>())
        screens->ReleaseServices();
}

std::shared_ptr<void> ReleaseWhenDropped() {
    // A shared_ptr runs its deleter even for a null pointer, once the last copy is gone. The
    // handle itself compares equal to null, so callers must keep it without testing it.
    return std::shared_ptr<void>(nullptr, [](void*) { Release(); });
}

}  // namespace

std::shared_ptr<void> AnalyticsObservers::InjectStart(Halvorn::IServiceLocator& serviceLocator) {
    if (engine::GameObject* existing = Observers().Get()) {
        Inject(*existing, serviceLocator);
        return ReleaseWhenDropped();
    }
    // Tutorial steps are timed and their taps counted from now on.
    TutorialStepAnalyticsUtils::Install();
    engine::GameObject* object = engine::GameObject::Create("AnalyticsObservers");
    // The object stays inactive until the observers have their services, so none of them becomes
    // active without them.
    object->SetActive(false);
    object->AddComponent<GameplayAnalyticsObserver>();
    object->AddComponent<ApplicationAnalyticsObserver>();
    object->AddComponent<MetaAnalyticsObserver>();
    object->AddComponent<ScreenAnalyticsTriggers>();
    // Loading another scene would otherwise destroy the observers.
    engine::DontDestroyOnLoad(object);
    Inject(*object, serviceLocator);
    Observers() = engine::Ref<engine::GameObject>(object);
    object->SetActive(true);
    return ReleaseWhenDropped();
}

void AnalyticsObservers::DestroyForTests() {
    // Destroyed at once, not at the end of the frame, so the next InjectStart builds a new object.
    if (engine::GameObject* existing = Observers().Get())
        engine::DestroyImmediate(existing);
    Observers() = {};
}
