#pragma once

#include <memory>
#include <string>

#include "state/actions/IGameAction.h"

class ILoginNode;
class OtherAccountResultNode;

// An account step the player has to decide on; it waits in the game action
// queue and must end itself through End, because the queue runs nothing else
// while it is current.
class AccountGameAction : public IGameAction {
  public:
    explicit AccountGameAction(bool hidePrevMenu) : hidePrevMenu(hidePrevMenu) {}
    const bool hidePrevMenu;
    void End() { EndEvent.Invoke(*this); }
};

// A choice about another player's account that a platform login belongs to.
// What it shows comes with the account screens; until then it ends at once.
class OtherAccountGameAction : public AccountGameAction {
  public:
    OtherAccountGameAction(std::shared_ptr<ILoginNode> loginNode,
                           std::shared_ptr<OtherAccountResultNode> accountNode, std::string playerName)
        : AccountGameAction(true),
          loginNode(std::move(loginNode)),
          accountNode(std::move(accountNode)),
          playerName(std::move(playerName)) {}
    const std::shared_ptr<ILoginNode> loginNode;
    const std::shared_ptr<OtherAccountResultNode> accountNode;
    const std::string playerName;
    void Start(Halvorn::IServiceLocator&) override { End(); }
};

// Offers the player the other account a platform login belongs to.
class SwitchAccountGameAction : public OtherAccountGameAction {
  public:
    using OtherAccountGameAction::OtherAccountGameAction;
};

// Offers a new game to a player whose platform login is tied to another player.
class NewGameMenuGameAction : public OtherAccountGameAction {
  public:
    using OtherAccountGameAction::OtherAccountGameAction;
};
