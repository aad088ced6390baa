#pragma once

#include "engine/core/Event.h"
#include "ui/views/View.h"

// Asks the player to confirm or cancel and reports the answer; closes itself
// after the answer unless told not to.
class ConfirmationView : public View {
  public:
    engine::Event<> Confirm;
    engine::Event<> Cancel;
    bool closeOnConfirm = true;
    bool closeOnCancel = true;

    // Entry points of the template's confirm and cancel buttons; overrides
    // call the base first.
    virtual void OnConfirm();
    virtual void OnCancel();
};
