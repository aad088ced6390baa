/*
 * Checks the event bus by having handlers append their name and the payload value to a log, then
 * comparing that log with the expected order. The fixture shares one recording error handler with
 * its bus, so a test can check both the calls made and the failures reported. The two table-driven
 * tests run all their rows on one fixture, so each row starts by clearing the chains and the log.
 * The other tests cover handler equality and the path of a failure to the error handler, to the
 * poster or to the engine log.
 */
#include "foundation/events/EventBus.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct PingEventArgs : IEventArgs {
    int value = 0;
};
struct PongEventArgs : IEventArgs {};
// A subclass of the ping payload with a chain of its own: a post made with PingEventArgs does not
// reach handlers subscribed for this type.
struct LoudPingEventArgs : PingEventArgs {};

struct Sender : engine::Object {};

// Records what the bus hands to its error handler.
class RecordingErrorHandler : public IEventBusErrorHandler {
  public:
    struct Call {
        engine::Object* sender;
        // Meant for comparing addresses only. The payload belongs to the poster, so one built
        // inside PostPing is gone once that call returns.
        const IEventArgs* eventArgs;
        std::string what;
    };
    std::vector<Call> calls;
    void OnError(const ErrorEventArgsBase& error) override {
        std::string what;
        try {
            // An exception_ptr gives no direct access to its message, so it is rethrown and caught
            // here. A value not derived from std::exception would leave OnError and reach the
            // poster.
            std::rethrow_exception(error.exception);
        } catch (const std::exception& e) {
            what = e.what();
        }
        calls.push_back({error.sender, error.EventArgs(), what});
    }
};

// A listener with a member handler, as game services subscribe.
class Listener {
  public:
    // The log is held by reference and must outlive the listener.
    explicit Listener(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnPing(engine::Object*, const PingEventArgs& args) {
        log_.push_back(name_ + std::to_string(args.value));
    }

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

class EventBusTest : public ::testing::Test {
  public:
    std::shared_ptr<RecordingErrorHandler> errors = std::make_shared<RecordingErrorHandler>();
    // Declared after errors because members are initialized in declaration order and the bus
    // copies that pointer.
    EventBus bus{errors};
    std::vector<std::string> log;
    Sender sender;
    // Holds an object a row needs after its arrange step has returned, such as a handler its own
    // lambda refers to only weakly.
    std::shared_ptr<void> keepAlive;

    // Each call creates a separate handler, equal only to its own copies even when the name is the
    // same. A row that unsubscribes must therefore keep the returned handler.
    EventHandler<PingEventArgs> Logging(std::string name) {
        return EventHandler<PingEventArgs>([this, name](engine::Object*, const PingEventArgs& args) {
            log.push_back(name + std::to_string(args.value));
        });
    }
    void PostPing(int value) {
        PingEventArgs args;
        args.value = value;
        bus.Post<PingEventArgs>(&sender, args);
    }
};

TEST_F(EventBusTest, SubscriptionChains) {
    // Each row arranges subscriptions, then a single ping with value 1 is posted, so the expected
    // entries end in 1.
    struct {
        std::string name;
        std::function<void(EventBusTest&)> arrange;
        std::vector<std::string> want;
    } cases[] = {
        {"no subscriber", [](EventBusTest&) {}, {}},
        {"subscription order",
         [](EventBusTest& t) {
             t.bus.Subscribe(t.Logging("a"));
             t.bus.Subscribe(t.Logging("b"));
         },
         {"a1", "b1"}},
        {"subscribed twice is called twice",
         [](EventBusTest& t) {
             auto h = t.Logging("a");
             t.bus.Subscribe(h);
             t.bus.Subscribe(h);
         },
         {"a1", "a1"}},
        {"one unsubscribe leaves one",
         [](EventBusTest& t) {
             auto h = t.Logging("a");
             t.bus.Subscribe(h);
             t.bus.Subscribe(t.Logging("b"));
             t.bus.Subscribe(h);
             // The chain is a, b, a. Removing index 2 leaves a1, b1, while removing index 0 would
             // have given b1, a1.
             t.bus.Unsubscribe(h);  // the last occurrence goes
         },
         {"a1", "b1"}},
        {"unsubscribe of an unknown handler",
         [](EventBusTest& t) {
             t.bus.Subscribe(t.Logging("a"));
             t.bus.Unsubscribe(t.Logging("a"));  // another lambda handler: not equal
         },
         {"a1"}},
        {"unsubscribe all",
         [](EventBusTest& t) {
             t.bus.Subscribe(t.Logging("a"));
             t.bus.Subscribe(t.Logging("b"));
             t.bus.UnsubscribeAll<PingEventArgs>();
         },
         {}},
        {"other types are their own chains",
         [](EventBusTest& t) {
             t.bus.Subscribe(t.Logging("a"));
             t.bus.UnsubscribeAll<PongEventArgs>();
             t.bus.Subscribe(EventHandler<PongEventArgs>(
                 [&t](engine::Object*, const PongEventArgs&) { t.log.push_back("pong"); }));
         },
         {"a1"}},
        {"the key is the type argument, not the payload's class",
         [](EventBusTest& t) {
             t.bus.Subscribe(EventHandler<LoudPingEventArgs>(
                 [&t](engine::Object*, const LoudPingEventArgs&) { t.log.push_back("loud"); }));
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventBusTest& t = *this;
        // Handlers left by earlier rows capture this same fixture and would still write to its
        // log, so all three chains are dropped.
        t.bus.UnsubscribeAll<PingEventArgs>();
        t.bus.UnsubscribeAll<PongEventArgs>();
        t.bus.UnsubscribeAll<LoudPingEventArgs>();
        t.log.clear();
        c.arrange(t);
        PostPing(1);
        EXPECT_EQ(t.log, c.want);
        EXPECT_TRUE(errors->calls.empty());
    }
}

TEST_F(EventBusTest, MemberHandlersAreEqualBySameMethodOnSameTarget) {
    Listener first(log, "first");
    Listener second(log, "second");
    bus.Subscribe(&first, &Listener::OnPing);
    bus.Subscribe(&second, &Listener::OnPing);
    // This builds a new handler, yet it matches the subscribed one because target and method are
    // the same. The second listener differs in its target and stays.
    bus.Unsubscribe(&first, &Listener::OnPing);
    PostPing(2);
    EXPECT_EQ(log, std::vector<std::string>{"second2"});
    bus.Unsubscribe(&second, &Listener::OnPing);
    std::vector<EventHandler<PingEventArgs>> chain;
    EXPECT_FALSE(bus.TryGetDelegate(chain));  // an emptied chain is dropped
}

TEST_F(EventBusTest, AFailingHandlerEndsThePostAndReachesTheErrorHandler) {
    bus.Subscribe(Logging("a"));
    bus.Subscribe(EventHandler<PingEventArgs>(
        [](engine::Object*, const PingEventArgs&) { throw std::runtime_error("second failed"); }));
    bus.Subscribe(Logging("c"));
    PingEventArgs args;
    args.value = 7;
    // The second handler throws, so the walk stops before c and only a7 is logged.
    bus.Post<PingEventArgs>(&sender, args);
    EXPECT_EQ(log, std::vector<std::string>{"a7"});
    ASSERT_EQ(errors->calls.size(), 1u);
    EXPECT_EQ(errors->calls[0].sender, &sender);
    // The error carries the address of the poster's own payload, not of a copy.
    EXPECT_EQ(errors->calls[0].eventArgs, &args);
    EXPECT_EQ(errors->calls[0].what, "second failed");
    // The chain stays subscribed.
    log.clear();
    // The same handler throws again, so c is still not reached and the error count rises to two.
    PostPing(8);
    EXPECT_EQ(log, std::vector<std::string>{"a8"});
    EXPECT_EQ(errors->calls.size(), 2u);
}

TEST_F(EventBusTest, WithoutAnErrorHandlerAFailureIsDropped) {
    bus.SetErrorHandler(nullptr);
    // Throws an int to show that the bus catches any type, not just std::exception.
    bus.Subscribe(EventHandler<PingEventArgs>([](engine::Object*, const PingEventArgs&) { throw 42; }));
    bus.Subscribe(Logging("after"));
    EXPECT_NO_THROW(PostPing(1));
    // Dropping the failure does not resume the walk: the later handler is still skipped.
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBusTest, AFailingErrorHandlerReachesThePoster) {
    class Throwing : public IEventBusErrorHandler {
      public:
        void OnError(const ErrorEventArgsBase&) override { throw std::logic_error("handler broke"); }
    };
    bus.SetErrorHandler(std::make_shared<Throwing>());
    bus.Subscribe(EventHandler<PingEventArgs>(
        [](engine::Object*, const PingEventArgs&) { throw std::runtime_error("x"); }));
    // The bus calls the error handler outside its try block, so the logic_error replaces the
    // original runtime_error and leaves Post.
    EXPECT_THROW(PostPing(1), std::logic_error);
}

// Each row posts 1 and then 2 without arranging again, so the second log shows what the first post
// did to the subscriptions.
TEST_F(EventBusTest, ReentrancyDuringAPost) {
    struct {
        std::string name;
        std::function<void(EventBusTest&)> arrange;
        std::vector<std::string> firstPost, secondPost;
    } cases[] = {
        {"a handler added during a post runs from the next post",
         [](EventBusTest& t) {
             t.bus.Subscribe(EventHandler<PingEventArgs>([&t](engine::Object*, const PingEventArgs& args) {
                 t.log.push_back("adder" + std::to_string(args.value));
                 // Without this check the second post would append another copy of the added
                 // handler.
                 if (args.value == 1)
                     t.bus.Subscribe(t.Logging("added"));
             }));
         },
         {"adder1"},
         {"adder2", "added2"}},
        {"a handler removed during a post still runs later in that post",
         [](EventBusTest& t) {
             // The remover and the chain hold copies of one handler, which compare equal, so
             // Unsubscribe finds it. The first post still walks the old two-handler chain; the
             // second finds only the remover.
             auto victim = std::make_shared<EventHandler<PingEventArgs>>(t.Logging("victim"));
             t.bus.Subscribe(
                 EventHandler<PingEventArgs>([&t, victim](engine::Object*, const PingEventArgs& args) {
                     t.log.push_back("remover" + std::to_string(args.value));
                     t.bus.Unsubscribe(*victim);
                 }));
             t.bus.Subscribe(*victim);
         },
         {"remover1", "victim1"},
         {"remover2"}},
        {"a handler that unsubscribes itself is not called again",
         [](EventBusTest& t) {
             // The handler object must exist before its lambda can refer to it. The lambda holds
             // it weakly, since a strong pointer would make the handler own itself and never be
             // freed.
             auto self = std::make_shared<EventHandler<PingEventArgs>>();
             *self = EventHandler<PingEventArgs>(
                 [&t, weak = std::weak_ptr(self)](engine::Object*, const PingEventArgs& args) {
                     t.log.push_back("once" + std::to_string(args.value));
                     if (auto me = weak.lock())
                         t.bus.Unsubscribe(*me);
                 });
             t.bus.Subscribe(*self);
             // Without this owner the weak pointer would have expired by the time of the post, and
             // the handler would stay subscribed.
             t.keepAlive = self;
         },
         {"once1"},
         {}},
        {"a nested post runs to completion before the outer post goes on",
         [](EventBusTest& t) {
             t.bus.Subscribe(EventHandler<PingEventArgs>([&t](engine::Object*, const PingEventArgs& args) {
                 t.log.push_back("outer" + std::to_string(args.value));
                 // Ends the recursion: 1 posts 10, and 10 posts nothing. The inner post logs
                 // outer10 and tail10 before the outer walk reaches tail1.
                 if (args.value < 10)
                     t.PostPing(args.value * 10);
             }));
             t.bus.Subscribe(t.Logging("tail"));
         },
         {"outer1", "outer10", "tail10", "tail1"},
         {"outer2", "outer20", "tail20", "tail2"}},
        {"unsubscribe all during a post finishes the snapshot",
         [](EventBusTest& t) {
             t.bus.Subscribe(EventHandler<PingEventArgs>([&t](engine::Object*, const PingEventArgs& args) {
                 t.log.push_back("clear" + std::to_string(args.value));
                 // Erases the chain from the bus, but the running post holds its own reference, so
                 // rest1 is still logged. The next post finds no chain.
                 t.bus.UnsubscribeAll<PingEventArgs>();
             }));
             t.bus.Subscribe(t.Logging("rest"));
         },
         {"clear1", "rest1"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bus.UnsubscribeAll<PingEventArgs>();
        log.clear();
        c.arrange(*this);
        PostPing(1);
        EXPECT_EQ(log, c.firstPost);
        // Only the log is cleared here; the chain stays as the first post left it.
        log.clear();
        PostPing(2);
        EXPECT_EQ(log, c.secondPost);
        EXPECT_TRUE(errors->calls.empty());
    }
}

}  // namespace

namespace {

TEST(EventBusDefaults, TheDefaultErrorHandlerLogsTheFailure) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture capture;
    EventBus bus;
    ASSERT_NE(bus.ErrorHandler(), nullptr);
    bus.Subscribe(EventHandler<PingEventArgs>(
        [](engine::Object*, const PingEventArgs&) { throw std::runtime_error("listener broke"); }));
    // A null sender is allowed. The temporary payload lives until Post returns, which is enough
    // because handlers and the error handler run within that call.
    bus.Post(nullptr, PingEventArgs{});
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Exception, "listener broke"));
}

}  // namespace
