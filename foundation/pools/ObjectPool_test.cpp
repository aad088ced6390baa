/*
 * Exercises the pool through a small subclass that owns its objects and logs each callback, so the
 * tests can check both the counts and which callbacks ran. The pool itself holds raw pointers; the
 * subclass's list of unique_ptr keeps the objects alive, even after a destroy callback, until the
 * pool goes out of scope. The tests cover counting, reuse order, returns that must be ignored, and
 * bulk return, removal and clearing.
 */
#include "foundation/pools/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Thing {
    int id;
    bool active = false;
};

// Keeps the things it made and records every callback.
class ThingPool : public ObjectPool<Thing*> {
  public:
    // Members are initialised before the constructor body runs, so made and calls already exist
    // when Prefill reaches the overrides below.
    explicit ThingPool(int prefill) { Prefill(prefill); }
    std::vector<std::unique_ptr<Thing>> made;
    std::vector<std::string> calls;

  protected:
    Thing* CreateNewObject() override {
        // The size is read before the push, so the id equals the thing's index: 0 for the first, 1
        // for the second.
        made.push_back(std::make_unique<Thing>(Thing{static_cast<int>(made.size())}));
        calls.push_back("create " + std::to_string(made.back()->id));
        return made.back().get();
    }
    void ActivateObject(Thing* thing) override {
        thing->active = true;
        calls.push_back("activate " + std::to_string(thing->id));
    }
    void DeactivateObject(Thing* thing) override {
        thing->active = false;
        calls.push_back("deactivate " + std::to_string(thing->id));
    }
    // Only logs; the thing stays allocated in made, so a test can still read its id after Clear.
    void DestroyObject(Thing* thing) override { calls.push_back("destroy " + std::to_string(thing->id)); }
};

TEST(ObjectPool, CountsThroughBorrowAndReturn) {
    ThingPool pool(3);
    EXPECT_EQ(pool.GetNumPooled(), 3);
    EXPECT_EQ(pool.GetNumActive(), 0);
    Thing* borrowed = pool.BorrowObject();
    EXPECT_TRUE(borrowed->active);
    EXPECT_EQ(pool.GetNumPooled(), 2);
    EXPECT_EQ(pool.GetNumActive(), 1);
    EXPECT_TRUE(pool.ContainsBorrowedObject(borrowed));
    pool.ReturnObject(borrowed);
    EXPECT_FALSE(borrowed->active);
    EXPECT_EQ(pool.GetNumPooled(), 3);
    EXPECT_EQ(pool.GetNumActive(), 0);
    EXPECT_EQ(pool.GetNumTotal(), 3);
}

TEST(ObjectPool, EmptyPoolCreatesAndIdleListIsLastInFirstOut) {
    ThingPool pool(0);
    Thing* first = pool.BorrowObject();
    Thing* second = pool.BorrowObject();
    EXPECT_EQ(pool.made.size(), 2u);
    pool.ReturnObject(first);
    pool.ReturnObject(second);
    // The idle list is first, second at this point, and borrowing takes from the back.
    EXPECT_EQ(pool.BorrowObject(), second);
    EXPECT_EQ(pool.BorrowObject(), first);
    EXPECT_EQ(pool.made.size(), 2u);
}

TEST(ObjectPool, ReturningWhatIsNotBorrowedChangesNothing) {
    ThingPool pool(1);
    Thing* borrowed = pool.BorrowObject();
    pool.ReturnObject(borrowed);
    pool.ReturnObject(borrowed);  // twice
    Thing stranger{99};
    pool.ReturnObject(&stranger);  // never borrowed
    EXPECT_EQ(pool.GetNumPooled(), 1);
    // One object, so two borrowers cannot share it.
    Thing* a = pool.BorrowObject();
    Thing* b = pool.BorrowObject();
    EXPECT_NE(a, b);
}

TEST(ObjectPool, ReturnAllRemoveAndClear) {
    ThingPool pool(1);
    // The prefilled thing goes to a (id 0); b and c (ids 1 and 2) are created on demand.
    Thing* a = pool.BorrowObject();
    Thing* b = pool.BorrowObject();
    Thing* c = pool.BorrowObject();
    pool.ReturnObjects(std::vector<Thing*>{a});
    pool.ReturnAllObjects();
    EXPECT_EQ(pool.GetNumTotal(), 3);
    EXPECT_EQ(pool.GetNumActive(), 0);
    EXPECT_FALSE(b->active);
    EXPECT_FALSE(c->active);

    Thing stranger{99};
    EXPECT_FALSE(pool.RemoveObject(&stranger));
    pool.calls.clear();
    // The idle list is a, b, c; c moves into b's place, leaving a, c, so the next borrow yields c.
    EXPECT_TRUE(pool.RemoveObject(b));
    EXPECT_TRUE(pool.calls.empty());  // no callback
    EXPECT_EQ(pool.GetNumPooled(), 2);

    Thing* borrowed = pool.BorrowObject();
    pool.calls.clear();
    pool.Clear();
    EXPECT_EQ(pool.GetNumTotal(), 0);
    // Idle objects first, then the borrowed one.
    ASSERT_EQ(pool.calls.size(), 2u);
    EXPECT_EQ(pool.calls.back(), "destroy " + std::to_string(borrowed->id));
}

}  // namespace
