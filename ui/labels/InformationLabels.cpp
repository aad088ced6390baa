/*
 * Fills two text labels from services: the game time, polled with each update, and the user id,
 * written when services arrive, on enabling or through Show.
 */
#include "ui/labels/InformationLabels.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Text.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "state/accounts/IAccountManager.h"
#include "state/user/LocalUser.h"

std::string GameDateTimeLabel::Format(const engine::DateTime& value) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", value.Day(), value.Month(),
                  value.Year(), value.Hour(), value.Minute(), value.Second());
    return text;
}

void GameDateTimeLabel::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    gameDateTime = serviceLocator.GetService<Halvorn::Time::IGameDateTime>();
}

void GameDateTimeLabel::Update() {
    if (!gameDateTime)
        return;
    const engine::DateTime now = gameDateTime->NowUtc();
    // Measured from the time last shown and not from the last frame, so short frames add up: two
    // of 0.6 s make 1.2 s and pass the limit.
    if (std::abs((now - previousDateTime_).TotalSeconds()) <= 1.0)
        return;
    previousDateTime_ = now;
    if (time)
        time->SetText(Format(now));
}

void UserIdLabel::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    accountManager = serviceLocator.GetService<IAccountManager>();
    Show();
}

void UserIdLabel::Show() {
    if (!userIdText)
        return;
    // Without a manager or a user the label still gets its prefix, followed by an empty id.
    const auto& user = accountManager ? accountManager->localUserShared() : nullptr;
    userIdText->SetText(std::string("User ID: ") + (user ? user->userId : std::string()));
}
