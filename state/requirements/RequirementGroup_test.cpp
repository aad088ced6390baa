/*
 * Checks how a requirement group combines its members, how many of them it asks, and how it
 * searches for a member of a given class. The members are stubs with a fixed answer and a call
 * counter, so a test sees where evaluation stopped as well as what it returned. The stubs ignore
 * the context; a fake one is passed because the interface takes one.
 */
#include "state/requirements/RequirementGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/requirements/testing/FakeRequirementContext.h"

namespace {

// Answers a fixed value and counts how often it was asked.
class CountingRequirement : public Requirement {
  public:
    explicit CountingRequirement(bool answer) : answer_(answer) {}
    bool IsSatisfied(IRequirementContext&) const override {
        ++calls;
        return answer_;
    }
    // Mutable because IsSatisfied is const and still has to count.
    mutable int calls = 0;

  private:
    bool answer_;
};

struct GroupCase {
    std::string name;
    RequirementGroupType type;
    // One member is built for each answer, in this order. `wantCalls` is indexed by member, so it
    // needs the same length.
    std::vector<bool> answers;
    bool want;
    std::vector<int> wantCalls;  // how often each member was asked
};

TEST(RequirementGroupTest, CombinesMembersAndStopsAtTheDecidingOne) {
    const auto orType = RequirementGroupType::Or;
    const auto andType = RequirementGroupType::And;
    // A 0 in the last column marks a member behind the deciding one: And over true, false, true is
    // settled by the second, giving calls 1, 1, 0. The values 7 and -1 lie outside the
    // enumeration, which its fixed int type allows.
    const GroupCase cases[] = {
        {"empty And", andType, {}, true, {}},
        {"empty Or", orType, {}, true, {}},
        {"And all true", andType, {true, true, true}, true, {1, 1, 1}},
        {"And stops at first false", andType, {true, false, true}, false, {1, 1, 0}},
        {"And false first", andType, {false, true}, false, {1, 0}},
        {"Or stops at first true", orType, {false, true, false}, true, {1, 1, 0}},
        {"Or true first", orType, {true, false}, true, {1, 0}},
        {"Or all false", orType, {false, false}, false, {1, 1}},
        {"unknown type acts as And",
         static_cast<RequirementGroupType>(7),
         {true, false, true},
         false,
         {1, 1, 0}},
        {"unknown type, empty", static_cast<RequirementGroupType>(-1), {}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RequirementGroup group;
        group.type = c.type;
        // Kept a second time under their own class, because the group's list holds them as
        // Requirement, which has no `calls`.
        std::vector<std::shared_ptr<CountingRequirement>> members;
        for (bool answer : c.answers) {
            members.push_back(std::make_shared<CountingRequirement>(answer));
            group._requirements.push_back(members.back());
        }
        FakeRequirementContext context;
        EXPECT_EQ(group.IsSatisfied(context), c.want);
        for (std::size_t i = 0; i < members.size(); ++i) {
            EXPECT_EQ(members[i]->calls, c.wantCalls[i]) << "member " << i;
        }
    }
}

TEST(RequirementGroupTest, NestedGroupsAreMembersLikeAnyOther) {
    auto inner = std::make_shared<RequirementGroup>();
    inner->type = RequirementGroupType::Or;
    inner->_requirements = {std::make_shared<CountingRequirement>(false),
                            std::make_shared<CountingRequirement>(true)};
    RequirementGroup outer;
    // The outer type stays at its default And, so the inner group must hold too; its Or passes
    // over false and finds true.
    outer._requirements = {std::make_shared<CountingRequirement>(true), inner};
    FakeRequirementContext context;
    EXPECT_TRUE(outer.IsSatisfied(context));
    outer._requirements.push_back(std::make_shared<RequirementGroup>());  // empty And holds
    EXPECT_TRUE(outer.IsSatisfied(context));
}

TEST(RequirementGroupTest, AMissingMemberIsNotSatisfied) {
    // Damaged balance data may leave a hole in the list: it never holds.
    RequirementGroup group;
    group._requirements = {nullptr};
    FakeRequirementContext context;
    EXPECT_FALSE(group.IsSatisfied(context));
    // Or skips the hole and finds nothing else that holds. The list has one entry, so the rule for
    // empty groups does not apply.
    group.type = RequirementGroupType::Or;
    EXPECT_FALSE(group.IsSatisfied(context));
}

class OtherRequirement : public CountingRequirement {
  public:
    OtherRequirement() : CountingRequirement(true) {}
};

TEST(RequirementGroupTest, FindRequirementSearchesMembersBeforeNestedGroups) {
    auto nestedOther = std::make_shared<OtherRequirement>();
    auto inner = std::make_shared<RequirementGroup>();
    inner->_requirements = {nestedOther};
    RequirementGroup group;
    group._requirements = {inner, std::make_shared<CountingRequirement>(true)};
    EXPECT_EQ(group.FindRequirement<OtherRequirement>(), nestedOther.get());

    auto direct = std::make_shared<OtherRequirement>();
    // Placed last, behind the nested group, and still found first, because direct members are all
    // looked at before a group is entered.
    group._requirements.push_back(direct);
    EXPECT_EQ(group.FindRequirement<OtherRequirement>(), direct.get());
    EXPECT_EQ(RequirementGroup().FindRequirement<OtherRequirement>(), nullptr);
}

}  // namespace
