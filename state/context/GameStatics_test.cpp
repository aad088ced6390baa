// The game's static holders are set by the composition for one start and cleared at its end; an
// unset scaled-cost clock is an error rather than the system's time.
#include "state/context/GameStatics.h"

#include <gtest/gtest.h>

#include "foundation/time/IGameDateTime.h"
#include "foundation/util/Exceptions.h"
#include "state/costs/BalanceData.h"
#include "state/scaledcosts/ScaledCostClock.h"
#include "state/testing/TestItemDescriptions.h"

namespace {

// A game clock an hour ahead of a fixed instant, as a player's time offset would make it.
class FixedGameDateTime : public Halvorn::Time::IGameDateTime {
  public:
    engine::DateTime Now() override { return NowUtc(); }
    engine::DateTime NowUtc() override { return engine::DateTime(2026, 1, 1, 13, 0, 0); }
    void timeOffset(float) override {}
    void Invalidate() override {}
};

TEST(GameStaticsTest, AStartSetsTheDatabaseAndTheGameClockUntilItEnds) {
    EXPECT_FALSE(ScaledCostClock::IsSet());
    EXPECT_THROW(ScaledCostClock::NowUtc(), Halvorn::InvalidOperationException);
    auto descriptions = std::make_shared<TestItemDescriptions>();
    descriptions->AddStackable(10031, "Coins", 0, true);
    FixedGameDateTime clock;
    {
        GameStatics statics(descriptions, &clock);
        EXPECT_EQ(HeldDescriptionDatabase(), descriptions.get());
        EXPECT_NE(FindBalanceData<ItemDescription>(10031), nullptr);
        EXPECT_EQ(ScaledCostClock::NowUtc(), engine::DateTime(2026, 1, 1, 13, 0, 0));
    }
    EXPECT_EQ(HeldDescriptionDatabase(), nullptr) << "a restart cannot read the last start's data";
    EXPECT_FALSE(ScaledCostClock::IsSet());
}

TEST(GameStaticsTest, BothAreRequired) {
    FixedGameDateTime clock;
    const struct {
        const char* name;
        std::shared_ptr<Halvorn::Descriptions::IDescriptionDatabase> database;
        Halvorn::Time::IGameDateTime* gameDateTime;
    } cases[] = {
        {"descriptionDatabase", nullptr, &clock},
        {"gameDateTime", std::make_shared<TestItemDescriptions>(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            GameStatics statics(c.database, c.gameDateTime);
            ADD_FAILURE() << "no exception";
        } catch (const Halvorn::ArgumentNullException& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
        EXPECT_FALSE(ScaledCostClock::IsSet());
    }
}

}  // namespace
