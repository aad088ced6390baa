/*
 * Answers each account question on the spot, without a server: the finders and switchers hand back
 * a newly made result, and linking reports success. The public methods only pick one of three
 * helpers, which invoke the callback before the call returns, so a caller must be ready for its
 * callback to run inside its own call. Only SwitchAccount leaves a lasting trace, in the
 * preferences.
 */
#include "foundation/prefs/Prefs.h"
#include "state/accounts/IAccountService.h"
#include "state/results/ServerResultNode.h"

namespace {

// Calling an empty std::function throws, so a caller that passes no callback is simply not
// answered. The result is an object, never a null pointer.
void AnswerNoOtherAccount(const IAccountService::OtherAccountCallback& callback) {
    if (callback)
        callback(std::make_shared<OtherAccountResultNode>());
}

void AnswerLinked(const IAccountService::LinkCallback& callback) {
    if (callback)
        callback(true, "");
}

void AnswerEmptySwitch(const IAccountService::SwitchCallback& callback) {
    if (callback)
        callback(std::make_shared<SwitchAccountResultNode>());
}

}  // namespace

void OfflineAccountService::FindAppleLinkedAccount(const GameCenterLoginNode&,
                                                   OtherAccountCallback callback) {
    AnswerNoOtherAccount(callback);
}
void OfflineAccountService::FindGoogleLinkedAccount(const GooglePlayLoginNode&,
                                                    OtherAccountCallback callback) {
    AnswerNoOtherAccount(callback);
}
void OfflineAccountService::LinkAccountGoogle(const GooglePlayLoginNode&, LinkCallback callback) {
    AnswerLinked(callback);
}
void OfflineAccountService::LinkAccountApple(const GameCenterLoginNode&, LinkCallback callback) {
    AnswerLinked(callback);
}
void OfflineAccountService::SwitchAccountGoogle(const GooglePlayLoginNode&, SwitchCallback callback) {
    AnswerEmptySwitch(callback);
}
void OfflineAccountService::SwitchAccountApple(const GameCenterLoginNode&, SwitchCallback callback) {
    AnswerEmptySwitch(callback);
}

// A result without a token still overwrites the kept value, so the former account's token does not
// stay behind.
void OfflineAccountService::SwitchAccount(const SwitchAccountResultNode& switchAccountResultNode) {
    Prefs::SetString(PrefName::SessionToken, switchAccountResultNode.sessionToken.value_or(""));
}
