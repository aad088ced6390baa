// The game clock label and the user id label.
#include "ui/labels/InformationLabels.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/time/IGameDateTime.h"
#include "state/accounts/AccountManager.h"
#include "state/user/LocalUser.h"

namespace {

// A clock that stands still until the test changes now; the offset and invalidate calls do
// nothing.
class SetClock : public Halvorn::Time::IGameDateTime {
  public:
    // Day and month differ and most fields have one digit, so a swapped order or a lost leading
    // zero would show in the text.
    engine::DateTime now = engine::DateTime(2026, 3, 7, 9, 5, 0, 0, engine::DateTimeKind::Utc);
    engine::DateTime Now() override { return now; }
    engine::DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
};

TEST(GameDateTimeLabel, ChangesWhenTheClockMovedMoreThanASecondEitherWay) {
    auto object = engine::GameObject::CreateDetached<engine::RectTransform>("Clock");
    auto* text = object->AddComponent<engine::Text>();
    auto* label = object->AddComponent<GameDateTimeLabel>();
    label->time = text;
    // gameDateTime is still null, so Update returns before it reaches the text.
    label->Update();
    EXPECT_EQ(text->text(), "") << "without a clock nothing is shown";

    SetClock clock;
    label->gameDateTime = &clock;
    // The steps add up. The first is shown at once because the label starts from the minimum date.
    // The third stands 1.2 s past the shown 09:05:00, and its fraction is cut off to give
    // 09:05:01.
    struct Step {
        double seconds;  // the clock moves by this much before the frame
        const char* shown;
    } steps[] = {
        {0, "07/03/2026 09:05:00"},
        {0.6, "07/03/2026 09:05:00"},    // within a second of the last shown value
        {0.6, "07/03/2026 09:05:01"},    // 1.2 s past it
        {-3600, "07/03/2026 08:05:01"},  // a debug offset back
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        clock.now = clock.now + engine::TimeSpan::FromSeconds(step.seconds);
        label->Update();
        EXPECT_EQ(text->text(), step.shown);
    }
}

TEST(UserIdLabel, ShowsTheLivePlayersId) {
    auto object = engine::GameObject::CreateDetached<engine::RectTransform>("UserId");
    auto* text = object->AddComponent<engine::Text>();
    auto* label = object->AddComponent<UserIdLabel>();
    label->userIdText = text;
    AccountManager accounts;
    // Set by hand instead of through AssignServices, which would have called Show itself.
    label->accountManager = &accounts;
    label->Show();
    EXPECT_EQ(text->text(), "User ID: ");
    accounts.localUser = std::make_shared<LocalUser>(nullptr, nullptr, nullptr);
    accounts.localUser->userId = "OfflineUserId";
    // Setting the user does not change the text by itself; Show has to read it again.
    label->Show();
    EXPECT_EQ(text->text(), "User ID: OfflineUserId");
}

}  // namespace
