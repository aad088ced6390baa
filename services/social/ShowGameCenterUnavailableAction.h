#pragma once

#include <string>

#include "state/actions/IGameAction.h"

// Tells the player that Game Center sign-in is managed in the system's
// settings; the title is a text id. It ends as soon as it starts.
class ShowGameCenterUnavailableAction : public IGameAction {
  public:
    explicit ShowGameCenterUnavailableAction(std::string title) : title(std::move(title)) {}
    const std::string title;
    void Start(Halvorn::IServiceLocator&) override { EndEvent.Invoke(*this); }
};
