// The account manager over the offline account service and a sign-in platform
// the test drives: getting the account, logins before and after it, the lookup,
// the automatic link once per platform id, and the player's own link requests.
#include "state/accounts/AccountManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/PreferenceStore.h"
#include "foundation/prefs/Prefs.h"
#include "state/accounts/AccountGameActions.h"
#include "state/accounts/IAccountService.h"
#include "state/actions/IGameActionQueue.h"
#include "state/results/ServerResultNode.h"
#include "state/services/UserManager.h"
#include "state/user/LocalUser.h"

namespace {

// A sign-in platform the test signs in and out.
class FakePlatform : public ISocialPlatformManager {
  public:
    explicit FakePlatform(SocialPlatform platform) : platform_(platform) {}
    std::shared_ptr<ILoginNode> login;
    std::string linkedId;  // the id the live user holds for this platform
    int setPlatformIdCalls = 0, logouts = 0, reauthentications = 0, destroys = 0;

    SocialPlatform name() const override { return platform_; }
    std::optional<AnalyticsEventParameter> analyticsEventParameter() const override { return std::nullopt; }
    bool isAvailable() const override { return true; }
    bool isAuthenticated() const override { return login != nullptr; }
    bool isFriendsLoaded() const override { return false; }
    LocalGameUser* localGameUser() const override { return nullptr; }
    bool authenticated() const override { return login != nullptr; }
    IRemoteAchievements* remoteAchievements() const override { return nullptr; }
    std::string username() const override { return "Player"; }
    std::shared_ptr<ILoginNode> loginNode() const override { return login; }
    bool finishedAuthenticating() const override { return true; }
    bool canLogout() const override { return true; }
    void Login(std::function<void()>, std::function<void(const std::string&)>) override {}
    bool IsLinked(const LocalUser&) const override { return !linkedId.empty(); }
    // The ids must match too: with g-1 linked and g-2 signed in this is false, so the manager
    // looks the new login up.
    bool IsAuthenticatedAndLinked(const LocalUser&) const override {
        return login && !linkedId.empty() && linkedId == login->platformId();
    }
    std::string GetPlatformId(const LocalUser&) const override { return linkedId; }
    // Takes the id from the current login, which makes IsAuthenticatedAndLinked true after a
    // successful link. The counter shows how often the manager got that far.
    void SetPlatformId(LocalUser&) override {
        ++setPlatformIdCalls;
        linkedId = login ? login->platformId() : "";
    }
    std::vector<std::string> GetFriendIds() const override { return {}; }
    void Logout() override {
        ++logouts;
        // Cleared before the event, so the manager's handler already finds the platform signed
        // out.
        login.reset();
        LogoutEvent.Invoke(platform_);
    }
    void ReAuthenticate() override { ++reauthentications; }
    void Destroy() override { ++destroys; }

    void SignIn(const std::string& platformId) {
        // Stored before the event, because the manager asks the platform for its login while
        // handling it. Each sign-in makes a new node, and since answers are matched by object,
        // even a repeated id is looked up again.
        login = std::make_shared<GooglePlayLoginNode>("", platformId);
        AuthenticationEvent.Invoke(true, login);
    }

  private:
    SocialPlatform platform_;
};

// The offline service, with answers the test may replace.
class ScriptedAccountService : public OfflineAccountService {
  public:
    std::optional<std::string> lookupError;
    std::optional<std::string> otherUserId;
    std::string linkError;
    int links = 0;
    // Answers inside the call, so lookup, validation and link have all run by the time SignIn
    // returns and the tests can check results at once.
    void FindGoogleLinkedAccount(const GooglePlayLoginNode&, OtherAccountCallback callback) override {
        auto answer = std::make_shared<OtherAccountResultNode>();
        answer->error = lookupError;
        answer->userId = otherUserId;
        callback(answer);
    }
    void LinkAccountGoogle(const GooglePlayLoginNode&, LinkCallback callback) override {
        ++links;
        // An empty linkError is a success. The manager reads only the text, so setting it is
        // enough to script an outcome.
        callback(linkError.empty(), linkError);
    }
};

// Hands out the user within the call, with the fixed id that lookup answers are compared against.
class InstantUserManager : public IUserManager {
  public:
    std::shared_ptr<LocalUser> user = std::make_shared<LocalUser>(nullptr, nullptr, nullptr);
    void GetOrCreateUser(const std::string&, SuccessCallback onSuccess, ErrorCallback) override {
        user->userId = "OfflineUserId";
        onSuccess(false, user);
    }
    float GetProgress() const override { return 0; }
};

// Keeps the actions without starting them, so a queued account action stays and goes on blocking
// further ones.
class RecordingQueue : public IGameActionQueue {
  public:
    std::vector<std::shared_ptr<IGameAction>> queued;
    const std::shared_ptr<IGameAction>& currentGameAction() const override { return none_; }
    void EnqueueGameAction(std::shared_ptr<IGameAction> gameAction) override { queued.push_back(gameAction); }
    void EnqueueGameActionAtFront(std::shared_ptr<IGameAction> gameAction) override {
        queued.insert(queued.begin(), gameAction);
    }
    bool HasGameAction(const Predicate& predicate) const override {
        return std::any_of(queued.begin(), queued.end(), [&](const auto& a) { return predicate(a.get()); });
    }
    std::shared_ptr<IGameAction> FindQueuedGameAction(const Predicate&) const override { return nullptr; }
    void MoveQueuedGameActionAtFront(const Predicate&) override {}
    void Reset() override { queued.clear(); }

  private:
    std::shared_ptr<IGameAction> none_;
};

class AccountManagerTest : public ::testing::Test {
  protected:
    // Preferences outlive a single test, so the user id and session token of an earlier one are
    // cleared.
    void SetUp() override { engine::PlayerPrefs::DeleteAll(); }
    std::shared_ptr<FakePlatform> google = std::make_shared<FakePlatform>(SocialPlatform::GooglePlay);
    ScriptedAccountService service;
    InstantUserManager users;
    RecordingQueue queue;
    // Declared after the parts it points to, so it is built last and destroyed first, while they
    // still exist.
    AccountManager manager{&service, &users, {google}, &queue};
    int linkedEvents = 0;

    void GetAccount() {
        // Added before the account is fetched, because waiting logins are linked inside
        // TryGetAccount and their event would be missed.
        manager.LinkedWithSocialPlatformEvent.Add([this](std::shared_ptr<ILoginNode>) { ++linkedEvents; });
        manager.TryGetAccount("id", nullptr, nullptr);
    }
};

// Without platforms the final ValidateAccount call finds no login, so nothing is queued and no
// link can count as a backup.
TEST(AccountManagerWithoutPlatforms, GettingTheAccountStoresTheUserAndItsIdAndDoesNothingElse) {
    engine::PlayerPrefs::DeleteAll();
    InstantUserManager users;
    OfflineAccountService service;
    RecordingQueue queue;
    AccountManager manager(&service, &users, {}, &queue);
    bool succeeded = false;
    manager.TryGetAccount(
        "id",
        [&](bool sandbox, std::shared_ptr<LocalUser> user) { succeeded = !sandbox && user == users.user; },
        nullptr);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(manager.localUser, users.user);
    EXPECT_EQ(Prefs::GetLastUserId(), "OfflineUserId");
    EXPECT_TRUE(queue.queued.empty());
    EXPECT_FALSE(manager.isAccountBackedUp());
}

TEST_F(AccountManagerTest, ALoginBeforeTheAccountWaitsAndIsThenLookedUpAndLinkedOnce) {
    int authenticated = 0;
    manager.AuthenticatedWithSocialPlatformEvent.Add(
        [&](LocalUser*, std::shared_ptr<ILoginNode>) { ++authenticated; });
    // With no localUser yet, the login only goes into the pending list.
    google->SignIn("g-1");
    EXPECT_EQ(authenticated, 0) << "nothing happens before the account is got";
    // Runs the whole chain in one call: the waiting login is looked up, no other user id comes
    // back, and the link sets the platform id.
    GetAccount();
    EXPECT_EQ(authenticated, 1);
    EXPECT_TRUE(manager.IsVerified(google->login));
    EXPECT_FALSE(manager.IsFindingLinkedAccount()) << "the answer came inside the call";
    EXPECT_TRUE(queue.queued.empty()) << "the login belongs to no other account";
    EXPECT_EQ(google->setPlatformIdCalls, 1);
    EXPECT_EQ(linkedEvents, 1);
    EXPECT_TRUE(manager.isAccountBackedUp());
}

TEST_F(AccountManagerTest, TheSamePlatformIdIsAutoLinkedOnceUntilThePlatformLogsOut) {
    GetAccount();
    google->SignIn("g-1");
    ASSERT_EQ(service.links, 1);
    // With the link gone, the next sign-in passes the already linked checks and is looked up
    // again. It then stops in AutoLink, because g-1 is still the processed id.
    google->linkedId.clear();  // the link was lost on the platform's side
    google->SignIn("g-1");
    EXPECT_EQ(service.links, 1) << "processed already";
    // The logout event erases the processed id, so the following sign-in sends a second link
    // request.
    google->Logout();
    google->SignIn("g-1");
    EXPECT_EQ(service.links, 2) << "after a logout it counts as a first login";
}

TEST_F(AccountManagerTest, AnswersThatCountAsSuccessOrFailure) {
    GetAccount();
    service.linkError = "AlreadyLinked";
    google->SignIn("g-1");
    EXPECT_EQ(linkedEvents, 1) << "AlreadyLinked links like a success";

    // The optional now holds an empty string, which differs from having no value.
    service.lookupError = "";
    google->linkedId.clear();
    google->SignIn("g-2");
    EXPECT_EQ(google->logouts, 1) << "an empty but present lookup error is an error: the platform logs out";
    EXPECT_FALSE(manager.IsFindingLinkedAccount());
}

TEST_F(AccountManagerTest, ALoginOfAnotherAccountQueuesTheSwitchAndRefusesTheLink) {
    GetAccount();
    // This differs from OfflineUserId, so the answer marks the login as belonging to another
    // account.
    service.otherUserId = "SomeoneElse";
    google->SignIn("g-1");
    ASSERT_EQ(queue.queued.size(), 1u);
    EXPECT_NE(dynamic_cast<SwitchAccountGameAction*>(queue.queued[0].get()), nullptr);
    EXPECT_EQ(service.links, 0);
    std::string error;
    // The login is verified by its stored answer and no link is running, so the request gets as
    // far as the waiting switch action and is refused there.
    manager.TryLinkAccount(google->login, nullptr, [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "UserActionRequired");
    EXPECT_EQ(service.links, 0);
    // This node was never looked up and the platform is not linked, so it fails at the first
    // check, before the queue matters.
    manager.TryLinkAccount(std::make_shared<GooglePlayLoginNode>("", "never-seen"), nullptr,
                           [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "NotVerified");
}

TEST_F(AccountManagerTest, NewUserReAuthenticationAndDestroy) {
    GetAccount();
    // Set first, so that the check below shows CreateNewUser deleting it.
    Prefs::SetSessionToken("token");
    int newAccount = 0;
    manager.NewAccountEvent.Add([&] { ++newAccount; });
    manager.CreateNewUser();
    EXPECT_EQ(newAccount, 1);
    EXPECT_FALSE(Prefs::GetSessionToken().has_value());
    manager.ReAuthenticate();
    EXPECT_EQ(google->reauthentications, 1);
    manager.Destroy();
    EXPECT_EQ(google->destroys, 1);
    // The fake still raises its event after Destroy, but the manager's handler has been removed,
    // so neither a lookup nor a link follows.
    google->SignIn("g-1");
    EXPECT_EQ(service.links, 0) << "no longer listening";
}

}  // namespace
