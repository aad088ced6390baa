/*
 * Reads Game Center progress through the shared bridge and sends reports through the active social
 * platform. A load clears readiness, subscribes to the bridge and asks it; the answer ends the
 * subscription, replaces the map and tells the listeners.
 */
#include "services/achievements/GameCenterRemoteAchievements.h"

#include "engine/social/Social.h"
#include "meta/achievements/Achievement.h"

GameCenterRemoteAchievements::GameCenterRemoteAchievements(GameCenterAchievementsPlugin* plugin)
    : plugin_(plugin) {}

GameCenterRemoteAchievements::~GameCenterRemoteAchievements() {
    if (GameCenterAchievementsPlugin* live = plugin_.Get())
        live->GetAchievementsEvent.RemoveOwner(this);
}

GameCenterAchievementsPlugin* GameCenterRemoteAchievements::bridge() {
    // Looked up on first need, and again if the bridge held here has been destroyed since.
    if (!plugin_)
        plugin_ = &GameCenterAchievementsPlugin::instance();
    return plugin_.Get();
}

void GameCenterRemoteAchievements::LoadAchievements(const std::string& id) {
    RemoteAchievements::LoadAchievements(id);
    GameCenterAchievementsPlugin* plugin = bridge();
    // Drops the subscription of a load still waiting, so that a repeated load is answered once.
    // The new one is added before the request, in case the answer comes within that call.
    plugin->GetAchievementsEvent.RemoveOwner(this);
    plugin->GetAchievementsEvent.Add(
        [this](std::shared_ptr<GameCenterAchievementsPlugin::AchievementMap> loaded) {
            LoadAchievementsCallback(std::move(loaded));
        },
        this);
    plugin->LoadAchievements();
}

void GameCenterRemoteAchievements::LoadAchievementsCallback(
    std::shared_ptr<GameCenterAchievementsPlugin::AchievementMap> loaded) {
    // One answer per load: the bridge is shared, and answers to later loads of other objects must
    // not reach this one.
    if (GameCenterAchievementsPlugin* live = plugin_.Get())
        live->GetAchievementsEvent.RemoveOwner(this);
    achievements = std::move(loaded);
    // A load error or a disabled Game Center answers no map: not ready.
    OnAchievementsLoaded(achievements != nullptr);
}

float GameCenterRemoteAchievements::GetProgress(const Achievement& achievement) const {
    if (!ready_ || !achievements)
        return 0;
    const auto at = achievements->find(achievement.description().gameCenterId);
    return at == achievements->end() ? 0 : at->second;
}

void GameCenterRemoteAchievements::ReportProgressImpl(const Achievement& achievement) {
    if (!ready_)
        return;
    engine::Social::Active().ReportProgress(achievement.description().gameCenterId,
                                            achievement.percentCompleted(), nullptr);
}
