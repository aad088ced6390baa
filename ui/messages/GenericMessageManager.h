#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "foundation/assets/content/AssetReference.h"

class GenericMessageView;
class ViewManager;

// Keeps at most one message view and reuses it for the next message.
class GenericMessageManager : public engine::Object {
  public:
    GenericMessageManager(ViewManager& viewManager, Halvorn::AssetManagement::AssetReference messageTemplate)
        : viewManager_(viewManager), template_(std::move(messageTemplate)) {}

    GenericMessageView* activeView() const { return activeView_.Get(); }

    // Creates the view when none lives (or the last one is on its way out),
    // then shows the message in it.
    void ShowMessage(const std::string& messageId, std::function<void()> completedCallback = nullptr);
    void RemoveActiveMessage();

  private:
    ViewManager& viewManager_;
    Halvorn::AssetManagement::AssetReference template_;
    engine::Ref<GenericMessageView> activeView_;
};
