/*
 * Exercises coroutine routines and the main-thread dispatcher on an engine runtime whose clock
 * moves only when a test steps it. Callbacks write into the fixture's journal, and Take empties it
 * between checks, so an expectation sees just what happened since the previous one. A typical test
 * starts a routine or queues an action, steps the runtime by a chosen number of seconds, then
 * compares the journal. The dispatcher tests need one extra step first, because a thread becomes
 * known as the main one in the dispatcher's Start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "foundation/routines/RoutineUtils.h"
#include "foundation/routines/RuntimeRoutineManager.h"
#include "foundation/routines/ThreadDispatcher.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn {
namespace {

using Journal = std::vector<std::string>;

// Base fixture: silences the console log while a test runs, since some tests fail steps on
// purpose, and turns it back on afterwards because the switch is static and outlasts the fixture.
class RoutinesTest : public ::testing::Test {
  public:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // Makes a new scene object per call, so two managers in one test are separate components. The
    // object holds the component; callers get a plain pointer that is valid until that object is
    // destroyed.
    RuntimeRoutineManager* MakeManager(const std::string& name = "Routines") {
        return engine::GameObject::Create(name)->AddComponent<RuntimeRoutineManager>();
    }
    // The returned function captures the fixture itself, so it must not be called after the test
    // object is gone.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { journal.push_back(what); };
    }
    // The exchange leaves an empty journal behind, which is why a second Take with no step in
    // between returns nothing.
    Journal Take() { return std::exchange(journal, {}); }

    // Declared before the runtime and therefore destroyed after it, so a routine still held by the
    // runtime at teardown never outlives the journal it points to.
    Journal journal;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
};

// Takes a pointer because the coroutine keeps its parameters across suspensions: a copy of the
// journal would fill up unseen by the test.
engine::Routine Steps(Journal* journal) {
    journal->push_back("step 1");
    co_yield nullptr;
    journal->push_back("step 2");
    co_yield nullptr;
    journal->push_back("step 3");
}

// Three steps need only two frames, as the first runs inside StartRoutine. The last Step checks
// that a finished routine is not resumed.
TEST_F(RoutinesTest, TheFirstStepRunsAtOnceThenOneStepPerFrame) {
    RuntimeRoutineManager* manager = MakeManager();
    manager->StartRoutine(Steps(&journal));
    EXPECT_EQ(Take(), Journal{"step 1"});
    runtime->Step(0.1);
    EXPECT_EQ(Take(), Journal{"step 2"});
    runtime->Step(0.1);
    EXPECT_EQ(Take(), Journal{"step 3"});
    runtime->Step(0.1);
    EXPECT_EQ(Take(), Journal{});
}

TEST_F(RoutinesTest, WaitingRoutinesOnTheManualClock) {
    struct {
        std::string name;
        std::function<engine::Routine(RoutinesTest&)> make;
        double secondsPerFrame;
        int callbackFrame;  // 0: at the start itself, -1: never within 10 frames
    } cases[] = {
        {"one frame calls back on the next frame",
         [](RoutinesTest& t) { return RoutineUtils::WaitForFramesAndCallback(1, t.Note("done")); }, 0.1, 1},
        {"three frames",
         [](RoutinesTest& t) { return RoutineUtils::WaitForFramesAndCallback(3, t.Note("done")); }, 0.1, 3},
        {"zero frames calls back on the first step",
         [](RoutinesTest& t) { return RoutineUtils::WaitForFramesAndCallback(0, t.Note("done")); }, 0.1, 0},
        {"negative frames too",
         [](RoutinesTest& t) { return RoutineUtils::WaitForFramesAndCallback(-2, t.Note("done")); }, 0.1, 0},
        {"two seconds at half a second per frame",
         [](RoutinesTest& t) { return RoutineUtils::WaitForSecondsAndCallback(2, t.Note("done")); }, 0.5, 4},
        {"random duration between equal bounds is exact",
         [](RoutinesTest& t) { return RoutineUtils::WaitForRandomDurationAndCallback(2, 2, t.Note("done")); },
         0.5, 4},
        {"null callback ends quietly",
         [](RoutinesTest&) { return RoutineUtils::WaitForFramesAndCallback(1, {}); }, 0.1, -1},
    };
    // The frame is found by counting steps. Two seconds at 0.5 per frame pass after 0.5, 1.0, 1.5
    // and 2.0, so the callback is due on frame 4, with the full duration reached exactly and not
    // exceeded.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeRoutineManager* manager = MakeManager();
        Take();
        manager->StartRoutine(c.make(*this));
        // -1 means "not called yet" and also keeps the loop going; a callback made during
        // StartRoutine gives 0 and skips the loop altogether.
        int calledAt = Take().empty() ? -1 : 0;
        for (int frame = 1; frame <= 10 && calledAt < 0; ++frame) {
            runtime->Step(c.secondsPerFrame);
            if (!Take().empty())
                calledAt = frame;
        }
        EXPECT_EQ(calledAt, c.callbackFrame);
        // Removes this case's manager at once, so its routine cannot write into the journal of the
        // next case.
        engine::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(RoutinesTest, TheRandomDurationIsDrawnWhenTheRoutineIsMade) {
    // The scripted 1.0 comes out as the duration itself, not as a fraction of the range: 0.9
    // seconds are too short and 1.1 are enough, whereas a fraction of 1.0 would mean waiting 3
    // seconds.
    auto scripted = std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{1.0});
    engine::ScopedRandomSource source(scripted);
    engine::Routine routine = RoutineUtils::WaitForRandomDurationAndCallback(0.5f, 3.f, Note("done"));
    EXPECT_EQ(scripted->Remaining(), 0u);  // drawn before the start
    RuntimeRoutineManager* manager = MakeManager();
    manager->StartRoutine(std::move(routine));
    runtime->Step(0.9);
    EXPECT_EQ(Take(), Journal{});
    runtime->Step(0.2);
    EXPECT_EQ(Take(), Journal{"done"});
}

TEST_F(RoutinesTest, Stopping) {
    RuntimeRoutineManager* manager = MakeManager();
    RuntimeRoutineManager* other = MakeManager("Other");
    // An engine object that is not an EngineRoutineHandle, so the checked cast in StopRoutine
    // yields null and throws.
    struct Foreign : engine::Object {};
    struct {
        std::string name;
        std::function<void(RoutinesTest&, std::shared_ptr<engine::Object>)> stop;
        bool callbackRuns;
        bool throwsCast;
    } cases[] = {
        {"own handle stops it",
         [manager](RoutinesTest&, std::shared_ptr<engine::Object> h) { manager->StopRoutine(h); }, false,
         false},
        {"null handle stops nothing",
         [manager](RoutinesTest&, std::shared_ptr<engine::Object>) { manager->StopRoutine(nullptr); }, true,
         false},
        {"a foreign handle is a cast error",
         [manager](RoutinesTest&, std::shared_ptr<engine::Object>) {
             manager->StopRoutine(std::make_shared<Foreign>());
         },
         true, true},
        {"another manager's handle stops nothing",
         [other](RoutinesTest&, std::shared_ptr<engine::Object> h) { other->StopRoutine(h); }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Due on the very next frame, so the single Step below is enough to tell a stopped routine
        // from a running one.
        auto handle = manager->StartRoutine(RoutineUtils::WaitForFramesAndCallback(1, Note("done")));
        // The exception leaves StopRoutine before any engine call, so the routine goes on and its
        // callback is still expected.
        if (c.throwsCast) {
            EXPECT_THROW(c.stop(*this, handle), InvalidCastException);
        } else {
            c.stop(*this, handle);
        }
        runtime->Step(0.1);
        EXPECT_EQ(Take(), c.callbackRuns ? Journal{"done"} : Journal{});
    }
}

TEST_F(RoutinesTest, RoutinesDieWithTheirManagersObject) {
    RuntimeRoutineManager* manager = MakeManager();
    manager->StartRoutine(RoutineUtils::WaitForFramesAndCallback(2, Note("done")));
    // The object goes at the end of a frame, before the second frame on which the callback would
    // be due. Stepping three frames passes that point.
    engine::Destroy(manager->gameObject());
    runtime->StepFrames(3, 0.1);
    EXPECT_EQ(Take(), Journal{});
}

// Throws on its second step, so the failure happens inside the runtime's frame and not inside
// StartRoutine.
engine::Routine Failing(Journal* journal) {
    journal->push_back("before");
    co_yield nullptr;
    throw std::runtime_error("step failed");
}

TEST_F(RoutinesTest, AFailingStepEndsTheRoutineWithALogEntry) {
    engine::LogCapture capture;
    RuntimeRoutineManager* manager = MakeManager();
    auto handle = manager->StartRoutine(Failing(&journal));
    runtime->Step(0.1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Exception, "step failed"));
    // The static cast is valid because StartRoutine of this manager returns no other handle type.
    EXPECT_FALSE(std::static_pointer_cast<EngineRoutineHandle>(handle)->handle.IsRunning());
}

// Adds a started dispatcher to the base fixture. The base SetUp has to be called by hand, since
// this override replaces it.
class ThreadDispatcherTest : public RoutinesTest {
  protected:
    void SetUp() override {
        RoutinesTest::SetUp();
        ThreadDispatcher::Create();
        runtime->Step(0.1);  // the dispatcher starts on the first frame
    }
};

TEST_F(ThreadDispatcherTest, CreateTwiceLeavesOneObject) {
    ThreadDispatcher* first = ThreadDispatcher::instance();
    ThreadDispatcher::Create();
    EXPECT_EQ(ThreadDispatcher::instance(), first);
    int count = 0;
    // The dispatcher lives in the persistent scene, so the count reaches 1 only because the loaded
    // scenes include that one.
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->name() == "ThreadDispatcher")
                ++count;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(first->gameObject()->scene(), engine::SceneManager::dontDestroyOnLoadScene());
}

TEST_F(ThreadDispatcherTest, AnActionFromAnotherThreadRunsOnTheMainThreadInTheNextFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    // Starts with the wrong answer, so the check passes only if the worker really wrote to it.
    bool workerSawMainThread = true;
    std::thread worker([&] {
        workerSawMainThread = ThreadDispatcher::IsMainThread();
        ThreadDispatcher::DispatchOnMainThread([&] { ranOn = std::this_thread::get_id(); });
    });
    // Joining first makes the worker's writes visible here and ensures the action is queued before
    // the frame runs.
    worker.join();
    EXPECT_FALSE(workerSawMainThread);
    EXPECT_TRUE(ThreadDispatcher::IsMainThread());
    // A default-constructed id stands for no thread, so equality means the action has not run.
    EXPECT_EQ(ranOn, std::thread::id());  // not before the frame
    runtime->Step(0.1);
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(ThreadDispatcherTest, DrainOrderAndFailures) {
    engine::LogCapture capture;
    // The inner action joins the back of the queue while "b" still waits, hence the order a, b,
    // added. Dispatching from inside an action works because Update releases the queue's lock
    // before it runs one; holding it would lock the same mutex twice.
    ThreadDispatcher::DispatchOnMainThread([this] {
        journal.push_back("a");
        ThreadDispatcher::DispatchOnMainThread(Note("added during the drain"));
    });
    ThreadDispatcher::DispatchOnMainThread(Note("b"));
    runtime->Step(0.1);
    EXPECT_EQ(Take(), (Journal{"a", "b", "added during the drain"}));

    ThreadDispatcher::DispatchOnMainThread(Note("before"));
    // This action has left the queue before it throws, so it is not tried again. "after" is still
    // queued and runs on the next frame.
    ThreadDispatcher::DispatchOnMainThread([] { throw std::runtime_error("action failed"); });
    ThreadDispatcher::DispatchOnMainThread(Note("after"));
    runtime->Step(0.1);
    EXPECT_EQ(Take(), Journal{"before"});
    EXPECT_TRUE(capture.Contains("action failed"));
    runtime->Step(0.1);
    EXPECT_EQ(Take(), Journal{"after"});
}

// Uses no fixture, because ThreadDispatcherTest would create the dispatcher. The null check guards
// the premise: a dispatcher left over from another test would accept the action instead of
// throwing.
TEST(ThreadDispatcherWithoutInstance, DispatchBeforeCreateIsAnError) {
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    ASSERT_EQ(ThreadDispatcher::instance(), nullptr);
    EXPECT_THROW(ThreadDispatcher::DispatchOnMainThread([] {}), InvalidOperationException);
}

}  // namespace
}  // namespace Halvorn
