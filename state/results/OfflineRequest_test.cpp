/*
 * Drives offline requests on a manually stepped clock with a scripted random wait, counting
 * callbacks: one after the wait, none once the request is withdrawn.
 */
#include "state/results/OfflineRequest.h"

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/routines/RuntimeRoutineManager.h"

namespace {

class OfflineRequestTest : public ::testing::Test {
  protected:
    // Comes first because members are initialised in declaration order, and the next one already
    // creates a game object.
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    Halvorn::RuntimeRoutineManager* manager =
        engine::GameObject::Create("Routines")->AddComponent<Halvorn::RuntimeRoutineManager>();
    // The random wait is drawn as 1 second.
    engine::ScopedRandomSource wait{
        std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{1.0})};
    int answers = 0;
};

TEST_F(OfflineRequestTest, AnswersAfterItsRandomWait) {
    OfflineRequest request(manager, 0.5f, 3.0f, [this] { ++answers; });
    // 0.6 seconds fall short of the 1 second wait. The next step reaches 1.2, and a further short
    // one follows before the answer is counted.
    runtime->Step(0.6);
    EXPECT_EQ(answers, 0);
    runtime->Step(0.6);
    runtime->Step(0.1);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(request.Cancel()) << "cancelling after the answer still answers true";
    runtime->Step(2.0);
    EXPECT_EQ(answers, 1);
}

TEST_F(OfflineRequestTest, AWithdrawnRequestNeverAnswers) {
    OfflineRequest cancelled(manager, 0.5f, 3.0f, [this] { ++answers; });
    EXPECT_TRUE(cancelled.Cancel());
    // Ten steps make 5 seconds, beyond the longest possible wait of 3, so an answer still pending
    // would have shown.
    for (int i = 0; i < 10; ++i) runtime->Step(0.5);
    EXPECT_EQ(answers, 0);
}

TEST_F(OfflineRequestTest, RemovingTheCallbackSilencesTheAnswer) {
    engine::ScopedRandomSource again{
        std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{1.0})};
    OfflineRequest silenced(manager, 0.5f, 3.0f, [this] { ++answers; });
    silenced.RemoveCallback();
    for (int i = 0; i < 10; ++i) runtime->Step(0.5);
    EXPECT_EQ(answers, 0);
}

}  // namespace
