/*
 * Puts each message into one reused view and opens a new one when that view is gone or going.
 */
#include "ui/messages/GenericMessageManager.h"

#include "ui/messages/GenericMessageView.h"
#include "ui/views/ViewManager.h"

void GenericMessageManager::ShowMessage(const std::string& messageId,
                                        std::function<void()> completedCallback) {
    GenericMessageView* view = activeView_.Get();
    if (!view || view->isDestroying()) {
        view = viewManager_.Show<GenericMessageView>(template_);
        activeView_ = view;
    }
    view->ShowMessage(messageId, std::move(completedCallback));
}

void GenericMessageManager::RemoveActiveMessage() {
    if (GenericMessageView* view = activeView_.Get())
        view->Close();
    // Dropped even if the view holds its close back, so the next message opens a new view.
    activeView_.Reset();
}
