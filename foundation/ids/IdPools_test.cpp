/*
 * Pins the order in which the pools and the negative id counter hand out ids, and how a full pool
 * fails. The 32-bit pool steps before it answers, so one made with 0 starts at 1; the small pools
 * answer before they step, so they start at 0. The small pools are really filled, while for the
 * 32-bit pool only the message text is compared.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "foundation/ids/IdPoolInt32.h"
#include "foundation/ids/IdPoolSmall.h"
#include "foundation/ids/UniqueIdCreator.h"

namespace {

// Collects the ids as int, so one kind of expected list serves pools of different id types.
template <class Pool>
std::vector<int> Borrow(Pool& pool, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(pool.BorrowId());
    return ids;
}

TEST(IdPoolInt32, HandsOutIdsAfterMinValueSkippingBorrowedOnes) {
    // With 2 and 4 registered, the first two borrows give 1 and 3, so the next three are 5, 6 and
    // 7. When 1 is returned the counter already stands at 2, so it goes on with 3.
    struct Case {
        const char* name;
        std::vector<int> registered;
        std::vector<int> returned;  // returned after two borrows
        std::vector<int> want;      // the next three borrows
    } cases[] = {
        {"fresh pool", {}, {}, {3, 4, 5}},
        {"registered ids are skipped", {2, 4}, {}, {5, 6, 7}},
        {"a returned id is not reused before a wrap", {}, {1}, {3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IdPoolInt32 pool(0);
        for (int id : c.registered) pool.RegisterId(id);
        Borrow(pool, 2);
        for (int id : c.returned) pool.ReturnId(id);
        EXPECT_EQ(Borrow(pool, 3), c.want);
    }
}

TEST(IdPoolInt32, FirstIdsOfANewPool) {
    IdPoolInt32 pool(0);
    EXPECT_EQ(Borrow(pool, 3), (std::vector<int>{1, 2, 3}));

    IdPoolInt32 registered(0);
    registered.RegisterId(2);
    EXPECT_EQ(Borrow(registered, 2), (std::vector<int>{1, 3}));
}

TEST(IdPoolInt32, WrapsToMinValueAfterTheLargestId) {
    constexpr int kMax = std::numeric_limits<int>::max();
    IdPoolInt32 pool(kMax - 2);
    pool.RegisterId(kMax - 2);  // minValue itself in use: the wrap skips it too
    EXPECT_EQ(Borrow(pool, 2), (std::vector<int>{kMax - 1, kMax}));
    // This frees the one id between minValue and kMax that is not in use, so the next borrow has a
    // single possible answer.
    pool.ReturnId(kMax - 1);
    EXPECT_EQ(pool.BorrowId(), kMax - 1);  // wrapped past kMax and kMax - 2
}

TEST(IdPoolInt32, ResetStartsOver) {
    IdPoolInt32 pool(10);
    Borrow(pool, 5);
    // Five borrows took the counter from 10 to 15; getting 11 next shows that Reset moves it back
    // as well as emptying the set.
    pool.Reset();
    EXPECT_EQ(pool.BorrowedCount(), 0u);
    EXPECT_EQ(pool.BorrowId(), 11);
}

TEST(IdPoolInt32, FullPoolMessageNamesThePoolAsTheGameDoes) {
    // Borrowing 2^31 - 1 ids is out of reach for a test; the text is shared with the small pools below.
    EXPECT_EQ(IdPoolFullMessage("IdPoolUInt32", IdPoolInt32::MAX_COUNT),
              "IdPoolUInt32 has reached its maximum count '2147483647' of ids borrowed. Please return some "
              "ids before borrowing again or choose a larger pool of ids.");
}

TEST(IdPoolUInt16, HandsOutFromZeroAndMarksGivenIds) {
    IdPoolUInt16 pool;
    EXPECT_EQ(Borrow(pool, 3), (std::vector<int>{0, 1, 2}));

    IdPoolUInt16 given;
    given.BorrowId(1);
    // After 0 is handed out, the advance passes the marked 1 and stops at 2.
    EXPECT_EQ(Borrow(given, 2), (std::vector<int>{0, 2}));

    IdPoolUInt16 atNext;
    atNext.BorrowId(0);  // the id nextId points at: nextId moves on first
    EXPECT_EQ(Borrow(atNext, 2), (std::vector<int>{1, 2}));
}

TEST(IdPoolUInt16, FailsWhenTheLastIdIsTaken) {
    IdPoolUInt16 pool;
    // Takes 0 to 65534 and leaves 65535 as the last free id. The next borrow marks it, finds the
    // pool full and throws instead of returning it.
    for (int i = 0; i < 65535; ++i) ASSERT_EQ(pool.BorrowId(), i);
    try {
        pool.BorrowId();
        FAIL() << "a full pool must throw";
    } catch (const Halvorn::Exception& e) {
        EXPECT_STREQ(e.what(),
                     "IdPoolUInt16 has reached its maximum count '65536' of ids borrowed. Please return some "
                     "ids before borrowing again or choose a larger pool of ids.");
    }
    EXPECT_TRUE(pool.IsBorrowed(65535));  // the id stays marked
}

TEST(IdPoolUInt8, WrapsAroundToReturnedIdsAndFailsOnTheLastOne) {
    IdPoolUInt8 pool;
    for (int i = 0; i < 200; ++i) pool.BorrowId();
    // The next id is 200 by now, so 5 and 6 lie behind it and must wait for the wrap.
    pool.ReturnId(5);
    pool.ReturnId(6);
    for (int i = 200; i < 256; ++i) ASSERT_EQ(pool.BorrowId(), i);
    // Taking 255 moved the counter on through 0 to 4, all in use, to 5.
    EXPECT_EQ(pool.BorrowId(), 5);  // after wrapping around, the first returned id
    try {
        pool.BorrowId();  // 6 is the last free id: taking it fills the pool
        FAIL() << "a full pool must throw";
    } catch (const Halvorn::Exception& e) {
        EXPECT_STREQ(
            e.what(),
            "IdPoolUInt8 has reached its maximum count '256' of ids borrowed. Please return some ids "
            "before borrowing again or choose a larger pool of ids.");
    }
    EXPECT_TRUE(pool.IsBorrowed(6));
}

// The creator's state is static and shared by the whole process, so it is cleared before and after
// each test; leftover ids would shift the expected numbers.
class UniqueIdCreatorTest : public ::testing::Test {
  protected:
    void SetUp() override { UniqueIdCreator::Reset(); }
    void TearDown() override { UniqueIdCreator::Reset(); }
};

TEST_F(UniqueIdCreatorTest, CountsDownSkippingRegisteredIds) {
    EXPECT_EQ(UniqueIdCreator::GetNextNegativeId(), -1);
    UniqueIdCreator::RegisterExistingId(-2);
    // The counter still stands at -1, which is in use; it steps past the registered -2 and stops
    // at -3.
    EXPECT_EQ(UniqueIdCreator::GetNextNegativeId(), -3);
    EXPECT_EQ(UniqueIdCreator::GetNextNegativeId(), -4);
}

TEST_F(UniqueIdCreatorTest, UnregisteredIdsComeBackOnlyAheadOfTheCounter) {
    UniqueIdCreator::RegisterExistingId(-1);
    UniqueIdCreator::RegisterExistingId(-3);
    // The counter now stands at -2, with -3 still ahead of it and -1 behind.
    EXPECT_EQ(UniqueIdCreator::GetNextNegativeId(), -2);
    UniqueIdCreator::UnregisterId(-3);  // not passed yet: handed out next
    UniqueIdCreator::UnregisterId(-1);  // already passed: never again
    EXPECT_EQ(UniqueIdCreator::GetNextNegativeId(), -3);
    EXPECT_EQ(UniqueIdCreator::GetNextNegativeId(), -4);
    // Reset puts the counter back to -1, so an id it had passed can be handed out again.
    UniqueIdCreator::Reset();
    EXPECT_EQ(UniqueIdCreator::GetNextNegativeId(), -1);
}

}  // namespace
