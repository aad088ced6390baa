#pragma once

#include "ui/messages/ConfirmationView.h"

class HomeView;

// Shown when a task is refused for lack of stars: confirming sends the
// player to the board to earn them.
class NotEnoughStarsConfirmationView : public ConfirmationView {
  public:
    // The home view, found also while hidden; none without a view manager.
    HomeView* homeView() const;

    void OnConfirm() override;
};
