/*
 * Checks which registered object answers a lookup by type, what a failed lookup reports, and that
 * refused registrations and destroyed services leave the list in order. Objects are asked for
 * through interfaces, through their own class and through a base, all from one list of
 * engine::Object pointers in which the earlier registration wins. The lookups compare addresses,
 * so the exact object that answered is known.
 */
#include "foundation/locator/ServiceLocator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/locator/ServiceNotFoundException.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn {
namespace {

// The interfaces do not derive from engine::Object, so getting from a registered object to one of
// them takes a run-time type check.
class IClock {
  public:
    virtual ~IClock() = default;
};
class IStore {
  public:
    virtual ~IStore() = default;
};
class INeverRegistered {
  public:
    virtual ~INeverRegistered() = default;
};

// One object behind two interfaces.
class ClockAndStore : public engine::Object, public IClock, public IStore {};
class OtherClock : public engine::Object, public IClock {};
class DerivedClock : public OtherClock {};

TEST(ServiceLocator, Lookups) {
    struct Fixture {
        ServiceLocator locator;
        ClockAndStore both;
        OtherClock other;
        DerivedClock derived;
    };
    struct {
        std::string name;
        std::function<void(Fixture&)> arrange;
        // Both sides return an untyped address. The two interfaces of ClockAndStore lie at
        // different addresses inside the object, so want must cast to the same type that lookup
        // asks for, or the comparison could fail although the right object answered.
        std::function<const void*(Fixture&)> lookup;
        std::function<const void*(Fixture&)> want;
    } cases[] = {
        {"an object answers its first interface", [](Fixture& f) { f.locator.Register(&f.both); },
         [](Fixture& f) { return f.locator.GetService<IClock>(); },
         [](Fixture& f) { return static_cast<IClock*>(&f.both); }},
        {"and its second interface", [](Fixture& f) { f.locator.Register(&f.both); },
         [](Fixture& f) { return f.locator.GetService<IStore>(); },
         [](Fixture& f) { return static_cast<IStore*>(&f.both); }},
        {"and its own class", [](Fixture& f) { f.locator.Register(&f.both); },
         [](Fixture& f) { return f.locator.GetService<ClockAndStore>(); },
         [](Fixture& f) { return &f.both; }},
        {"the first registered of two wins",
         [](Fixture& f) {
             f.locator.Register(&f.other);
             f.locator.Register(&f.both);
         },
         [](Fixture& f) { return f.locator.GetService<IClock>(); },
         [](Fixture& f) { return static_cast<IClock*>(&f.other); }},
        {"after unregistering it the other answers",
         [](Fixture& f) {
             f.locator.Register(&f.other);
             f.locator.Register(&f.both);
             EXPECT_TRUE(f.locator.Unregister(&f.other));
         },
         [](Fixture& f) { return f.locator.GetService<IClock>(); },
         [](Fixture& f) { return static_cast<IClock*>(&f.both); }},
        {"a subclass answers for its base", [](Fixture& f) { f.locator.Register(&f.derived); },
         [](Fixture& f) { return f.locator.GetService<OtherClock>(); },
         [](Fixture& f) { return static_cast<OtherClock*>(&f.derived); }},
        {"two objects of one class may both be registered",
         [](Fixture& f) {
             // Both objects count as OtherClock, the second by inheritance. If the second had been
             // refused, or dropped with the first, GetService would throw here instead of
             // returning it.
             f.locator.Register(&f.other);
             f.locator.Register(&f.derived);
             f.locator.Unregister(&f.other);
         },
         [](Fixture& f) { return f.locator.GetService<OtherClock>(); },
         [](Fixture& f) { return static_cast<OtherClock*>(&f.derived); }},
        {"or default of nothing matching is null", [](Fixture& f) { f.locator.Register(&f.other); },
         [](Fixture& f) { return f.locator.GetServiceOrDefault<IStore>(); },
         [](Fixture&) { return nullptr; }},
        {"or default on an empty locator is null", [](Fixture&) {},
         [](Fixture& f) { return f.locator.GetServiceOrDefault<IClock>(); },
         [](Fixture&) { return nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.arrange(f);
        EXPECT_EQ(c.lookup(f), c.want(f));
    }
}

TEST(ServiceLocator, GetServiceOnNothingNamesTheType) {
    ServiceLocator locator;
    OtherClock other;
    // The rows share one locator and run in order: the first needs it empty, and the second
    // registers a clock so that the search passes over an object that does not match.
    struct {
        std::string name;
        std::function<void()> lookup;
        std::string message;
        std::type_index type;
    } cases[] = {
        {"empty locator", [&] { locator.GetService<IClock>(); },
         "No service was found to match the given type Halvorn::(anonymous namespace)::IClock",
         typeid(IClock)},
        {"nothing of that type",
         [&] {
             locator.Register(&other);
             locator.GetService<INeverRegistered>();
         },
         "No service was found to match the given type Halvorn::(anonymous namespace)::INeverRegistered",
         typeid(INeverRegistered)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.lookup();
            ADD_FAILURE() << "no exception";
        } catch (const ServiceNotFoundException& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.ServiceType(), c.type);
        }
    }
}

TEST(ServiceLocator, RegistrationErrorsLeaveTheListUnchanged) {
    ServiceLocator locator;
    OtherClock clock;
    locator.Register(&clock);
    // The act of each row must throw one of the two caught types; a normal return is reported as a
    // failure, and another exception type escapes and fails the test.
    struct {
        std::string name;
        std::function<void()> act;
        std::string message;
    } cases[] = {
        {"register null", [&] { locator.Register(nullptr); }, "Value cannot be null. (Parameter 'service')"},
        {"unregister null", [&] { locator.Unregister(nullptr); },
         "Value cannot be null. (Parameter 'service')"},
        {"register the same object again", [&] { locator.Register(&clock); },
         "The service is already registered."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.act();
            ADD_FAILURE() << "no exception";
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.ParamName(), "service");
        } catch (const InvalidOperationException& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        // Checked after each row, since the next one relies on clock still being the single entry.
        EXPECT_EQ(locator.Services(), std::vector<engine::Object*>{&clock});
    }
    // The stranger has the same class as clock, so the false result and the unchanged list show
    // that Unregister goes by identity, not by type.
    OtherClock stranger;
    EXPECT_FALSE(locator.Unregister(&stranger));
    EXPECT_EQ(locator.Services(), std::vector<engine::Object*>{&clock});
}

TEST(ServiceLocator, ADestroyedServiceIsNoLongerAnswered) {
    ServiceLocator locator;
    OtherClock survivor;
    {
        // Registered first, so it answers while it lives. It is destroyed at the end of the block
        // without Unregister, and the lookup must then fall through to the survivor rather than
        // return a dead pointer.
        auto gone = std::make_unique<DerivedClock>();
        locator.Register(gone.get());
        locator.Register(&survivor);
        EXPECT_EQ(locator.GetService<OtherClock>(), gone.get());
    }
    EXPECT_EQ(locator.GetService<OtherClock>(), &survivor);
    // The dead entry is gone from the list too, not merely skipped by lookups.
    EXPECT_EQ(locator.Services(), std::vector<engine::Object*>{&survivor});
}

}  // namespace
}  // namespace Halvorn
