// Sign-in with the two phone game services over fakes of their plug-ins: the
// shared flow (success with a login proof, failure, a missing token), a
// different player, silent sign-in, the Game Center time-out, and the factory.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/Picture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/social/Social.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/routines/RuntimeRoutineManager.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "services/social/AndroidGooglePlayGameSocialPlatform.h"
#include "services/social/GameCenterSocialPlatformManager.h"
#include "services/social/GooglePlayGameServicesSocialPlatformManager.h"
#include "services/social/ShowGameCenterUnavailableAction.h"
#include "services/social/SocialPlatformFactory.h"
#include "services/social/testing/FakeGooglePlayGames.h"
#include "state/accounts/LoginNodes.h"
#include "state/actions/IGameActionQueue.h"
#include "state/user/LocalUser.h"

namespace {

using services_testing::FakeGooglePlayGames;

// What a manager reported, in order.
struct Journal {
    std::vector<std::string> entries;
    // The handlers write through a pointer to this journal, so it must stay in place while the
    // watched manager can still report. A sign-in is recorded as "auth true g-1", a failure as
    // "auth false none" and a logout as "logout GooglePlay".
    void Watch(ISocialPlatformManager& manager) {
        manager.AuthenticationEvent.Add([this](bool success, std::shared_ptr<ILoginNode> node) {
            entries.push_back(std::string("auth ") + (success ? "true " : "false ") +
                              (node ? node->platformId() : std::string("none")));
        });
        manager.LogoutEvent.Add([this](SocialPlatform platform) {
            entries.push_back("logout " + std::string(engine::EnumMemberName(platform)));
        });
    }
    // Callbacks write to the same list as the events, so one comparison of entries also checks
    // which of the two came first.
    SocialPlatformManager::Callback Success() {
        return [this] { entries.push_back("success"); };
    }
    SocialPlatformManager::ErrorCallback Error() {
        return [this](const std::string& error) { entries.push_back("error " + error); };
    }
};

// Gives a test a runtime whose clock moves only when it is stepped, a routine manager running on
// it, and a fake plug-in installed as the current one. A player that the automatic first sign-in
// should find has to be set on the plug-in before MakeGoogle is called, because that sign-in
// happens inside it.
class SignInTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterLoginNodes();
        engine::IGooglePlayGamesPlugin::SetCurrent(&plugin);
    }
    void TearDown() override {
        // The order matters: the manager goes while its adapter and the plug-in still exist, then
        // the adapter, then the global pointers. Those pointers outlast the test, whereas the
        // fakes they refer to are destroyed with the fixture.
        google.reset();
        AndroidGooglePlayGameSocialPlatform::Deactivate();
        engine::IGooglePlayGamesPlugin::SetCurrent(nullptr);
        engine::Social::SetActive(nullptr);
    }
    // A manager, a frame for its activation and sign-in.
    GooglePlayGameServicesSocialPlatformManager& MakeGoogle(bool firstLaunch = false) {
        google = std::make_shared<GooglePlayGameServicesSocialPlatformManager>("server-client", routines,
                                                                               firstLaunch);
        // Watching starts before the frames run, so the automatic first sign-in is recorded too.
        // Tests interested only in later calls clear the entries after MakeGoogle.
        journal.Watch(*google);
        Frames(2);
        return *google;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Step(1.0 / 60);
    }

    // Members are initialised from top to bottom, so the runtime exists by the time the routine
    // manager's game object is created.
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    Halvorn::RuntimeRoutineManager* routines =
        engine::GameObject::Create("Routines")->AddComponent<Halvorn::RuntimeRoutineManager>();
    FakeGooglePlayGames plugin;
    std::shared_ptr<GooglePlayGameServicesSocialPlatformManager> google;
    Journal journal;
};

TEST_F(SignInTest, TheFactoryMakesAManagerOnlyWithAServerClientId) {
    Halvorn::ServiceLocator locator;
    locator.Register(routines);
    EXPECT_TRUE(SocialPlatformFactory::CreateManagers(locator).empty()) << "this build has none";
    // The manager signs in by itself during the two frames below, so the player must be in place
    // before it is made.
    plugin.player = FakeGooglePlayGames::Player("g-1", "Wren");
    const auto managers = SocialPlatformFactory::CreateManagers(locator, "server-client");
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0]->name(), SocialPlatform::GooglePlay);
    EXPECT_FALSE(managers[0]->isAvailable()) << "kept although it becomes available a frame later";
    Frames(2);
    EXPECT_TRUE(managers[0]->isAvailable());
    EXPECT_TRUE(managers[0]->isAuthenticated());
}

TEST_F(SignInTest, ASuccessfulSignInGivesTheLoginProofAndNeverLogsTheCode) {
    // Capturing begins before the manager is made, so activation, sign-in and linking are all
    // covered by the final check on the log.
    engine::LogCapture log;
    plugin.player = FakeGooglePlayGames::Player("g-1", "Wren");
    auto& manager = MakeGoogle();
    ASSERT_TRUE(plugin.options);
    EXPECT_EQ(plugin.options->serverAuthCodeClientId, "server-client");
    EXPECT_FALSE(plugin.options->forceRefreshToken);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"auth true g-1"}));
    // The cast checks the kind of proof as well as its contents: another node type would give null
    // here.
    const auto* node = dynamic_cast<const GooglePlayLoginNode*>(manager.loginNode().get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->authCode, "4/one-time-code");
    EXPECT_EQ(node->googleId, "g-1");
    EXPECT_TRUE(manager.finishedAuthenticating());
    EXPECT_TRUE(manager.isAuthenticated());
    EXPECT_EQ(manager.username(), "Wren");

    LocalUser player(nullptr, nullptr, nullptr);
    EXPECT_FALSE(manager.IsLinked(player));
    // Linking copies the signed-in player's id into the LocalUser. Before this call its platform
    // id is empty, so IsLinked is false; afterwards both sides hold g-1 and the combined check
    // passes.
    manager.SetPlatformId(player);
    EXPECT_EQ(player.googleId, "g-1");
    EXPECT_TRUE(manager.IsAuthenticatedAndLinked(player));
    // Searching for just a part of the code also finds it when it was logged inside a longer text.
    EXPECT_FALSE(log.Contains("one-time-code"));
}

TEST_F(SignInTest, AFailedSignInReportsNoProofAndTheUnknownError) {
    // With no player on the plug-in, the automatic sign-in has already failed once. Clearing the
    // journal leaves just the outcome of the explicit Login.
    auto& manager = MakeGoogle();
    journal.entries.clear();
    // Starts as true so that the check below passes only if the event really fired with false.
    bool friendsLoaded = true;
    manager.FriendsLoadedEvent.Add([&](bool loaded) { friendsLoaded = loaded; });
    manager.Login(journal.Success(), journal.Error());
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"auth false none", "error Unknown Error"}));
    EXPECT_FALSE(friendsLoaded);
    EXPECT_EQ(manager.loginNode(), nullptr);
    EXPECT_TRUE(manager.finishedAuthenticating());
    EXPECT_FALSE(manager.authenticated());
}

TEST_F(SignInTest, AnEmptyTokenLogsThePlayerOutBeforeTheError) {
    auto& manager = MakeGoogle();
    journal.entries.clear();
    // The player is set only now, so the platform accepts this sign-in but hands over an empty
    // code. The flow therefore goes through the success branch and ends in Logout, which is why
    // the journal has no "auth" entry.
    plugin.player = FakeGooglePlayGames::Player("g-1", "Wren");
    plugin.serverAuthCode = "";
    manager.Login(journal.Success(), journal.Error());
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"logout GooglePlay", "error Unknown Error"}));
    EXPECT_EQ(plugin.signOuts, 1);
    EXPECT_FALSE(manager.authenticated());
    EXPECT_EQ(manager.loginNode(), nullptr);
    EXPECT_TRUE(manager.localGameUser()->uid.empty()) << "a fresh local game user";
}

TEST_F(SignInTest, ADifferentPlayerReplacesTheLocalGameUserAndReloadsAchievements) {
    plugin.player = FakeGooglePlayGames::Player("g-1", "Wren");
    auto& manager = MakeGoogle();
    EXPECT_EQ(plugin.loads, 1) << "the first player's achievements";
    // The gift marks this particular LocalGameUser object: it is still there while the object is
    // kept and gone once a fresh one takes its place.
    manager.localGameUser()->gifts.push_back(std::make_shared<Gift>());

    // Null callbacks are accepted. The uid is g-1 before and after, so the sign-in counts as
    // neither first nor changed, and the load count stays at 1.
    manager.Login(nullptr, nullptr);
    EXPECT_EQ(manager.localGameUser()->gifts.size(), 1u) << "the same player keeps the local game user";
    EXPECT_EQ(plugin.loads, 1);

    // The adapter now reports g-2 while the local game user still holds g-1, which makes the
    // manager replace the object and raise the load count from 1 to 2.
    plugin.player = FakeGooglePlayGames::Player("g-2", "Ash");
    manager.Login(nullptr, nullptr);
    EXPECT_TRUE(manager.localGameUser()->gifts.empty()) << "another player gets a new one";
    EXPECT_EQ(manager.localGameUser()->uid, "g-2");
    EXPECT_EQ(plugin.loads, 2) << "and the achievements are loaded again";
}

TEST_F(SignInTest, SilentSignInIsTriedAtMostOnceAndNeverOnAFirstLaunch) {
    // Three attempts are made per case: one by the manager itself and two through Login. A later
    // launch gives 1 silent and 2 interactive attempts; a first launch gives 0 and 3.
    struct {
        bool firstLaunch;
        int silent;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstLaunch);
        plugin.silentSignIns = plugin.interactiveSignIns = 0;
        // Dropping both the manager and the adapter makes the next case go through activation
        // again and count its own first attempt.
        google.reset();
        AndroidGooglePlayGameSocialPlatform::Deactivate();
        auto& manager = MakeGoogle(c.firstLaunch);
        manager.Login(nullptr, nullptr);
        manager.Login(nullptr, nullptr);
        EXPECT_EQ(plugin.silentSignIns, c.silent);
        EXPECT_EQ(plugin.interactiveSignIns, 3 - c.silent);
    }
}

TEST_F(SignInTest, ServicesThatCannotBeMadeAvailableLeaveTheManagerUnavailable) {
    plugin.available = false;
    EXPECT_FALSE(MakeGoogle().isAvailable());
    google.reset();
    // The available flag stays false for the second manager, so its success comes from this
    // setting alone.
    plugin.canBeMadeAvailable = true;
    EXPECT_TRUE(MakeGoogle().isAvailable());
}

TEST_F(SignInTest, LogoutSignsOutAndStartsAFreshLocalGameUser) {
    plugin.player = FakeGooglePlayGames::Player("g-1", "Wren");
    auto& manager = MakeGoogle();
    journal.entries.clear();
    manager.Logout();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"logout GooglePlay"}));
    EXPECT_FALSE(manager.authenticated());
    EXPECT_TRUE(manager.finishedAuthenticating());
    EXPECT_TRUE(manager.localGameUser()->uid.empty());
    // The adapter keeps a signed-in state of its own, so it is checked in addition to the
    // manager's flag.
    EXPECT_FALSE(AndroidGooglePlayGameSocialPlatform::active()->adapterLocalUser.authenticated());
}

TEST(LocalGameUserTest, KeepsAtMostAHundredPlayingAndFourHundredOtherFriends) {
    LocalGameUser user;
    // 450 rounds exceed both limits. Playing friends are refused from p100 on while others are
    // still accepted up to o399, which shows that each kind is counted separately and that the
    // earliest ones are kept: 100 + 400 = 500.
    for (int i = 0; i < 450; ++i) {
        auto playing = std::make_shared<GameUser>();
        playing->uid = "p" + std::to_string(i);
        playing->isAppUser = true;
        user.TryToAddFriend(playing);
        auto other = std::make_shared<GameUser>();
        other->uid = "o" + std::to_string(i);
        user.TryToAddFriend(other);
    }
    EXPECT_EQ(user.playingFriendCount, 100);
    EXPECT_EQ(user.nonplayingFriendCount, 400);
    EXPECT_EQ(user.friends.size(), 500u);
    EXPECT_NE(user.GetFriend("p99"), nullptr);
    EXPECT_EQ(user.GetFriend("p100"), nullptr);
    EXPECT_NE(user.GetFriend("o399"), nullptr);
    EXPECT_EQ(user.GetFriend("o400"), nullptr);
}

// The engine's Game Center player as a test answers for it.
class FakeGameCenter : public engine::ISocialPlatform, public engine::ILocalUser {
  public:
    std::string playerId = "G:77";
    bool signedIn = false;
    // Chooses between answering inside Authenticate and parking the callback in pending, where a
    // test can answer later or not at all.
    bool answerAtOnce = false;
    std::shared_ptr<engine::Picture> picture;
    // Stays empty until a sign-in is requested without an immediate answer, so a test can also use
    // it to see whether the platform was asked.
    std::function<void(bool, const std::string&)> pending;

    std::string id() const override { return playerId; }
    std::string userName() const override { return "Birch"; }
    std::shared_ptr<engine::Picture> image() override { return picture; }
    bool authenticated() const override { return signedIn; }
    void Authenticate(std::function<void(bool, const std::string&)> callback) override {
        if (answerAtOnce) {
            // Set before the callback runs, so code that reads authenticated() from inside the
            // callback already sees the player as signed in.
            signedIn = true;
            callback(true, "");
        } else {
            pending = std::move(callback);
        }
    }
    // One object plays both the platform and its player, so a test has a single place to set the
    // answers.
    ILocalUser& localUser() override { return *this; }
    void LoadAchievements(AchievementsCallback) override {}
    void ReportProgress(const std::string&, double, std::function<void(bool)>) override {}
    void LoadUsers(const std::vector<std::string>&, UsersCallback) override {}
};

// Records the titles of the Game Center tips and ignores other actions. Nothing is started or
// kept, so the list shows the order of the calls, and an action put at the front is simply
// appended.
class RecordingQueue : public IGameActionQueue {
  public:
    std::vector<std::string> titles;
    // The interface returns a reference, so the empty pointer has to be a member that outlives the
    // call.
    const std::shared_ptr<IGameAction>& currentGameAction() const override { return none_; }
    void EnqueueGameAction(std::shared_ptr<IGameAction> action) override {
        if (auto* tip = dynamic_cast<ShowGameCenterUnavailableAction*>(action.get()))
            titles.push_back(tip->title);
    }
    void EnqueueGameActionAtFront(std::shared_ptr<IGameAction> action) override { EnqueueGameAction(action); }
    bool HasGameAction(const Predicate&) const override { return false; }
    std::shared_ptr<IGameAction> FindQueuedGameAction(const Predicate&) const override { return nullptr; }
    void MoveQueuedGameActionAtFront(const Predicate&) override {}
    void Reset() override {}

  private:
    std::shared_ptr<IGameAction> none_;
};

class GameCenterTest : public SignInTest {
  protected:
    void SetUp() override {
        // The base fixture runs first; its TearDown also clears the active platform before the
        // fake Game Center is destroyed.
        SignInTest::SetUp();
        engine::Social::SetActive(&gameCenter);
    }
    std::unique_ptr<GameCenterSocialPlatformManager> Make(engine::RuntimePlatform platform) {
        // Passing the platform in lets the iPhone path run on the machine that executes the tests.
        return std::make_unique<GameCenterSocialPlatformManager>(&queue, routines, serializer, platform);
    }
    FakeGameCenter gameCenter;
    RecordingQueue queue;
    std::shared_ptr<Halvorn::Serialization::Json::JsonNodeSerializer> serializer =
        Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
};

TEST_F(GameCenterTest, OutsideAnIPhoneTheSignInFailsAtOnce) {
    // No frame is stepped afterwards, so the failure has to come from making the manager.
    auto manager = Make(engine::RuntimePlatform::Linux);
    EXPECT_TRUE(manager->finishedAuthenticating());
    EXPECT_FALSE(manager->authenticated());
    EXPECT_EQ(gameCenter.pending, nullptr) << "the platform was not asked";
}

TEST_F(GameCenterTest, ASignInWithoutAnAnswerFailsAfterFiveSeconds) {
    auto manager = Make(engine::RuntimePlatform::IPhone);
    journal.Watch(*manager);
    // The sign-in began when the manager was made. 290 frames of 1/60 s are about 4.83 s, just
    // short of the limit; the 30 frames further down bring the total to 320, about 5.33 s, which
    // is past it.
    runtime->StepFrames(4 * 60 + 50, 1.0 / 60);
    EXPECT_TRUE(journal.entries.empty()) << "still waiting at 4.8 s";
    EXPECT_FALSE(manager->finishedAuthenticating());
    runtime->StepFrames(30, 1.0 / 60);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"auth false none"}));
    EXPECT_TRUE(manager->finishedAuthenticating());
    runtime->StepFrames(600, 1.0 / 60);
    EXPECT_EQ(journal.entries.size(), 1u) << "the time-out fails once";
}

TEST_F(GameCenterTest, AnAnswerInTimeStopsTheTimeOutAndDescribesThePlayer) {
    gameCenter.picture = std::make_shared<engine::Picture>(76, 76);
    auto manager = Make(engine::RuntimePlatform::IPhone);
    journal.Watch(*manager);
    ASSERT_NE(gameCenter.pending, nullptr);
    // The test changes the state before answering, in the same order as the fake's immediate
    // answer.
    gameCenter.signedIn = true;
    gameCenter.pending(true, "");
    // 600 frames are 10 s, twice the time-out, so a time-out still running would have written a
    // failure by now. authenticated() is already true here because the shared flow sets it before
    // it asks for the token.
    runtime->StepFrames(600, 1.0 / 60);
    EXPECT_TRUE(journal.entries.empty()) << "no time-out, and no token yet, so no proof";
    EXPECT_TRUE(manager->authenticated());
    EXPECT_EQ(manager->localGameUser()->uid, "G:77");
    EXPECT_EQ(manager->localGameUser()->profileImage, nullptr) << "76 x 76 is the placeholder";
    EXPECT_EQ(manager->analyticsEventParameter(), AnalyticsEventParameter::gameCenterLoggedIn);
}

TEST_F(GameCenterTest, SignInAndOutOnlyTellThePlayerWhereTheyAreManaged) {
    auto manager = Make(engine::RuntimePlatform::Linux);
    bool succeeded = false;
    // Login calls its success callback although nobody is signed in: on Linux the sign-in had
    // already failed when the manager was made. Success here means that the tip was queued.
    manager->Login([&] { succeeded = true; }, nullptr);
    manager->Logout();
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(queue.titles, (std::vector<std::string>{"GameLoginIOSLoginTip", "GameLoginIOSLogoutTip"}));
    EXPECT_FALSE(manager->canLogout());
}

TEST_F(GameCenterTest, TheTokenIsReadIntoAGameCenterLoginNodeOnly) {
    // The token below holds no player id, so the appleId expected in the node has to come from the
    // signed-in local player.
    gameCenter.answerAtOnce = true;
    auto manager = Make(engine::RuntimePlatform::IPhone);
    const auto node = manager->CreateLoginNodeImpl(
        R"({"publicKeyUrl":"https://keys.example/k.cer","salt":"c2FsdA==","signature":"c2ln","timestamp":1700000000123})");
    const auto* gameCenterNode = dynamic_cast<const GameCenterLoginNode*>(node.get());
    ASSERT_NE(gameCenterNode, nullptr);
    EXPECT_EQ(gameCenterNode->appleId, "G:77") << "the player's id";
    EXPECT_EQ(gameCenterNode->salt, "c2FsdA==");
    // The value does not fit in 32 bits, so this also checks that the timestamp is read at full
    // width.
    EXPECT_EQ(gameCenterNode->timestamp, 1700000000123);
    // Two tokens name another type in "_t", one is not JSON, and one is an array where an object
    // is expected.
    struct {
        const char* token;
    } refused[] = {{R"({"_t":"GooglePlayLoginNode, GameLogic","googleId":"x"})"},
                   {R"({"_t":"LocalUserNode, GameLogic"})"},
                   {"not json"},
                   {"[1,2]"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.token);
        const auto other = manager->CreateLoginNodeImpl(c.token);
        // Both no node and a Game Center node are acceptable; the rule is that the token's own
        // type name cannot select another kind of login.
        EXPECT_TRUE(other == nullptr || dynamic_cast<const GameCenterLoginNode*>(other.get()));
        EXPECT_EQ(dynamic_cast<const GooglePlayLoginNode*>(other.get()), nullptr);
    }
}

}  // namespace

namespace {

// A plug-in whose image loader answers a 2 x 2 red picture.
class PortraitPlugin : public FakeGooglePlayGames {
  public:
    std::vector<std::string> urls;
    void LoadImage(const std::string& url,
                   std::function<void(std::shared_ptr<engine::Picture>)> callback) override {
        // Recording the address lets the test check which picture was chosen and how often it was
        // requested.
        urls.push_back(url);
        auto picture = std::make_shared<engine::Picture>(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) picture->SetPixel(x, y, engine::Color(1, 0, 0));
        // The answer comes before LoadImage returns, so the image() call that starts the download
        // can already return the new picture.
        callback(picture);
    }
};

TEST(AndroidSocialLocalUserTest, ThePortraitStartsAsTheDefaultPictureAndTakesTheDownloadedOne) {
    auto runtime = engine::Runtime::WithManualClock();
    // The default picture is a built-in resource, so the content bundle has to be loaded before it
    // is requested.
    ASSERT_TRUE(Halvorn::AssetManagement::Content::ContentPackage::Instance().Initialize(OSTREL_SOURCE_DIR
                                                                                         "/content/bundle"));
    const auto fallback = AndroidSocialLocalUser::DefaultImage();
    ASSERT_NE(fallback, nullptr) << "the built-in resource " << AndroidSocialLocalUser::kDefaultImageResource;
    EXPECT_EQ(fallback->width(), 64);

    PortraitPlugin plugin;
    engine::IGooglePlayGamesPlugin::SetCurrent(&plugin);
    AndroidSocialLocalUser user(nullptr, nullptr);
    // The widths tell the pictures apart: 64 is the default and 2 is the plug-in's. With no
    // account set, no download is requested either.
    const auto signedOut = user.image();
    EXPECT_EQ(signedOut->width(), 64) << "the default picture while nobody is signed in";
    EXPECT_TRUE(plugin.urls.empty());

    user.googlePlayGameAccount = std::make_shared<engine::GoogleAccount>();
    engine::GooglePlayer player = FakeGooglePlayGames::Player("g-1", "Wren");
    // Both sizes are offered so that the recorded address shows which one is preferred: the
    // high-resolution one.
    player.hasIconImage = player.hasHiResImage = true;
    player.iconImageUrl = "icon";
    player.hiResImageUrl = "hi-res";
    user.playerAccount = player;
    const auto portrait = user.image();
    EXPECT_EQ(plugin.urls, (std::vector<std::string>{"hi-res"}));
    EXPECT_TRUE(user.imageDownloaded());
    EXPECT_EQ(portrait->width(), 2);
    EXPECT_EQ(portrait->GetPixel(1, 1), engine::Color(1, 0, 0));
    // A second call has to reuse the downloaded picture, so the number of requests stays at 1.
    user.image();
    EXPECT_EQ(plugin.urls.size(), 1u) << "downloaded once";
    // The plug-in is a local variable, so the global pointer is cleared before it goes out of
    // scope.
    engine::IGooglePlayGamesPlugin::SetCurrent(nullptr);
}

}  // namespace
