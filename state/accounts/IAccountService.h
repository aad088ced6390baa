#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "state/accounts/LoginNodes.h"

class OtherAccountResultNode;
class SwitchAccountResultNode;

// The account server's questions about platform logins: whether a login
// belongs to another account, linking the current account to a login and
// switching to another account.
class IAccountService : public virtual engine::Object {
  public:
    using OtherAccountCallback = std::function<void(std::shared_ptr<OtherAccountResultNode>)>;
    using LinkCallback = std::function<void(bool success, const std::string& error)>;
    using SwitchCallback = std::function<void(std::shared_ptr<SwitchAccountResultNode>)>;

    virtual void FindAppleLinkedAccount(const GameCenterLoginNode& loginNode,
                                        OtherAccountCallback callback) = 0;
    virtual void FindGoogleLinkedAccount(const GooglePlayLoginNode& loginNode,
                                         OtherAccountCallback callback) = 0;
    virtual void LinkAccountGoogle(const GooglePlayLoginNode& loginNode, LinkCallback callback) = 0;
    virtual void LinkAccountApple(const GameCenterLoginNode& loginNode, LinkCallback callback) = 0;
    virtual void SwitchAccountGoogle(const GooglePlayLoginNode& loginNode, SwitchCallback callback) = 0;
    virtual void SwitchAccountApple(const GameCenterLoginNode& loginNode, SwitchCallback callback) = 0;
    virtual void StoreAccountAuthGoogle(const GooglePlayLoginNode& loginNode) = 0;
    virtual void StoreAccountAuthApple(const GameCenterLoginNode& loginNode) = 0;
    virtual void SwitchAccount(const SwitchAccountResultNode& switchAccountResultNode) = 0;
};

// The account service of the offline game: every answer is local and comes
// before the call returns; no login belongs to another account.
class OfflineAccountService : public IAccountService {
  public:
    void FindAppleLinkedAccount(const GameCenterLoginNode& loginNode, OtherAccountCallback callback) override;
    void FindGoogleLinkedAccount(const GooglePlayLoginNode& loginNode,
                                 OtherAccountCallback callback) override;
    void LinkAccountGoogle(const GooglePlayLoginNode& loginNode, LinkCallback callback) override;
    void LinkAccountApple(const GameCenterLoginNode& loginNode, LinkCallback callback) override;
    void SwitchAccountGoogle(const GooglePlayLoginNode& loginNode, SwitchCallback callback) override;
    void SwitchAccountApple(const GameCenterLoginNode& loginNode, SwitchCallback callback) override;
    void StoreAccountAuthGoogle(const GooglePlayLoginNode&) override {}
    void StoreAccountAuthApple(const GameCenterLoginNode&) override {}
    // Keeps the selected account's session token in the preferences.
    void SwitchAccount(const SwitchAccountResultNode& switchAccountResultNode) override;
    // There are no settings to clear offline.
    void ClearSettings() {}
};
