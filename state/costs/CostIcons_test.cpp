// Costs show the icon of what they take: a resource its item's icon, cash the promotional cash
// icon, a scaled cost the icon of its current price.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "state/costs/CashCostDescription.h"
#include "state/costs/testing/CostFixture.h"
#include "state/items/components/ItemDataComponentDescriptions.h"
#include "state/scaledcosts/ScaledCostDescription.h"
#include "state/scaledcosts/ScaledCostItemDescription.h"
#include "state/scaledcosts/testing/ScopedScaledCostClock.h"

namespace {

// An icon component that notes which item's icon was made under which parent.
class RecordingIcon : public IconComponentDescription {
  public:
    RecordingIcon(int itemId, std::vector<std::pair<int, engine::Transform*>>& made)
        : itemId_(itemId), made_(made) {}
    void CreateIcon(engine::Transform& parent) const override { made_.emplace_back(itemId_, &parent); }

  private:
    int itemId_;
    std::vector<std::pair<int, engine::Transform*>>& made_;
};

TEST(CostIconsTest, EachCostShowsTheIconOfWhatItTakes) {
    ScopedScaledCostClock clock(engine::DateTime(2026, 1, 1));
    CostFixture fixture;
    std::vector<std::pair<int, engine::Transform*>> made;
    for (ItemDescription* item : {fixture.coins, fixture.promoCash, fixture.paidCash})
        item->componentDescriptions.push_back(std::make_shared<RecordingIcon>(item->Id(), made));
    auto oil = std::make_shared<ScaledCostItemDescription>();
    oil->id = 10002;
    ScaledCostItemDescription::Entry first;
    first.cost = std::make_shared<ResourceCostDescription>(fixture.coins, 150);
    oil->scale = {first};
    fixture.descriptions.Add(oil);
    TwinModelHarness twin(fixture.descriptions);
    auto parent = engine::GameObject::CreateDetached("CostIcon");
    engine::Transform& transform = *parent->transform();

    ResourceCostDescription(fixture.coins, 5).CreateIcon(twin.live(), transform);
    CashCostDescription(5).CreateIcon(twin.live(), transform);
    ScaledCostDescription(oil.get()).CreateIcon(twin.live(), transform);
    ResourceCostDescription(fixture.stars, 5).CreateIcon(twin.live(), transform);  // stars have no icon here
    const std::vector<std::pair<int, engine::Transform*>> want = {
        {10031, &transform}, {10034, &transform}, {10031, &transform}};
    EXPECT_EQ(made, want);
}

}  // namespace
