// Flow stack: the order of Start, Stop and TearDown calls, and what it refuses.
#include "shell/flows/FlowStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/util/Exceptions.h"

namespace {

using Trace = std::vector<std::string>;

// Records each call as name.method in a trace shared by several flows, so the order between
// different flows can be compared.
class TracedFlow : public IFlowController {
  public:
    TracedFlow(std::string name, Trace& trace) : name_(std::move(name)), trace_(trace) {}
    void Start() override { trace_.push_back(name_ + ".Start"); }
    void Stop() override { trace_.push_back(name_ + ".Stop"); }
    void TearDown() override { trace_.push_back(name_ + ".TearDown"); }

  private:
    std::string name_;
    // A reference, so the trace must outlive the flow. Flows declares its trace ahead of the
    // flows, so it is built first and destroyed last.
    Trace& trace_;
};

// The flows refer to this object's own trace. A copy's flows would still write to the original's,
// so pass Flows by reference.
struct Flows {
    Trace trace;
    std::shared_ptr<IFlowController> a = std::make_shared<TracedFlow>("A", trace);
    std::shared_ptr<IFlowController> b = std::make_shared<TracedFlow>("B", trace);
    std::shared_ptr<IFlowController> c = std::make_shared<TracedFlow>("C", trace);
    FlowStack stack;
};

TEST(FlowStackTest, EachOperationCallsTheFlowsInItsOwnOrder) {
    // setUp brings the stack to its starting state, act is the one operation under test, and want
    // is the full list of calls act may cause.
    struct Case {
        const char* name;
        std::function<void(Flows&)> setUp;
        std::function<void(Flows&)> act;
        Trace want;
        // The flow on top afterwards; null for an empty stack.
        std::function<std::shared_ptr<IFlowController>(Flows&)> top;
    } cases[] = {
        {"push onto an empty stack",
         [](Flows&) {},
         [](Flows& f) { f.stack.Push(f.a); },
         {"A.Start"},
         [](Flows& f) { return f.a; }},
        {"push onto one flow",
         [](Flows& f) { f.stack.Push(f.a); },
         [](Flows& f) { f.stack.Push(f.b); },
         {"A.Stop", "B.Start"},
         [](Flows& f) { return f.b; }},
        {"pop starts the revealed flow before it tears the popped one down",
         [](Flows& f) {
             // A ends up stopped under B, so the pop has a flow to reveal.
             f.stack.Push(f.a);
             f.stack.Push(f.b);
         },
         [](Flows& f) { EXPECT_EQ(f.stack.Pop(), f.b); },
         {"B.Stop", "A.Start", "B.TearDown"},
         [](Flows& f) { return f.a; }},
        {"pop of the last flow starts nothing",
         [](Flows& f) { f.stack.Push(f.a); },
         [](Flows& f) { EXPECT_EQ(f.stack.Pop(), f.a); },
         {"A.Stop", "A.TearDown"},
         [](Flows&) { return nullptr; }},
        {"replace tears the old top down before it starts the replacement; the lower flow is untouched",
         [](Flows& f) {
             // No entry of A appears in want, which is how the untouched lower flow is checked.
             f.stack.Push(f.a);
             f.stack.Push(f.b);
         },
         [](Flows& f) { f.stack.Replace(f.c); },
         {"B.Stop", "B.TearDown", "C.Start"},
         [](Flows& f) { return f.c; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set for each case, so no flow or call carries over.
        Flows flows;
        c.setUp(flows);
        // Drops the calls made by setUp; pushing A and B would otherwise leave A.Start, A.Stop and
        // B.Start ahead of the expected ones.
        flows.trace.clear();
        c.act(flows);
        EXPECT_EQ(flows.trace, c.want);
        std::shared_ptr<IFlowController> top;
        const bool hasTop = flows.stack.TryPeek(top);
        EXPECT_EQ(top, c.top(flows));
        // The result of TryPeek and its out parameter must agree: false goes with null.
        EXPECT_EQ(hasTop, top != nullptr);
    }
}

TEST(FlowStackTest, PushRefusesNullAndAFlowAlreadyInTheStack) {
    Flows f;
    f.stack.Push(f.a);
    f.stack.Push(f.b);
    f.trace.clear();
    // Caught by hand because the message is checked as well as the type; FAIL ends the test if
    // nothing is thrown.
    try {
        f.stack.Push(f.a);
        FAIL() << "a flow lower in the stack was pushed again";
    } catch (const Halvorn::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot push flow that is already in the stack.");
    }
    EXPECT_THROW(f.stack.Push(f.b), Halvorn::InvalidOperationException) << "the top itself";
    try {
        f.stack.Push(nullptr);
        FAIL() << "null was pushed";
    } catch (const Halvorn::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "flowController");
    }
    EXPECT_TRUE(f.trace.empty()) << "a refused push calls no flow";
    // B is still on top, and the empty trace shows it was not stopped for the refused flow.
    EXPECT_EQ(f.stack.Peek(), f.b);
}

TEST(FlowStackTest, AnEmptyStackRefusesPopPeekAndReplace) {
    Flows f;
    EXPECT_THROW(f.stack.Pop(), Halvorn::InvalidOperationException);
    EXPECT_THROW(f.stack.Peek(), Halvorn::InvalidOperationException);
    EXPECT_THROW(f.stack.Replace(f.a), Halvorn::InvalidOperationException);
    // Starts non-null so that the check below proves TryPeek overwrites it.
    std::shared_ptr<IFlowController> top = f.a;
    EXPECT_FALSE(f.stack.TryPeek(top));
    EXPECT_EQ(top, nullptr);
    EXPECT_TRUE(f.trace.empty());
}

TEST(FlowStackTest, ANullReplacementIsRefusedBeforeTheStackChanges) {
    Flows f;
    // With one flow present, the refusal cannot come from the empty-stack check.
    f.stack.Push(f.a);
    f.trace.clear();
    EXPECT_THROW(f.stack.Replace(nullptr), Halvorn::ArgumentNullException);
    EXPECT_TRUE(f.trace.empty());
    EXPECT_EQ(f.stack.Peek(), f.a);
}

TEST(FlowStackTest, AFlowThatThrowsInStartIsStillPushed) {
    class FailingFlow : public IFlowController {
      public:
        void Start() override { throw std::runtime_error("start failed"); }
        void Stop() override {}
        void TearDown() override {}
    };
    FlowStack stack;
    // Its Start throws, and Push calls Start last, once the flow is already in the vector.
    auto failing = std::make_shared<FailingFlow>();
    EXPECT_THROW(stack.Push(failing), std::runtime_error);
    EXPECT_EQ(stack.Peek(), failing) << "the push happened before the flow's own call failed";
}

}  // namespace
