/*
 * Checks the order and the snapshot rule of event raises, and that handlers of dead objects are
 * skipped. Handlers write to a trace string or a counter, so one comparison shows which ran, in
 * what order and with which argument. The table test gives each case a new event, listener and
 * trace; the last test raises the same event before and after one of its listeners is destroyed.
 */
#include "engine/core/Event.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Not derived from Object, so Add binds it without a liveness check; it must outlive the raises
// that call it, as must the string it writes to.
struct Listener {
    std::string* trace;
    void OnA(int v) { *trace += "a" + std::to_string(v); }
    void OnB(int v) { *trace += "b" + std::to_string(v); }
};

TEST(Event, MulticastSemantics) {
    struct Case {
        const char* name;
        std::function<void(Event<int>&, Listener&, std::string&)> act;
        std::string want;
    };
    const Case cases[] = {
        {"subscribe twice calls twice",
         [](Event<int>& e, Listener& l, std::string&) {
             e.Add(&l, &Listener::OnA);
             e.Add(&l, &Listener::OnA);
             e.Invoke(1);
         },
         "a1a1"},
        {"remove takes out one occurrence",
         [](Event<int>& e, Listener& l, std::string&) {
             e.Add(&l, &Listener::OnA);
             e.Add(&l, &Listener::OnB);
             e.Add(&l, &Listener::OnA);
             // The search runs from the back, so the third subscription goes and "a2b2" remains;
             // taking the first would give "b2a2".
             e.Remove(&l, &Listener::OnA);
             e.Invoke(2);
         },
         "a2b2"},
        {"removal during a raise affects the next raise only",
         [](Event<int>& e, Listener& l, std::string& t) {
             // Captured by reference, because the removing handler must be subscribed first,
             // before the id it removes exists. The raise with 3 still calls OnB from its snapshot
             // ("xb3"); the raise with 4 finds only the first handler ("x").
             Event<int>::Id second = 0;
             e.Add([&](int) {
                 t += "x";
                 e.Remove(second);
             });
             second = e.Add(&l, &Listener::OnB);
             e.Invoke(3);
             e.Invoke(4);
         },
         "xb3x"},
        {"raise during a raise runs nested",
         [](Event<int>& e, Listener&, std::string& t) {
             e.Add([&](int v) {
                 t += "<" + std::to_string(v);
                 // Ends the recursion: the raise with 1 writes "<1", the inner raise with 0 writes
                 // "<0>", then the outer one closes with ">".
                 if (v > 0)
                     e.Invoke(v - 1);
                 t += ">";
             });
             e.Invoke(1);
         },
         "<1<0>>"},
        {"subscribe during a raise is not called in that raise",
         [](Event<int>& e, Listener& l, std::string& t) {
             e.Add([&](int) {
                 t += "s";
                 // OnA joins a new list while the running raise keeps walking the old one, so no
                 // "a5" follows the "s".
                 e.Add(&l, &Listener::OnA);
             });
             e.Invoke(5);
         },
         "s"},
        {"remove by owner",
         [](Event<int>& e, Listener& l, std::string& t) {
             // A lambda has no object of its own, so the owner is passed explicitly; the next one
             // has none and survives RemoveOwner.
             e.Add([&](int) { t += "o"; }, &l);
             e.Add([&](int) { t += "k"; });
             e.RemoveOwner(&l);
             e.Invoke(6);
         },
         "k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string trace;
        Listener listener{&trace};
        Event<int> event;
        c.act(event, listener, trace);
        EXPECT_EQ(trace, c.want);
    }
}

TEST(Event, RemovingAnUnknownHandlerChangesNothing) {
    std::string trace;
    Listener l{&trace};
    Event<int> e;
    e.Add(&l, &Listener::OnA);
    // The owner matches but the method does not, and both are needed for a removal.
    EXPECT_FALSE(e.Remove(&l, &Listener::OnB));
    // Ids count up from 1 in each event, so 999 was never given out here.
    EXPECT_FALSE(e.Remove(Event<int>::Id{999}));
    EXPECT_EQ(e.Count(), 1u);
}

// Deriving from Object makes Add capture the life token and test it before each call.
struct ObjectListener : Object {
    int* calls;
    void On(int) { ++*calls; }
};

TEST(Event, AHandlerOfADestroyedObjectIsSkippedAndTheOthersStillRun) {
    Event<int> event;
    int destroyedCalls = 0;
    int liveCalls = 0;
    auto destroyed = std::make_unique<ObjectListener>();
    destroyed->calls = &destroyedCalls;
    ObjectListener live;
    live.calls = &liveCalls;
    event.Add(destroyed.get(), &ObjectListener::On);
    event.Add(&live, &ObjectListener::On);
    event.Invoke(1);
    // The subscription stays in the list; its handler reads the shared token, which outlives the
    // object, and returns before using the pointer.
    destroyed.reset();
    event.Invoke(2);
    EXPECT_EQ(destroyedCalls, 1);
    EXPECT_EQ(liveCalls, 2);
}

}  // namespace
}  // namespace engine
