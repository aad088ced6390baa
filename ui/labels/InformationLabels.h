#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/time/DateTime.h"
#include "foundation/locator/IServiceConsumer.h"

#include "engine/ui/Text.h"
namespace Halvorn::Time {
class IGameDateTime;
}
class IAccountManager;

// Shows the game clock as "dd/MM/yyyy HH:mm:ss", changed only when the clock
// has moved more than a second either way (also backwards, after a debug offset).
class GameDateTimeLabel : public engine::Cloneable<GameDateTimeLabel>, public Halvorn::IServiceConsumer {
  public:
    // Set in the object template.
    engine::TextGraphic* time = nullptr;
    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;

    static std::string Format(const engine::DateTime& value);

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { time = map.Map(time); }

  private:
    engine::DateTime previousDateTime_ = engine::DateTime::MinValue();
};

// Shows "User ID: " and the live player's id.
class UserIdLabel : public engine::Cloneable<UserIdLabel>, public Halvorn::IServiceConsumer {
  public:
    static constexpr const char* kFormat = "User ID: {0}";

    // Set in the object template.
    engine::TextGraphic* userIdText = nullptr;
    IAccountManager* accountManager = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override { Show(); }
    void Show();
    void RemapReferences(const engine::CloneMap& map) override { userIdText = map.Map(userIdText); }
};
