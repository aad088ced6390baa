/*
 * Checks the achievement model, groups, save records and listing order with a small achievement
 * that counts merges. Describe and Make build the fixtures: the first returns a description, the
 * second a live achievement of it with a given progress and collected flag. The achievement only
 * points to its description, so each test holds the description for as long as it uses the
 * achievement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/util/Exceptions.h"
#include "meta/achievements/Achievement.h"
#include "meta/achievements/AchievementCompareUtils.h"
#include "meta/achievements/AchievementGroup.h"
#include "meta/achievements/AchievementItem.h"
#include "meta/achievements/AchievementSnapshot.h"
#include "meta/achievements/TypedAchievementDescription.h"

namespace {

struct MergeMessage : IGameEventMessage {
    int merges = 1;
};
// A message no achievement here counts; the dynamic_cast in TypedAchievement::Supports turns it
// away.
struct OtherMessage : IGameEventMessage {};

// Declared ahead because the two classes name each other: the description takes the achievement
// class as its template argument, and the achievement takes the description class.
class MergeAchievement;
class MergeAchievementDescription : public TypedAchievementDescription<MergeAchievement> {};

class MergeAchievement : public TypedAchievement<MergeMessage, MergeAchievementDescription> {
  public:
    using TypedAchievement::TypedAchievement;
    // Replaces the default of 1 per message, so one message can advance the progress by several
    // steps.
    int CalculateProgressionImpl(const MergeMessage& message) const override { return message.merges; }
};

// A description whose achievement class is not an achievement creates none.
class NotAnAchievementDescription : public TypedAchievementDescription<int> {};

std::shared_ptr<MergeAchievementDescription> Describe(int id, int completeValue,
                                                      const std::string& name = "") {
    auto description = std::make_shared<MergeAchievementDescription>();
    description->id = id;
    description->completeValue = completeValue;
    description->name = name;
    return description;
}

std::shared_ptr<Achievement> Make(const MergeAchievementDescription& description, int progress,
                                  bool collected = false) {
    auto achievement = description.CreateAchievement();
    // Goes through the clamp, so a progress above completeValue gives a completed achievement, not
    // an overfull one.
    achievement->progressValue(progress);
    achievement->rewardCollected = collected;
    return achievement;
}

TEST(AchievementModel, TheDescriptionCreatesItsOwnAchievementClass) {
    const auto description = Describe(1, 5, "MergeMaster");
    const auto achievement = description->CreateAchievement();
    ASSERT_NE(dynamic_cast<MergeAchievement*>(achievement.get()), nullptr);
    EXPECT_EQ(&achievement->description(), description.get());
    EXPECT_EQ(description->detailText(), "MergeMaster_description");
    // int does not derive from Achievement, so the creating branch is dropped at compile time and
    // only the null return remains.
    EXPECT_EQ(NotAnAchievementDescription().CreateAchievement(), nullptr);
}

TEST(AchievementModel, EveryProgressWriteIsClamped) {
    const auto description = Describe(1, 5);
    const auto achievement = description->CreateAchievement();
    struct {
        int write;
        // Each write replaces the value instead of adding to it, so the cases can share one
        // achievement: 9 is cut to 5 whatever stood there before, and -2 is raised to 0.
        int want;
    } cases[] = {{3, 3}, {9, 5}, {-2, 0}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        achievement->progressValue(c.write);
        EXPECT_EQ(achievement->progressValue(), c.want);
    }
    achievement->progressValue(2);
    EXPECT_EQ(achievement->progress(), "2/5");
    EXPECT_FLOAT_EQ(achievement->percentCompleted(), 40.0f);
}

TEST(AchievementModel, WritingAPercentageRoundsHalvesToEvenThenClamps) {
    struct {
        int completeValue;
        float percent;
        int want;
    } cases[] = {{5, 50, 2}, {3, 50, 2}, {10, 25, 2}, {10, 35, 4}, {4, 250, 4}, {4, -10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.completeValue) + " at " + std::to_string(c.percent));
        const auto description = Describe(1, c.completeValue);
        const auto achievement = description->CreateAchievement();
        achievement->percentCompleted(c.percent);
        EXPECT_EQ(achievement->progressValue(), c.want);
    }
}

// With a target of 0 the plain division would be 0/0, so percentCompleted has to answer before
// dividing.
TEST(AchievementModel, AnAchievementThatNeedsNothingIsDoneNotNaN) {
    const auto description = Describe(1, 0);
    const auto achievement = description->CreateAchievement();
    EXPECT_TRUE(achievement->isCompleted());
    EXPECT_FLOAT_EQ(achievement->percentCompleted(), 100.0f);
}

// Being collectable depends on both the progress and the flag: at 2/2 setting the flag alone ends
// it, and Reset clears the two together.
TEST(AchievementModel, CollectingAndResetting) {
    const auto description = Describe(1, 2);
    const auto achievement = Make(*description, 2);
    EXPECT_TRUE(achievement->canBeCollected());
    achievement->rewardCollected = true;
    EXPECT_FALSE(achievement->canBeCollected());
    achievement->Reset();
    EXPECT_EQ(achievement->progressValue(), 0);
    EXPECT_FALSE(achievement->rewardCollected);
}

TEST(AchievementGroups, ProgressAnswersThePreviousValuesOfTheMembersThatGrew) {
    const auto small = Describe(1, 3);
    const auto large = Describe(2, 10);
    AchievementGroup group;
    // The first member is complete at 3/3 and the second stands at 4/10, so the group supports the
    // message through the second only.
    group.achievements = {Make(*small, 3), Make(*large, 4)};
    MergeMessage message;
    message.merges = 2;

    const auto grown = group.TryProgress(message);
    // Both members are offered 2 more. The first would reach 5 and is clamped back to 3, so it is
    // left out; the second goes from 4 to 6 and is listed with 4.
    ASSERT_EQ(grown.size(), 1u) << "the completed member does not support the message";
    EXPECT_EQ(grown.at(group.achievements[1].get()), 4);
    EXPECT_EQ(group.achievements[1]->progressValue(), 6);
    // The group returns before CalculateProgression, whose reference cast would throw
    // std::bad_cast on a message of another class.
    EXPECT_TRUE(group.TryProgress(OtherMessage()).empty());
    EXPECT_FALSE(group.Supports(OtherMessage()));

    group.Reset();
    EXPECT_EQ(group.achievements[0]->progressValue(), 0);
    EXPECT_THROW(AchievementGroup().availableAchievement(), Halvorn::ArgumentOutOfRangeException);
}

TEST(AchievementSaveRecords, FindOrCreateAppendsTheAchievementsStateWhenItsIdIsMissing) {
    const auto description = Describe(7, 5);
    const auto achievement = Make(*description, 3, true);
    AchievementItemNode itemNode;
    auto other = std::make_shared<AchievementNode>();
    other->id = 1;
    // A node with another id makes the search pass over a non-matching entry before it appends.
    itemNode.achievements.push_back(other);

    const auto created = AchievementItemNodeExtensions::FindOrCreateAchievementNode(itemNode, *achievement);
    ASSERT_EQ(itemNode.achievements.size(), 2u);
    EXPECT_EQ(itemNode.achievements.back(), created);
    EXPECT_EQ(created->id, 7);
    EXPECT_EQ(created->progress, 3);
    EXPECT_TRUE(created->collected);
    // The second call finds the node appended by the first and returns the same object, so the
    // list does not grow.
    EXPECT_EQ(AchievementItemNodeExtensions::FindOrCreateAchievementNode(itemNode, *achievement), created);
    EXPECT_EQ(itemNode.achievements.size(), 2u);
}

TEST(AchievementSaveRecords, TheItemReadsItsNodesByIdAndRefusesARepeatedId) {
    AchievementItemDescription itemDescription;
    itemDescription.id = 10040;
    const auto item = std::dynamic_pointer_cast<AchievementItem>(itemDescription.CreateItem());
    ASSERT_NE(item, nullptr);
    AchievementItemNode node;
    node.id = 10040;
    const auto description = Describe(3, 5);
    // The achievement made here is a temporary; its save node is a separate object and outlives
    // it.
    node.achievements.push_back(Make(*description, 4)->WriteSaveData());
    item->ReadItemNode(node);
    ASSERT_NE(item->GetProgress(*description), nullptr);
    EXPECT_EQ(item->GetProgress(*description)->progress, 4);
    const auto written = item->WriteItemNode();
    EXPECT_EQ(dynamic_cast<AchievementItemNode&>(*written).achievements.size(), 1u);

    // A new item is needed because the first one already holds id 3 and would refuse even a single
    // node. Here the first node is accepted and its repeat causes the exception.
    const auto fresh = std::dynamic_pointer_cast<AchievementItem>(itemDescription.CreateItem());
    node.achievements.push_back(node.achievements.front());
    EXPECT_THROW(fresh->ReadItemNode(node), Halvorn::ArgumentException);

    const auto achievement = description->CreateAchievement();
    // A null node stands for an achievement with nothing saved and leaves the progress at 0.
    achievement->ReadSaveData(nullptr);
    EXPECT_EQ(achievement->progressValue(), 0);
    achievement->ReadSaveData(node.achievements.front().get());
    EXPECT_EQ(achievement->progressValue(), 4);
    EXPECT_EQ(AchievementSnapshot(*achievement).progress, "4/5");
}

TEST(AchievementOrder, TheComparatorsFourRules) {
    const auto a1 = Describe(1, 10);
    const auto a2 = Describe(2, 10);
    struct {
        const char* rule;
        std::shared_ptr<Achievement> first, second;
        // The sign is seen from the first achievement: -1 puts it ahead, 1 puts the second ahead.
        int want;
    } cases[] = {
        {"collectable first", Make(*a1, 10), Make(*a2, 9), -1},
        {"collectable first, reversed", Make(*a1, 9), Make(*a2, 10), 1},
        {"not collected before collected", Make(*a1, 3), Make(*a2, 10, true), -1},
        {"higher percentage first while not completed", Make(*a1, 3), Make(*a2, 7), 1},
        {"lower percentage first once completed", Make(*a1, 10, true), Make(*a2, 4, true), 1},
        {"equal percentage: id ascending", Make(*a1, 5), Make(*a2, 5), -1},
        {"equal percentage, collected: id descending", Make(*a1, 10, true), Make(*a2, 10, true), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(AchievementCompareUtils::CompareAchievements(*c.first, *c.second), c.want);
    }
}

TEST(AchievementOrder, SortingUsesTheComparatorWithoutNeedingAStrictOrdering) {
    std::vector<std::shared_ptr<MergeAchievementDescription>> descriptions;
    for (int id = 1; id <= 5; ++id) descriptions.push_back(Describe(id, 10));
    // Ids 1 to 5 in order: collected at 100 percent, open at 20, collectable, collected at 70,
    // open at 70.
    std::vector<std::shared_ptr<Achievement>> list = {
        Make(*descriptions[0], 10, true), Make(*descriptions[1], 2), Make(*descriptions[2], 10),
        Make(*descriptions[3], 7, true), Make(*descriptions[4], 7)};
    // Id 2 moves ahead of 1, then 3 to the front; 4 stays last, and 5 passes 4, 1 and 2 but stops
    // behind 3, giving 3, 5, 2, 1, 4.
    AchievementCompareUtils::SortAchievements(list);
    std::vector<int> ids;
    for (const auto& achievement : list) ids.push_back(achievement->id());
    // The collectable one, then the uncollected by percentage; the two collected ones each come
    // before the other by the rules, so only their place at the end is sure.
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 3), (std::vector<int>{3, 5, 2}));
    EXPECT_TRUE(list[3]->rewardCollected && list[4]->rewardCollected);
}

}  // namespace
