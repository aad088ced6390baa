/*
 * Runs the Google Play sign-in and achievement flow for the engine's social layer. Activation
 * checks the Play services, creates a sign-in client and installs one adapter held in a static
 * pointer. Signing in fills adapterLocalUser with an account first and a player record second, and
 * the achievement calls need that account. Progress reports depend on the loaded list in
 * _achievements: until it exists they collect in pendingRequest, and a successful load replays
 * them through the same method. Answers from the plug-in hold a weak reference to alive_, so they
 * stop at once when the adapter has been destroyed.
 */
#include "services/social/AndroidGooglePlayGameSocialPlatform.h"
#include <utility>

#include <cmath>

#include "foundation/util/Exceptions.h"

namespace {

// The function-local static is the adapter's only owner; the engine and the callers of active()
// get plain pointers, which Deactivate leaves invalid.
std::unique_ptr<AndroidGooglePlayGameSocialPlatform>& ActiveAdapter() {
    static std::unique_ptr<AndroidGooglePlayGameSocialPlatform> adapter;
    return adapter;
}

void Answer(const std::function<void(bool)>& callback, bool success) {
    if (callback)
        callback(success);
}

}  // namespace

AndroidGooglePlayGameSocialPlatform::AndroidGooglePlayGameSocialPlatform(
    std::shared_ptr<engine::IGoogleSignInClient> client, Halvorn::IRoutineManager* routineManager)
    : adapterLocalUser(std::move(client), routineManager) {}

void AndroidGooglePlayGameSocialPlatform::Activate(const std::string& serverClientId,
                                                   std::function<void(bool)> callback,
                                                   Halvorn::IRoutineManager* routineManager) {
    // Comparing addresses tells whether the engine still uses this very adapter. If it does, a
    // repeated call succeeds without replacing it, so the signed-in account and the queued reports
    // survive.
    if (ActiveAdapter() && &engine::Social::Active() == ActiveAdapter().get()) {
        Answer(callback, true);
        return;
    }
    engine::IGooglePlayGamesPlugin& plugin = engine::IGooglePlayGamesPlugin::Current();
    if (!plugin.IsGooglePlayServicesAvailable()) {
        // On success the whole method runs again from the top, so availability is checked afresh
        // before a client is created. The captures are copies because the answer may arrive after
        // this call has returned.
        plugin.MakeGooglePlayServicesAvailable([serverClientId, callback, routineManager](bool success) {
            if (success)
                Activate(serverClientId, callback, routineManager);
            else
                Answer(callback, false);
        });
        return;
    }
    engine::GoogleSignInOptions options;
    options.serverAuthCodeClientId = serverClientId;
    auto client = plugin.CreateSignInClient(options);
    if (!client) {
        Answer(callback, false);
        return;
    }
    // The assignment destroys an adapter left from before, so the engine is given the new pointer
    // straight after it, and the callback runs only once both are in place.
    ActiveAdapter() =
        std::make_unique<AndroidGooglePlayGameSocialPlatform>(std::move(client), routineManager);
    engine::Social::SetActive(ActiveAdapter().get());
    Answer(callback, true);
}

AndroidGooglePlayGameSocialPlatform* AndroidGooglePlayGameSocialPlatform::active() {
    return ActiveAdapter().get();
}

void AndroidGooglePlayGameSocialPlatform::Deactivate() {
    // The engine lets go of the pointer before the adapter is destroyed, otherwise it would keep a
    // dangling one. Another platform that has become active meanwhile is left alone.
    if (ActiveAdapter() && &engine::Social::Active() == ActiveAdapter().get())
        engine::Social::SetActive(nullptr);
    ActiveAdapter().reset();
}

void AndroidGooglePlayGameSocialPlatform::SignIn(bool silent,
                                                 std::function<void(bool, const std::string&)> callback) {
    auto& client = adapterLocalUser.googlePlayGameClient;
    // Without a client the answer is immediate, with the fixed status "NoClient" and the current
    // sign-in state.
    if (!client) {
        if (callback)
            callback(adapterLocalUser.authenticated(), "NoClient");
        return;
    }
    auto answer = [this, alive = std::weak_ptr<bool>(alive_), callback](
                      std::shared_ptr<engine::GoogleAccount> account, const std::string& status) {
        if (alive.expired())
            return;
        // A failed attempt does not clear an earlier account, so the callback can receive true
        // together with a failure status.
        if (!account) {
            if (callback)
                callback(adapterLocalUser.authenticated(), status);
            return;
        }
        // From here on authenticated() is true, since it looks at the account alone. If the player
        // record then fails to arrive, the callback still gets true, while id() and userName()
        // stay empty.
        adapterLocalUser.googlePlayGameAccount = account;
        engine::IGooglePlayGamesPlugin::Current().GetCurrentPlayer(
            *account, [this, alive, callback](std::optional<engine::GooglePlayer> player) {
                if (alive.expired())
                    return;
                if (player) {
                    adapterLocalUser.playerAccount = std::move(player);
                    // Does nothing unless image() has already created a portrait to fill.
                    adapterLocalUser.TryDownloadImage();
                }
                if (callback)
                    callback(adapterLocalUser.authenticated(), "");
            });
    };
    if (silent)
        client->SilentSignIn(std::move(answer));
    else
        client->SignIn(std::move(answer));
}

void AndroidGooglePlayGameSocialPlatform::SignOut(std::function<void()> done) {
    // Shared by both branches below: the local user is cleared before done runs, so done sees the
    // player as signed out.
    auto forget = [this, alive = std::weak_ptr<bool>(alive_), done = std::move(done)] {
        if (alive.expired())
            return;
        adapterLocalUser.Forget();
        if (done)
            done();
    };
    if (adapterLocalUser.googlePlayGameClient)
        adapterLocalUser.googlePlayGameClient->SignOut(std::move(forget));
    else
        forget();
}

void AndroidGooglePlayGameSocialPlatform::LoadAchievements(AchievementsCallback callback) {
    const engine::GoogleAccount* account = client();
    // Returns before the loading flag is set, so the next call or report can try again once an
    // account exists. The callback is not called in this case.
    if (!account)
        return;
    isLoadingAchievements = true;
    engine::IGooglePlayGamesPlugin::Current().LoadAchievements(
        *account, true,
        [this, alive = std::weak_ptr<bool>(alive_), callback = std::move(callback)](
            bool success, std::vector<engine::GoogleAchievement> achievements) {
            if (!alive.expired())
                OnAchievementsLoaded(success, std::move(achievements), callback);
        });
}

void AndroidGooglePlayGameSocialPlatform::OnAchievementsLoaded(
    bool success, std::vector<engine::GoogleAchievement> achievements, const AchievementsCallback& callback) {
    isLoadingAchievements = false;
    // A failed load keeps the queue and any earlier list. If no list has ever been loaded, the
    // next ReportProgress starts another load.
    if (!success)
        return;
    _achievements = std::move(achievements);
    // Replay what waited, in order; a replayed report that is queued again is dropped with the queue.
    std::deque<AchievementProgress> waiting = std::exchange(pendingRequest, {});
    // The queue was emptied into a local copy first because ReportProgress may push to
    // pendingRequest, and growing a deque while looping over it would invalidate the iterators.
    for (auto& report : waiting)
        ReportProgress(report.achievementId, report.progress, std::move(report.callback));
    for (auto& dropped : std::exchange(pendingRequest, {})) Answer(dropped.callback, false);
    if (callback)
        callback(std::make_shared<std::vector<engine::AchievementState>>());
}

void AndroidGooglePlayGameSocialPlatform::ReportProgress(const std::string& achievementId, double progress,
                                                         std::function<void(bool)> callback) {
    if (!_achievements) {
        // The flag keeps several early reports from starting a load each; they share the one under
        // way.
        if (!isLoadingAchievements)
            LoadAchievements(nullptr);
        pendingRequest.push_back({achievementId, progress, std::move(callback)});
        return;
    }
    const engine::GoogleAchievement* record = nullptr;
    for (const auto& achievement : *_achievements)
        if (achievement.id == achievementId)
            record = &achievement;
    // An id absent from the loaded list goes back to the queue; during a replay,
    // OnAchievementsLoaded then answers it with false.
    if (!record) {
        pendingRequest.push_back({achievementId, progress, std::move(callback)});
        return;
    }
    const engine::GoogleAccount* account = client();
    auto& plugin = engine::IGooglePlayGamesPlugin::Current();
    if (record->type == engine::GoogleAchievement::Type::Incremental) {
        // The nearest whole step, halves to the even one.
        const int target = static_cast<int>(std::nearbyint(record->totalSteps * progress / 100.0));
        // The plug-in takes an increment, not a total. With 10 total steps and 35 percent, 3.5
        // rounds to a target of 4; with 3 steps already done, 1 is sent. At 25 percent, 2.5 rounds
        // to 2, the difference is -1, and the report succeeds without a call.
        const int steps = target - record->currentSteps;
        if (steps <= 0)
            Answer(callback, true);
        else if (!account)
            Answer(callback, false);
        else
            plugin.IncrementAchievement(*account, achievementId, steps, std::move(callback));
        return;
    }
    if (!account)
        Answer(callback, false);
    else
        plugin.UnlockAchievement(*account, achievementId, std::move(callback));
}

void AndroidGooglePlayGameSocialPlatform::LoadUsers(const std::vector<std::string>&, UsersCallback) {
    throw Halvorn::NotImplementedException();
}
