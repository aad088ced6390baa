#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

// The bridge to the native Game Center achievements call: a component on a
// persistent scene object of its own name, made on first use, through which
// the native side answers. The answer is a JSON object of achievement id to
// percentage; a value that is no number reads 0. An error answers no map.
// Outside an iPhone the native request does nothing.
class GameCenterAchievementsPlugin : public engine::Cloneable<GameCenterAchievementsPlugin> {
  public:
    static constexpr const char* SCENE_OBJECT_NAME = "GameCenterAchievementsPlugin";
    using AchievementMap = std::map<std::string, float>;

    GameCenterAchievementsPlugin() { receivesFrameCalls_ = false; }
    ~GameCenterAchievementsPlugin() override;

    engine::Event<std::shared_ptr<AchievementMap>> GetAchievementsEvent;

    // The one bridge, made on first use.
    static GameCenterAchievementsPlugin& instance();
    static engine::GameObject* pluginSceneObject() { return pluginSceneObject_; }

    void LoadAchievements();
    // The native answers.
    void OnGetAchievements(const std::string& json);
    void OnGameCenterDisabledError(const std::string& error);
    void OnLoadAchievementsError(const std::string& error);

    void OnDestroy() override;

  private:
    static inline GameCenterAchievementsPlugin* instance_ = nullptr;
    static inline engine::GameObject* pluginSceneObject_ = nullptr;
};
