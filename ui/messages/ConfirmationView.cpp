/*
 * Raises the answer's event before reading the close flag, so a handler can still change it.
 */
#include "ui/messages/ConfirmationView.h"

void ConfirmationView::OnConfirm() {
    Confirm.Invoke();
    if (closeOnConfirm)
        Close();
}

void ConfirmationView::OnCancel() {
    Cancel.Invoke();
    if (closeOnCancel)
        Close();
}
