/*
 * Connects a mixer's model to the scene: a tap on the slot display produces an item, and a change
 * of ingredients may start the recharge that serves as mixing time. Each subscription is kept as
 * an id beside the object it was made on, and Unset gives both back.
 */
#include "board/producers/MixerBehaviour.h"

#include "board/gestures/TapListener.h"
#include "board/recharges/RechargeableComponentController.h"
#include "board/views/SlotDisplay.h"
#include "engine/scene/GameObject.h"
#include "state/appointments/Appointment.h"
#include "state/board_api/BoardComponentDescriptions.h"

engine::Component* MixerItemComponent::CreateSceneObjectComponent(engine::GameObject& sceneObject) {
    return sceneObject.AddComponent<MixerBehaviour>();
}

void MixerBehaviour::SetSlotDisplay(SlotDisplay* display) {
    ProducerBehaviour::SetSlotDisplay(display);
    tapListener = display ? display->GetComponentInChildren<TapListener>(true) : nullptr;
    if (tapListener)
        tappedId_ = tapListener->TappedEvent.Add([this] { GenerateItem(); });
}

void MixerBehaviour::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    // Must come first, while checked_ still points to the mixer of the previous item.
    StopCheckingIngredients();
    ProducerBehaviour::SetObjectToConsume(item);
    auto* mixer = hasItemComponent() ? dynamic_cast<MixerItemComponent*>(itemComponent()) : nullptr;
    if (!mixer)
        return;
    checked_ = mixer;
    ingredientsId_ =
        mixer->ingredientsUpdated.Add([this](MixerItemComponent& changed) { CheckIngredients(changed); });
    // The recipe may already be complete, as on a loaded mixer, and then no event would come to
    // start it.
    CheckIngredients(*mixer);
}

void MixerBehaviour::CheckIngredients(MixerItemComponent& mixer) {
    const RechargeableComponent* recharge = mixer.rechargeableComponent;
    // A started timer blocks a second start, so a further event during mixing cannot begin the
    // time again.
    const bool mixing = recharge && recharge->appointment && recharge->appointment->HasStarted();
    if (mixing || !mixer.AllIngredientsWereAdded() || !rechargeableComponentController)
        return;
    rechargeableComponentController->StartRechargingItem(objectToConsume());
}

void MixerBehaviour::StopCheckingIngredients() {
    if (checked_)
        checked_->ingredientsUpdated.Remove(ingredientsId_);
    checked_ = nullptr;
}

void MixerBehaviour::Unset() {
    ProducerBehaviour::Unset();
    StopCheckingIngredients();
    if (tapListener) {
        tapListener->TappedEvent.Remove(tappedId_);
        tapListener = nullptr;
    }
}
