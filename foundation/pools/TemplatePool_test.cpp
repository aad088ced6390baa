/*
 * Checks both pools against a live engine runtime: where copies sit in the scene, whether they are
 * active, and when they are destroyed. The fixture supplies a runtime on a manual clock and one
 * template object carrying a Card, and each test borrows and returns copies of it.
 */
#include "foundation/pools/TemplatePool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace {

class Card : public engine::Cloneable<Card> {};

class TemplatePoolTest : public ::testing::Test {
  protected:
    // Declared before cardObject because members initialise in declaration order, so the runtime
    // is in place when the template is created.
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    engine::GameObject* cardObject = [] {
        engine::GameObject* go = engine::GameObject::Create("Card");
        go->AddComponent<Card>();
        return go;
    }();
};

TEST_F(TemplatePoolTest, CopiesAreParkedInactiveUnderTheContainerAndBorrowedAtTheRoot) {
    TemplatePool<Card> pool(cardObject->GetComponent<Card>(), 2);
    engine::Transform* container = pool.Container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->gameObject()->name(), "TemplatePool-Card");
    EXPECT_EQ(container->childCount(), 2);
    EXPECT_EQ(pool.GetNumPooled(), 2);

    Card* card = pool.BorrowObject();
    ASSERT_NE(card, nullptr);
    // Borrowing hands out a copy's component, not the template's own.
    EXPECT_NE(card, cardObject->GetComponent<Card>());
    EXPECT_TRUE(card->gameObject()->activeSelf());
    EXPECT_EQ(card->gameObject()->parent(), nullptr);
    EXPECT_EQ(container->childCount(), 1);

    pool.ReturnObject(card);
    EXPECT_FALSE(card->gameObject()->activeSelf());
    EXPECT_EQ(card->transform()->parent(), container);

    // The Ref tests false once its object is destroyed, so it can still be checked after the step,
    // when a raw pointer would dangle.
    engine::Ref<engine::GameObject> parked(card->gameObject());
    pool.Clear();
    runtime->Step(0.1);  // destruction happens at the end of the frame
    EXPECT_FALSE(parked);
    EXPECT_EQ(pool.GetNumTotal(), 0);
}

TEST_F(TemplatePoolTest, SceneObjectPool) {
    SceneObjectPool pool(cardObject, 1);
    EXPECT_EQ(pool.Container()->gameObject()->name(), "SceneObjectPool-Card");
    engine::GameObject* first = pool.BorrowObject();
    engine::GameObject* second = pool.BorrowObject();  // the pool was empty: a new copy
    EXPECT_NE(first, second);
    EXPECT_NE(second->GetComponent<Card>(), nullptr);
    pool.ReturnAllObjects();
    // Both copies end up parked here, although only one was prefilled.
    EXPECT_EQ(pool.Container()->childCount(), 2);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
}

}  // namespace
