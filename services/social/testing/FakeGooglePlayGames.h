/*
 * Plays the Android games plug-in in memory, so that a test sets the fields, runs the code under
 * test and then reads the counters and lists. Sign-in goes through a Client that reads the
 * plug-in's fields and answers before it returns. Achievement loads, increments and unlocks go
 * through Later, which either answers at once or parks the answer in `held`. A test that sets
 * `holdAnswers` calls ReleaseOne to let those answers out, oldest first.
 */
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/social/GooglePlayGamesPlugin.h"

namespace services_testing {

// The Android plug-in as a test drives it: the services' availability, the
// player who signs in (or the failure), and the achievements the service
// keeps. Answers come at once unless `holdAnswers` is set; then they wait in
// `held` until the test releases them.
class FakeGooglePlayGames : public engine::IGooglePlayGamesPlugin {
  public:
    // Keeps only a reference to the plug-in, so a client must not be used after the fake is gone.
    // Silent and interactive sign-ins give the same answer and differ only in the counter they
    // raise.
    class Client : public engine::IGoogleSignInClient {
      public:
        explicit Client(FakeGooglePlayGames& plugin) : plugin_(plugin) {}
        void SilentSignIn(SignInCallback callback) override {
            ++plugin_.silentSignIns;
            Answer(std::move(callback));
        }
        void SignIn(SignInCallback callback) override {
            ++plugin_.interactiveSignIns;
            Answer(std::move(callback));
        }
        void SignOut(std::function<void()> done) override {
            ++plugin_.signOuts;
            if (done)
                done();
        }

      private:
        // Success depends on `player` at the moment of the call. The account carries only the auth
        // code and the photo address; the player itself is fetched with GetCurrentPlayer. This
        // answer ignores `holdAnswers`.
        void Answer(SignInCallback callback) {
            if (plugin_.player)
                callback(std::make_shared<engine::GoogleAccount>(
                             engine::GoogleAccount{plugin_.serverAuthCode, plugin_.photoUrl}),
                         "");
            else
                callback(nullptr, "SIGN_IN_FAILED");
        }
        FakeGooglePlayGames& plugin_;
    };

    bool available = true;
    bool canBeMadeAvailable = false;
    // The player who signs in next; none: the sign-in fails.
    std::optional<engine::GooglePlayer> player;
    std::string serverAuthCode = "4/one-time-code";
    std::string photoUrl;
    std::vector<engine::GoogleAchievement> achievements;
    bool loadSucceeds = true;
    bool holdAnswers = false;
    std::deque<std::function<void()>> held;
    int silentSignIns = 0, interactiveSignIns = 0, signOuts = 0, loads = 0;
    std::vector<std::pair<std::string, int>> increments;
    std::vector<std::string> unlocks;
    std::optional<engine::GoogleSignInOptions> options;

    static engine::GooglePlayer Player(const std::string& id, const std::string& name) {
        engine::GooglePlayer p;
        p.playerId = id;
        p.displayName = name;
        return p;
    }

    bool IsGooglePlayServicesAvailable() override { return available; }
    void MakeGooglePlayServicesAvailable(std::function<void(bool)> callback) override {
        // The outcome sticks: later availability checks return what this attempt gave.
        available = canBeMadeAvailable;
        callback(canBeMadeAvailable);
    }
    std::shared_ptr<engine::IGoogleSignInClient> CreateSignInClient(
        const engine::GoogleSignInOptions& signInOptions) override {
        options = signInOptions;
        return std::make_shared<Client>(*this);
    }
    void GetCurrentPlayer(const engine::GoogleAccount&,
                          std::function<void(std::optional<engine::GooglePlayer>)> callback) override {
        callback(player);
    }
    void LoadAchievements(const engine::GoogleAccount&, bool, AchievementsCallback callback) override {
        ++loads;
        // The result is read when the answer runs, not when it was asked for, so a test can change
        // `loadSucceeds` or `achievements` while the load is held. The fake must still exist at
        // that point.
        Later([this, callback] { callback(loadSucceeds, achievements); });
    }
    void IncrementAchievement(const engine::GoogleAccount&, const std::string& id, int steps,
                              std::function<void(bool)> callback) override {
        // Noted before the answer, so a test sees the request even while its answer is held.
        increments.push_back({id, steps});
        Later([callback] { callback(true); });
    }
    void UnlockAchievement(const engine::GoogleAccount&, const std::string& id,
                           std::function<void(bool)> callback) override {
        unlocks.push_back(id);
        Later([callback] { callback(true); });
    }
    void LoadImage(const std::string&,
                   std::function<void(std::shared_ptr<engine::Picture>)> callback) override {
        callback(nullptr);
    }

    // Answers the oldest held request; false when none waits.
    bool ReleaseOne() {
        if (held.empty())
            return false;
        // The answer leaves the deque before it runs, because its callback may make a new request
        // that is itself held at the back.
        auto next = std::move(held.front());
        held.pop_front();
        next();
        return true;
    }

  private:
    void Later(std::function<void()> answer) {
        if (holdAnswers)
            held.push_back(std::move(answer));
        else
            answer();
    }
};

}  // namespace services_testing
