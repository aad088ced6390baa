// The hints manager with hints made in the test: which triggers run when, and that one hint
// runs at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/testing/UiFixture.h"
#include "foundation/locator/ServiceLocator.h"
#include "tutorial/hints/HintDescription.h"
#include "tutorial/hints/HintTrigger.h"
#include "tutorial/hints/HintsManager.h"

namespace {

using Journal = std::vector<std::string>;

// Empty, because the manager passes a hint on without looking into it.
class ProbeHint : public IHint {};

// Writes its calls to the journal and never finishes by itself; a test ends it by raising
// Completed.
class ProbeHandler : public IHintHandler {
  public:
    ProbeHandler(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    void Start() override { journal_.push_back(name_ + " handler start"); }
    void Stop() override { journal_.push_back(name_ + " handler stop"); }

  private:
    std::string name_;
    // All probes write to the same journal, so it shows the order of calls across triggers and
    // handlers.
    Journal& journal_;
};

// A trigger that a test fires by hand instead of by a change on the board.
class ProbeTrigger : public HintTrigger {
  public:
    ProbeTrigger(const HintDescription& description, std::string name, Journal& journal, bool& startable)
        : HintTrigger(description), name_(std::move(name)), journal_(journal), startable_(startable) {}
    bool CanBeStarted() override { return startable_; }
    void Start() override { journal_.push_back(name_ + " start"); }
    void Stop() override { journal_.push_back(name_ + " stop"); }
    void CleanUp() override { journal_.push_back(name_ + " clean"); }
    // Works whether or not the trigger was started; the manager hears it only while it listens to
    // this trigger.
    void Fire() { OnTrigger(std::make_shared<ProbeHint>(), hintDescription()); }

  private:
    std::string name_;
    Journal& journal_;
    // A reference into the description, so a test can change the answer after the trigger was
    // made.
    bool& startable_;
};

class ProbeHintDescription : public HintDescription {
  public:
    ProbeHintDescription(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}
    std::unique_ptr<HintTrigger> CreateTrigger(Halvorn::IServiceLocator&) const override {
        return std::make_unique<ProbeTrigger>(*this, name, journal, startable);
    }
    std::unique_ptr<IHintHandler> CreateHandler(std::shared_ptr<IHint>,
                                                Halvorn::IServiceLocator&) const override {
        auto handler = std::make_unique<ProbeHandler>(name, journal);
        lastHandler = handler.get();
        return handler;
    }
    std::string name;
    Journal& journal;
    // Mutable because the const CreateTrigger hands out a changeable reference to it.
    mutable bool startable = true;
    mutable ProbeHandler* lastHandler = nullptr;
};

class HintsManagerTest : public engine::testing::UiFixture {
  protected:
    HintsManagerTest() {
        manager = object->AddComponent<HintsManager>();
        manager->AssignServices(locator);
        // The oven is passed twice to show that a description is held once.
        manager->AddHints({&oven, &orders, &oven});
    }
    // The index follows the order in which the hints were added: 0 is the oven, 1 the orders. The
    // cast holds because only probe descriptions are added.
    ProbeTrigger& Trigger(std::size_t index) const {
        return static_cast<ProbeTrigger&>(*manager->hintTriggers[index]);
    }
    // Empties the journal, so each expectation sees just the calls made since the last one.
    Journal Take() {
        Journal taken;
        taken.swap(journal);
        return taken;
    }

    // Declared before the descriptions, which are constructed with a reference to it.
    Journal journal;
    ProbeHintDescription oven{"oven", journal};
    ProbeHintDescription orders{"orders", journal};
    Halvorn::ServiceLocator locator;
    engine::GameObject* object = engine::GameObject::Create("Controller");
    HintsManager* manager = nullptr;
};

TEST_F(HintsManagerTest, ATriggeredHintStopsEveryTriggerUntilItsHandlerCompletes) {
    EXPECT_EQ(manager->hints, (std::vector<const HintDescription*>{&oven, &orders})) << "each hint once";
    manager->InitializeTriggers();
    orders.startable = false;
    manager->StartTriggers();
    EXPECT_EQ(Take(), (Journal{"oven start"}));

    Trigger(0).Fire();
    // The orders trigger was never started, yet it is stopped too, since StopTriggers makes no
    // difference between them. Both stops come before the handler starts.
    EXPECT_EQ(Take(), (Journal{"oven stop", "orders stop", "oven handler start"}));
    ASSERT_NE(manager->currentHandler, nullptr);

    orders.startable = true;
    oven.startable = false;  // its tutorial is done now
    // Completion stops the handler and then asks each trigger again whether it may start. With the
    // two flags swapped, only the orders trigger starts.
    manager->currentHandler->Completed.Invoke();
    EXPECT_EQ(Take(), (Journal{"oven handler stop", "orders start"}));
    EXPECT_EQ(manager->currentHandler, nullptr);
}

TEST_F(HintsManagerTest, TwoTriggersFiringOnOneChangeRunOneHandler) {
    manager->InitializeTriggers();
    manager->StartTriggers();
    Take();
    Trigger(0).Fire();
    // Stopping the triggers has already removed the manager's listener from this one, so its event
    // starts no second handler.
    Trigger(1).Fire();  // the same change reached the other trigger too
    EXPECT_EQ(Take(), (Journal{"oven stop", "orders stop", "oven handler start"}));

    manager->InitializeTriggers();  // the board entered again without leaving
    // Two hints, each given a trigger by two calls, make four.
    ASSERT_EQ(manager->hintTriggers.size(), 4u) << "every trigger held twice";
}

TEST_F(HintsManagerTest, LeavingTheBoardClearsTheTriggersAndStopsTheHandler) {
    manager->InitializeTriggers();
    manager->StartTriggers();
    Trigger(1).Fire();
    Take();
    manager->ClearTriggers();
    // All triggers are stopped before the first is cleaned up, and the handler is stopped last.
    EXPECT_EQ(Take(),
              (Journal{"oven stop", "orders stop", "oven clean", "orders clean", "orders handler stop"}));
    EXPECT_TRUE(manager->hintTriggers.empty());

    // The next board starts afresh; the stopped handler is replaced by the next hint.
    manager->InitializeTriggers();
    manager->StartTriggers();
    // The old handler is still held but no longer subscribed, so it does not block the new hint.
    // It is set aside without a second stop, which is why no "orders handler stop" appears below.
    Trigger(0).Fire();
    EXPECT_EQ(Take(),
              (Journal{"oven start", "orders start", "oven stop", "orders stop", "oven handler start"}));
}

TEST_F(HintsManagerTest, DestroyingTheManagerStopsTheHandlerOnce) {
    manager->InitializeTriggers();
    manager->StartTriggers();
    Trigger(0).Fire();
    Take();
    engine::DestroyImmediate(manager);
    // Here the handler stops first and is let go, so the clearing of the triggers that follows
    // finds none to stop again.
    EXPECT_EQ(Take(),
              (Journal{"oven handler stop", "oven stop", "orders stop", "oven clean", "orders clean"}));
}

}  // namespace
