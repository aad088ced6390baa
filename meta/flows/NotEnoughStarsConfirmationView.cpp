/*
 * Passes a confirmed offer on to home's OnPlayGame, looking home up before the base confirmation
 * runs and stopping there if none exists.
 */
#include "meta/flows/NotEnoughStarsConfirmationView.h"

#include "meta/views/home/HomeView.h"
#include "ui/views/ViewManager.h"

HomeView* NotEnoughStarsConfirmationView::homeView() const {
    return viewManager() ? viewManager()->FindView<HomeView>(false) : nullptr;
}

void NotEnoughStarsConfirmationView::OnConfirm() {
    HomeView* home = homeView();
    ConfirmationView::OnConfirm();
    if (home)
        home->OnPlayGame();
}
