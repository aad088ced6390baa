// The lamp-oil refill price and the skip price of the built-in bundle, found through a description
// database over the bundle's linker and held the way the game holds it, paid on both models.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "foundation/assets/FoundationDataAssets.h"
#include "foundation/assets/content/DataAssetReader.h"
#include "foundation/descriptions/AssetDescriptionLinker.h"
#include "foundation/descriptions/DescriptionDatabase.h"
#include "foundation/descriptions/game/DescriptionDatabase.h"
#include "state/appointments/Appointment.h"
#include "state/appointments/AppointmentCostDescription.h"
#include "state/context/RulesDataAssets.h"
#include "state/costs/CashCostDescription.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemIdConstants.h"
#include "state/scaledcosts/ScaledCostItemDescription.h"
#include "state/testing/TwinModelHarness.h"

namespace {

using namespace Halvorn;
using AssetManagement::AssetType;
using AssetManagement::Content::DataAssetReader;

// Returns the whole file as text; `path` is relative to the bundle and has no extension. A file
// that cannot be opened gives an empty string and no error here, so the failure first shows in
// what the reader makes of it.
std::string BundleText(const std::string& path) {
    std::ifstream file(std::string(OSTREL_SOURCE_DIR) + "/content/bundle/" + path + ".json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Reads descriptions straight from the bundle's files.
class BundleFileLoader : public Descriptions::IDescriptionLoader {
  public:
    // Gives null when the read yields no asset or one of another class. The returned pointer is
    // valid as long as this loader lives, since the loader owns the asset. There is no lookup by
    // path, so loading the same path twice makes two objects.
    const Descriptions::Description* LoadDescriptionAsset(const std::string& path) override {
        auto result = DataAssetReader::Read(BundleText(path), DataAssetReader::AssetNameOf(path),
                                            AssetType::Of<Descriptions::Description>());
        auto* description = dynamic_cast<Descriptions::Description*>(result.asset.get());
        if (!description)
            return nullptr;
        // Moves the owning pointer, not the asset, so `description` still points to it, even when
        // the vector later grows.
        loaded_.push_back(std::move(result.asset));
        return description;
    }

  private:
    std::vector<std::unique_ptr<AssetManagement::DataAsset>> loaded_;
};

class BuiltInRefillPriceTest : public ::testing::Test {
  protected:
    // The order matters: the asset classes are registered before the linker is read, and the
    // database is built on that linker.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);  // components of later subsystems are left out, with an error
        AssetManagement::RegisterFoundationDataAssets();
        RegisterItemDataAssets();
        RegisterRulesDataAssets();
        auto read = DataAssetReader::Read(BundleText("BalanceData/DescriptionLinker"), "DescriptionLinker",
                                          AssetType::Of<Descriptions::AssetDescriptionLinker>());
        ASSERT_TRUE(read.asset) << read.error;
        // Ownership passes from the reader's result to a shared pointer of the concrete class,
        // which the database takes.
        std::shared_ptr<Descriptions::AssetDescriptionLinker> linker(
            dynamic_cast<Descriptions::AssetDescriptionLinker*>(read.asset.release()));
        database =
            std::make_shared<Descriptions::DescriptionDatabase>(linker, std::make_shared<BundleFileLoader>());
        ::DescriptionDatabase held(database);
    }
    // Constructs the global holder again with null, so that this test's database is not held on
    // into the next test.
    void TearDown() override {
        ::DescriptionDatabase released(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }

    // Dereferences without a check, so the id has to belong to an ItemDescription in the bundle.
    const ItemDescription& Item(int id) { return *database->FindDescription<ItemDescription>(id); }

    std::shared_ptr<Descriptions::DescriptionDatabase> database;
};

TEST_F(BuiltInRefillPriceTest, TheDailyRefillsClimbFromCoinsToCash) {
    const auto* oil =
        database->FindDescription<ScaledCostItemDescription>(ItemIdConstants::ENERGY_SCALED_COSTS_ID);
    ASSERT_NE(oil, nullptr);
    TwinModelHarness twin(*database);
    const ItemDescription& coins = Item(ItemIdConstants::COIN_CURRENCY_ID);
    const ItemDescription& pearls = Item(ItemIdConstants::PROMO_CASH_CURRENCY_ID);
    const ItemDescription& bought = Item(ItemIdConstants::PAID_CASH_CURRENCY_ID);
    // The balances are set to run out along the way: 200 coins less 150 leave 50, and the 15
    // pearls and 50 bought cash together cover 10 + 20 + 35 = 65 exactly.
    twin.Apply(TwinOps::AddByDescription(coins, 200, true));
    twin.Apply(TwinOps::AddByDescription(pearls, 15, true));
    twin.Apply(TwinOps::AddByDescription(bought, 50, true));

    const engine::DateTime morning(2026, 2, 2, 7, 0, 0, 0, engine::DateTimeKind::Utc);
    struct Step {
        // Counted from the first refill and not from the previous step, so 86400 is one full day
        // after `morning`.
        double at;  // seconds after the first refill
        bool paid;
        int coins, pearls, bought;
    } steps[] = {
        {0, true, 50, 15, 50},     // 150 coins
        {60, true, 50, 5, 50},     // 10 cash, promotional first
        {120, true, 50, 0, 35},    // 20 cash: the last 5 pearls, then 15 bought
        {180, true, 50, 0, 0},     // 35 cash, all of it bought
        {86400, false, 50, 0, 0},  // a day later the price is 150 coins again, and 50 are too few
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at);
        const engine::DateTime now = morning.AddSeconds(step.at);
        bool paid = false;
        ResourceCostList taken;
        // The live user pays first and leaves the outcome in `paid`; the save node repeats the
        // payment only if it went through, and then has to succeed as well. The second function
        // reads what the first wrote, so they must run in this order.
        twin.Apply({"refill", [&](LocalUser& user) { paid = oil->TryDeduct(user, now, taken); },
                    [&](LocalUserNode& node, IdPoolInt32& pool) {
                        if (paid) {
                            EXPECT_TRUE(oil->TryDeduct(node, now, pool));
                        }
                    }});
        EXPECT_EQ(paid, step.paid);
        EXPECT_EQ(twin.live().GetItemCount(coins), step.coins);
        EXPECT_EQ(twin.live().GetItemCount(pearls), step.pearls);
        EXPECT_EQ(twin.live().GetItemCount(bought), step.bought);
        // An empty text means that both models agree, which has to hold after the refused payment
        // too.
        EXPECT_EQ(twin.Differences(), "");
    }
}

TEST_F(BuiltInRefillPriceTest, TheBuiltInSkipPriceIsTheDefault) {
    const engine::DateTime now(2026, 2, 2, 7, 0, 0, 0, engine::DateTimeKind::Utc);
    Appointment recharge;
    // Runs for 7200 seconds from `now`; asking 1800 seconds later leaves 5400.
    recharge.Start(now, 7200, 0);
    auto cost = std::dynamic_pointer_cast<CashCostDescription>(recharge.GetSkipCost(now.AddSeconds(1800)));
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->count, 30);  // 1.5 hours left at 20 per hour
}

}  // namespace
