#pragma once

#include "board/producers/MixerItemComponent.h"
#include "board/producers/ProducerBehaviour.h"

class TapListener;

// The scene side of a mixer: items are mixed into it by drops (the mix command), its recipe's
// completion starts the mixing time, and once filled a tap on its selected slot produces.
class MixerBehaviour : public ProducerBehaviour {
  public:
    TapListener* tapListener = nullptr;
    // Raised when an ingredient was mixed in.
    engine::Event<MixerBehaviour&> OnMixed;

    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;
    void Unset() override;
    void SetSlotDisplay(SlotDisplay* display) override;

    void Mix() { OnMixed.Invoke(*this); }
    // Starts the mixing time once the recipe is complete (and no timer runs yet).
    void CheckIngredients(MixerItemComponent& mixer);

  protected:
    // A new recipe waits for its ingredients: no recharge starts.
    void OnNextGenereationset(ProducerItemComponent*) override {}

  private:
    void StopCheckingIngredients();

    MixerItemComponent* checked_ = nullptr;
    engine::Event<MixerItemComponent&>::Id ingredientsId_ = 0;
    engine::Event<>::Id tappedId_ = 0;
};
