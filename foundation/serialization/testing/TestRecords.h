/*
 * Defines a small family of save records, registers them for reflection, builds filled instances
 * and compares two of them by value. RegisterTestRecords has to run before a record is copied or
 * serialized, since both find classes through the registry. MakeSampleUser is the base of the
 * builders: MakeLargeUser replaces its items, and MakeUserForLevel picks a size for MakeLargeUser.
 * SameUser and its helpers follow owned pointers, so separately built trees can be equal.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflection/Reflect.h"
#include "engine/time/DateTime.h"
#include "foundation/serialization/INode.h"

// Small record classes for the serializer and store tests (header-only, so
// the benchmarks can use them too): a root with every
// field kind the save file uses, and an item list that mixes subclasses.
namespace SerializationTesting {

enum class TestRewardType { None = 0, Coins = 1, Gems = 2 };

class TestItemNode : public Halvorn::Serialization::INode {
  public:
    std::int32_t uid = 7;  // an initialiser that reading from text must not apply
    std::int32_t descriptionId = 0;
};

// Adds fields to its base, so a list of TestItemNode pointers shows whether the subclass and its
// own fields survive.
class TestBoardItemNode : public TestItemNode {
  public:
    std::int32_t slot = 0;
    std::optional<std::string> label;
};

// Never created from text: a tag naming it reads as no record.
class TestAbstractNode : public Halvorn::Serialization::INode {
  public:
    virtual void Nothing() = 0;
};

class TestSettingsNode : public Halvorn::Serialization::INode {
  public:
    bool music = false;
    float volume = 0;
};

// A chain of records, as deep as a test wants.
class TestChainNode : public Halvorn::Serialization::INode {
  public:
    // Each node owns the next, so destroying the first one destroys the whole chain, one nested
    // destructor call per link.
    std::unique_ptr<TestChainNode> next;
};

// Reflected, but not a save record.
class TestNotANode : public engine::Object {
  public:
    std::int32_t x = 0;
};

// A new field needs a line in RegisterTestRecords, or reflection will not see it, and one in
// SameUser, or a difference in it goes unnoticed.
class TestUserNode : public Halvorn::Serialization::INode {
  public:
    std::optional<std::string> userId;
    std::optional<std::string> displayName;
    std::string friendCode;
    std::int32_t level = 0;
    std::uint32_t stars = 0;
    std::int64_t createdAt = 0;
    float timeOffset = 0;
    double ratio = 0;
    bool tutorialDone = false;
    TestRewardType rewardType = TestRewardType::None;
    engine::DateTime updateTime;
    std::optional<std::int32_t> lastBoard;
    std::vector<std::int32_t> unlockedAreas;
    std::vector<std::int32_t> emptyList;
    std::vector<std::unique_ptr<TestItemNode>> items;
    std::map<std::int32_t, std::int32_t> ingredientsAdded;
    std::unique_ptr<TestSettingsNode> settings;
    // The builders here leave this null, so a held record that is absent is covered next to one
    // that is present.
    std::unique_ptr<TestSettingsNode> noSettings;
};

using Halvorn::Serialization::INode;

// May be called from every test's SetUp, because the static initialiser runs its body once. INode
// is registered first, and each base comes before the classes derived from it.
inline void RegisterTestRecords() {
    Halvorn::Serialization::RegisterNodeTypes();
    static const bool registered = [] {
        engine::ReflectEnum<TestRewardType>("TestRewardType")
            .Value("None", TestRewardType::None)
            .Value("Coins", TestRewardType::Coins)
            .Value("Gems", TestRewardType::Gems);
        engine::Reflect<TestItemNode>("TestItemNode, GameLogic")
            .Base<INode>()
            .Field("uid", &TestItemNode::uid)
            .Field("descriptionId", &TestItemNode::descriptionId);
        engine::Reflect<TestBoardItemNode>("TestBoardItemNode, GameLogic")
            .Base<TestItemNode>()
            .Field("slot", &TestBoardItemNode::slot)
            .Field("label", &TestBoardItemNode::label);
        engine::Reflect<TestAbstractNode>("TestAbstractNode, GameLogic").Base<INode>();
        engine::Reflect<TestSettingsNode>("TestSettingsNode, GameLogic")
            .Base<INode>()
            .Field("music", &TestSettingsNode::music)
            .Field("volume", &TestSettingsNode::volume);
        engine::Reflect<TestChainNode>("TestChainNode, GameLogic")
            .Base<INode>()
            .Field("next", &TestChainNode::next);
        // Has no Base<INode>, so the registry knows the class but not as a save record.
        engine::Reflect<TestNotANode>("TestNotANode, GameLogic").Field("x", &TestNotANode::x);
        engine::Reflect<TestUserNode>("TestUserNode, GameLogic")
            .Base<INode>()
            .Field("userId", &TestUserNode::userId)
            .Field("displayName", &TestUserNode::displayName)
            .Field("friendCode", &TestUserNode::friendCode)
            .Field("level", &TestUserNode::level)
            .Field("stars", &TestUserNode::stars)
            .Field("createdAt", &TestUserNode::createdAt)
            .Field("timeOffset", &TestUserNode::timeOffset)
            .Field("ratio", &TestUserNode::ratio)
            .Field("tutorialDone", &TestUserNode::tutorialDone)
            .Field("rewardType", &TestUserNode::rewardType)
            .Field("updateTime", &TestUserNode::updateTime)
            .Field("lastBoard", &TestUserNode::lastBoard)
            .Field("unlockedAreas", &TestUserNode::unlockedAreas)
            .Field("emptyList", &TestUserNode::emptyList)
            .Field("items", &TestUserNode::items)
            .Field("ingredientsAdded", &TestUserNode::ingredientsAdded)
            .Field("settings", &TestUserNode::settings)
            .Field("noSettings", &TestUserNode::noSettings);
        return true;
    }();
    (void)registered;
}

// The values sit where a wrong conversion would show: the friend code mixes escaped quotes with
// two-byte and four-byte UTF-8 characters, and several numbers do not fit the next smaller type.
inline std::unique_ptr<TestUserNode> MakeSampleUser() {
    auto user = std::make_unique<TestUserNode>();
    user->userId = "OfflineUserId";
    // displayName stays null: the key must be left out.
    user->friendCode = "caf\xC3\xA9 \"quoted\" \xF0\x9F\x98\x80";
    user->level = 12;
    // Above the signed 32-bit maximum of 2147483647 but within the unsigned one of 4294967295, so
    // reading it as signed would fail or turn it negative.
    user->stars = 4000000000u;
    // Needs 64 bits and a sign.
    user->createdAt = -1234567890123;
    // 0.1 has no exact binary form, so the written text must carry enough digits to give the same
    // float back.
    user->timeOffset = 0.1f;
    // Larger than any 64-bit integer, so it survives only if it is handled as a floating-point
    // number.
    user->ratio = 1e20;
    user->tutorialDone = true;
    user->rewardType = TestRewardType::Gems;
    user->updateTime = engine::DateTime(2024, 5, 17, 8, 30, 15, 250, engine::DateTimeKind::Utc);
    user->lastBoard = 3;
    user->unlockedAreas = {1, 2, 5};
    auto plain = std::make_unique<TestItemNode>();
    plain->uid = -1;
    plain->descriptionId = 10001;
    auto board = std::make_unique<TestBoardItemNode>();
    board->uid = 2;
    board->descriptionId = 10031;
    board->slot = 17;
    board->label = "";
    user->items.push_back(std::move(plain));
    user->items.push_back(std::move(board));
    // std::map keeps its keys sorted, so the entry for -5 is visited before the one for 10001.
    user->ingredientsAdded = {{10001, 2}, {-5, 0}};
    user->settings = std::make_unique<TestSettingsNode>();
    user->settings->music = true;
    user->settings->volume = 0.75f;
    return user;
}

// Items alternate between the two classes, starting with the plain one: a count of 5 gives plain
// items with uid 1, 3 and 5 and board items with uid 2 and 4. The count must not be negative, as
// the cast would turn it into a huge size and reserve would throw.
inline std::unique_ptr<TestUserNode> MakeLargeUser(int count) {
    auto user = MakeSampleUser();
    user->items.clear();
    user->items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            auto item = std::make_unique<TestItemNode>();
            item->uid = i + 1;
            item->descriptionId = 10000 + i % 97;
            user->items.push_back(std::move(item));
        } else {
            auto item = std::make_unique<TestBoardItemNode>();
            item->uid = i + 1;
            item->descriptionId = 20000 + i % 89;
            // Wraps to stay within 0 to 62: i = 65 gives slot 2 and the label "slot 2".
            item->slot = i % 63;
            item->label = "slot " + std::to_string(i % 63);
            user->items.push_back(std::move(item));
        }
    }
    return user;
}

// The record a saving loop writes for `level`: its size changes from level to
// level, so shorter saves land on longer ones.
inline std::unique_ptr<TestUserNode> MakeUserForLevel(int level) {
    // Yields 100 to 2599 items for levels from 0 up. Level 7 gives 100 + 2359 = 2459 and level 8
    // gives 100 + 2696 % 2500 = 296, a much shorter save right after a long one. Levels above
    // 6372355 would overflow the int product, and a negative level can make the count negative.
    auto user = MakeLargeUser(100 + (level * 337) % 2500);
    user->level = level;
    return user;
}

namespace detail {

inline bool SameItem(const TestItemNode* a, const TestItemNode* b) {
    // With at least one null, the pointers are equal only when both are null.
    if (!a || !b)
        return a == b;
    // Compares run-time classes, so a plain item never equals a board item. It also means that
    // boardB below is non-null whenever boardA is.
    if (typeid(*a) != typeid(*b))
        return false;
    if (a->uid != b->uid || a->descriptionId != b->descriptionId)
        return false;
    const auto* boardA = dynamic_cast<const TestBoardItemNode*>(a);
    const auto* boardB = dynamic_cast<const TestBoardItemNode*>(b);
    return !boardA || (boardA->slot == boardB->slot && boardA->label == boardB->label);
}

inline bool SameSettings(const TestSettingsNode* a, const TestSettingsNode* b) {
    if (!a || !b)
        return a == b;
    // The floats are compared exactly, so a volume that lost a digit on its way through text
    // counts as different.
    return a->music == b->music && a->volume == b->volume;
}

}  // namespace detail

inline bool SameUser(const TestUserNode& a, const TestUserNode& b) {
    // Items, settings and noSettings are not compared with the vector's or pointer's own ==, which
    // would compare addresses and call every deep copy different. The equal sizes checked here
    // also keep b.items[i] in range in the loop below.
    if (a.userId != b.userId || a.displayName != b.displayName || a.friendCode != b.friendCode ||
        a.level != b.level || a.stars != b.stars || a.createdAt != b.createdAt ||
        a.timeOffset != b.timeOffset || a.ratio != b.ratio || a.tutorialDone != b.tutorialDone ||
        a.rewardType != b.rewardType || a.updateTime != b.updateTime || a.lastBoard != b.lastBoard ||
        a.unlockedAreas != b.unlockedAreas || a.emptyList != b.emptyList ||
        a.ingredientsAdded != b.ingredientsAdded || a.items.size() != b.items.size() ||
        !detail::SameSettings(a.settings.get(), b.settings.get()) ||
        !detail::SameSettings(a.noSettings.get(), b.noSettings.get())) {
        return false;
    }
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        if (!detail::SameItem(a.items[i].get(), b.items[i].get()))
            return false;
    }
    return true;
}

}  // namespace SerializationTesting
