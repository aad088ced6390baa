/*
 * Passes the native Game Center answers on to whoever listens to GetAchievementsEvent. The single
 * component is created by instance() and forgotten when destroyed, after which the next call
 * creates another. A non-null map means success, even an empty one, and a null map means failure.
 */
#include "services/achievements/GameCenterAchievementsPlugin.h"

#include <charconv>

#include "engine/scene/GameObject.h"
#include "foundation/json/Json.h"

namespace {

// The value's text as a decimal number; 0 when it is none.
float ParseValue(const Halvorn::MiniJSON::JsonValue& value) {
    if (value.IsInteger())
        return static_cast<float>(value.AsInteger());
    if (value.IsFloat())
        return value.AsFloat();
    if (value.IsDouble())
        return static_cast<float>(value.AsDouble());
    const auto text = value.TryString();
    if (!text || text->empty())
        return 0;
    // The whole text has to be a number: "62.5" gives 62.5, while "62.5%" stops before the end and
    // gives 0, as does a value out of range.
    double parsed = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), parsed);
    return error == std::errc() && end == text->data() + text->size() ? static_cast<float>(parsed) : 0;
}

}  // namespace

GameCenterAchievementsPlugin::~GameCenterAchievementsPlugin() {
    // The check keeps a second component from clearing the pointers of the registered one when it
    // goes.
    if (instance_ == this) {
        instance_ = nullptr;
        pluginSceneObject_ = nullptr;
    }
}

GameCenterAchievementsPlugin& GameCenterAchievementsPlugin::instance() {
    if (!instance_) {
        engine::GameObject* object = engine::GameObject::Create(SCENE_OBJECT_NAME);
        engine::DontDestroyOnLoad(object);
        pluginSceneObject_ = object;
        instance_ = object->AddComponent<GameCenterAchievementsPlugin>();
    }
    return *instance_;
}

void GameCenterAchievementsPlugin::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
        pluginSceneObject_ = nullptr;
    }
}

// No event is raised here, so a listener keeps waiting until one of the answer methods below is
// called.
void GameCenterAchievementsPlugin::LoadAchievements() {
    // The native request exists on an iPhone only; here nothing answers.
}

void GameCenterAchievementsPlugin::OnGetAchievements(const std::string& json) {
    const Halvorn::MiniJSON::JsonValue tree = Halvorn::MiniJSON::Json::Deserialize(json);
    // Text that does not parse to an object is reported like a load error, with a null map.
    if (!tree.IsObject()) {
        GetAchievementsEvent.Invoke(nullptr);
        return;
    }
    auto achievements = std::make_shared<AchievementMap>();
    for (const auto& [id, value] : tree.AsObject()) (*achievements)[id] = ParseValue(value);
    GetAchievementsEvent.Invoke(achievements);
}

void GameCenterAchievementsPlugin::OnGameCenterDisabledError(const std::string&) {
    GetAchievementsEvent.Invoke(nullptr);
}

void GameCenterAchievementsPlugin::OnLoadAchievementsError(const std::string&) {
    GetAchievementsEvent.Invoke(nullptr);
}
