// The command framework: a run changes the live model, mirrors the change and asks for a save,
// or changes nothing at all; the registry holds one command per type.
#include "state/commands/ValidationService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/locator/ServiceNotFoundException.h"
#include "state/commands/ResourceItemCommands.h"
#include "state/commands/testing/CommandWorld.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// What the probe commands do, set by each test: commands are made by the registry, so their
// script is shared.
struct ProbeScript {
    // Static, because the tests never construct a command themselves and ProbeCommand and
    // OuterCommand write to one common log. Whatever a test sets here would carry over to the next
    // without Reset.
    static inline bool allow = true;
    static inline bool throwLive = false;
    static inline std::vector<std::string> calls;
    static inline const ItemDescription* item = nullptr;
    static void Reset() {
        allow = true;
        throwLive = false;
        calls.clear();
        item = nullptr;
    }
};

// A minimal command that adds one unit of the scripted item to both models and logs each half with
// its argument. The log shows which halves ran and in what order.
class ProbeCommand : public ValidationCommand {
  public:
    // Kept between the two halves of a run, so the mirror logs the same value the live change saw.
    // The next run on this instance overwrites it.
    int argument = 0;
    using ValidationCommand::Run;
    // Stores the argument before the base Run starts, since TryChangeModel and OfflineValidation
    // take no parameters and read it from the field. Declaring this overload would hide the
    // inherited Run, hence the using line above.
    void Run(int value, Action success, Action fail, bool forceFlush = false) {
        argument = value;
        ValidationCommand::Run(std::move(success), std::move(fail), forceFlush);
    }
    bool TryChangeModel() override {
        // Logged before the throw and the refusal, so an attempt leaves its "live" entry even when
        // nothing changes.
        ProbeScript::calls.push_back("live " + std::to_string(argument));
        if (ProbeScript::throwLive)
            throw Halvorn::InvalidOperationException("broken");
        // Refuses before touching the model, which keeps the promise that false means nothing has
        // changed.
        if (!ProbeScript::allow)
            return false;
        localUser()->AddItem(*ProbeScript::item, 1, true);
        return true;
    }
    void OfflineValidation() override {
        ProbeScript::calls.push_back("save " + std::to_string(argument));
        // Adds the same single unit as the live half; a different count would show up in
        // Differences().
        LocalUserNodeExtensions::AddItem(*localUserNode(), *ProbeScript::item, *uidPool(), 1);
    }
    void OnlineValidation() override { throw Halvorn::NotImplementedException(); }
};

// Runs a probe command from inside its own live change, as a merge drops an outcome.
class OuterCommand : public ProbeCommand {
  public:
    bool TryChangeModel() override {
        ProbeScript::calls.push_back("outer live");
        // Goes through the registry, so ProbeCommand has to be registered as well. The empty
        // failure action is skipped by the base Run, and forceFlush stays false.
        validationService->GetCommand<ProbeCommand>().Run(
            7, [] { ProbeScript::calls.push_back("inner done"); }, {});
        ProbeScript::calls.push_back("outer goes on");
        return true;
    }
    // Leaves out the item change: the inner command has already mirrored its own unit, and adding
    // it again would leave the save one ahead of the live model.
    void OfflineValidation() override { ProbeScript::calls.push_back("outer save"); }
};

// Adds no behaviour; it exists to have a type index different from its base's.
class OtherCommand : public ProbeCommand {};

class ValidationServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ProbeScript::Reset();
        // Set for each test because coins belongs to this fixture object and is a new description
        // every time.
        ProbeScript::item = &coins;
    }
    // Runs before the fixture's members are destroyed, so the shared script never keeps a pointer
    // to a description that is gone.
    void TearDown() override { ProbeScript::Reset(); }

    CommandWorld world;
    ItemDescription& coins = world.descriptions.AddStackable(10031, "Coins", 0, true);
    // Counted rather than flagged, so a callback that ran twice would fail the test too.
    int successes = 0;
    int failures = 0;
    ValidationCommand::Action success = [this] { ++successes; };
    ValidationCommand::Action failure = [this] { ++failures; };
};

TEST_F(ValidationServiceTest, GetCommandOfAnUnregisteredTypeFails) {
    try {
        world.validation->GetCommand<AddResourceItemValidationCommand>();
        FAIL() << "expected a missing-key error";
    } catch (const Halvorn::KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(),
                     "The given key 'AddResourceItemValidationCommand' was not present in the dictionary.");
    }
    world.validation->RegisterCommand<ProbeCommand>();
    EXPECT_NO_THROW(world.validation->GetCommand<ProbeCommand>());
    // Registering and then removing shows that the lookup depends on the current entry, not on
    // whether the type was ever known.
    world.validation->UnregisterCommand<ProbeCommand>();
    EXPECT_THROW(world.validation->GetCommand<ProbeCommand>(), Halvorn::KeyNotFoundException);
}

TEST_F(ValidationServiceTest, ASecondRegistrationFailsAndKeepsTheFirstInstance) {
    world.validation->RegisterCommand<ProbeCommand>();
    // Taken before the second registration, to compare addresses: a replaced instance would leave
    // references held by callers dangling.
    ProbeCommand* first = &world.validation->GetCommand<ProbeCommand>();
    EXPECT_THROW(world.validation->RegisterCommand<ProbeCommand>(), Halvorn::ArgumentException);
    EXPECT_EQ(&world.validation->GetCommand<ProbeCommand>(), first);
    world.validation->RegisterCommand<UseResourceItemValidationCommand>();
    try {
        world.validation->RegisterCommand<UseResourceItemValidationCommand>();
        FAIL() << "expected a duplicate-key error";
    } catch (const Halvorn::ArgumentException& e) {
        EXPECT_STREQ(
            e.what(),
            "An item with the same key has already been added. Key: UseResourceItemValidationCommand");
    }
    // A subclass is a type of its own.
    world.validation->RegisterCommand<OtherCommand>();
    // The cast brings both pointers to the same type for the comparison. OtherCommand derives from
    // ProbeCommand, yet its lookup finds its own entry because the key is the exact type.
    EXPECT_NE(static_cast<ProbeCommand*>(&world.validation->GetCommand<OtherCommand>()), first);
    EXPECT_NO_THROW(world.validation->UnregisterCommand<OuterCommand>()) << "never registered";
}

TEST_F(ValidationServiceTest, RegisteringGivesTheCommandItsServices) {
    world.validation->RegisterCommand<ProbeCommand>();
    const ProbeCommand& command = world.validation->GetCommand<ProbeCommand>();
    EXPECT_EQ(command.descriptionDatabase, &world.descriptions);
    EXPECT_EQ(command.validationService, world.validation.get());
    EXPECT_EQ(command.accountManager, &world.accountManager);
    EXPECT_EQ(command.userService, world.userService.get());
    EXPECT_EQ(command.eventBus, &world.eventBus);
    EXPECT_EQ(command.localUser(), &world.live());
    EXPECT_EQ(command.localUserNode(), &world.save());
    EXPECT_EQ(command.uidPool(), &world.uidPool());
}

TEST_F(ValidationServiceTest, AMissingServiceFailsTheRegistration) {
    // The event bus is the last service the base AssignServices asks for, so the four lookups
    // before it succeed and the failure comes at the final step.
    world.locator.Unregister(&world.eventBus);
    EXPECT_THROW(world.validation->RegisterCommand<ProbeCommand>(), Halvorn::ServiceNotFoundException);
    // The lookup throws before the command is put into the map, so no half-wired command can be
    // fetched later.
    EXPECT_FALSE(world.validation->IsRegistered(typeid(ProbeCommand)));
}

TEST_F(ValidationServiceTest, ASuccessfulRunChangesBothModelsAndRequestsOneSave) {
    world.validation->RegisterCommand<ProbeCommand>();
    auto& command = world.validation->GetCommand<ProbeCommand>();
    command.Run(1, success, failure);
    // The mirror comes after the live change and logs the same argument. Each half adds one coin,
    // so both models end with 1 and Differences() is empty.
    EXPECT_EQ(ProbeScript::calls, (std::vector<std::string>{"live 1", "save 1"}));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(world.live().GetItemCount(coins), 1);
    EXPECT_EQ(world.Differences(), "");
    EXPECT_EQ(world.store->writes(), 1);

    // Without a success callback the change is still mirrored and saved.
    world.store->CompleteAll();
    command.Run(2, nullptr, failure);
    EXPECT_EQ(world.Differences(), "");
    EXPECT_EQ(world.live().GetItemCount(coins), 2);
    EXPECT_EQ(world.store->writes(), 2);
    EXPECT_EQ(command.argument, 2) << "the one instance holds the latest run's argument";
}

TEST_F(ValidationServiceTest, ARefusedRunChangesNeitherModelAndSavesNothing) {
    world.validation->RegisterCommand<ProbeCommand>();
    ProbeScript::allow = false;
    world.validation->GetCommand<ProbeCommand>().Run(1, success, failure);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    // Only the live half was tried: a refusal skips Validate, and with it both the mirror and the
    // save request.
    EXPECT_EQ(ProbeScript::calls, (std::vector<std::string>{"live 1"}));
    EXPECT_EQ(world.live().GetItemCount(coins), 0);
    EXPECT_TRUE(world.save().items.empty());
    EXPECT_EQ(world.store->writes(), 0);

    // With no callbacks at all, nothing happens either.
    world.validation->GetCommand<ProbeCommand>().Run(2, nullptr, nullptr);
    EXPECT_EQ(world.store->writes(), 0);
    // The write count alone could miss a save loop that had started, so the flushing state is
    // checked as well.
    EXPECT_FALSE(world.userService->isFlushing());
}

TEST_F(ValidationServiceTest, AFailingLiveChangeReachesTheCallerWithNoCallbackAndNoSave) {
    world.validation->RegisterCommand<ProbeCommand>();
    ProbeScript::throwLive = true;
    EXPECT_THROW(world.validation->GetCommand<ProbeCommand>().Run(1, success, failure),
                 Halvorn::InvalidOperationException);
    // The sum is 0 only when neither callback ran, as both counters can only grow. The exception
    // leaves Run before Validate and before either branch's callback.
    EXPECT_EQ(successes + failures, 0);
    EXPECT_EQ(world.store->writes(), 0);
}

TEST_F(ValidationServiceTest, AnInnerCommandCompletesItsMirrorAndSaveRequestBeforeTheOuterGoesOn) {
    world.validation->RegisterCommand<ProbeCommand>();
    world.validation->RegisterCommand<OuterCommand>();
    world.validation->GetCommand<OuterCommand>().Run(1, [] { ProbeScript::calls.push_back("outer done"); },
                                                     {});
    // The entries from "live 7" to "inner done" sit between "outer live" and "outer goes on": the
    // inner run is complete, callback included, before the outer live change returns. Only then
    // does the outer mirror run.
    EXPECT_EQ(ProbeScript::calls, (std::vector<std::string>{"outer live", "live 7", "save 7", "inner done",
                                                            "outer goes on", "outer save", "outer done"}));
    // The inner save started a write; the outer request, made while it runs, waits for one more.
    EXPECT_EQ(world.store->writes(), 1);
    EXPECT_TRUE(world.userService->shouldFlush());
    // Completing the inner command's write lets the pending outer request start the second one.
    world.store->CompleteNext();
    EXPECT_EQ(world.store->writes(), 2);
}

TEST_F(ValidationServiceTest, AForcedRunSavesInsideABatch) {
    world.validation->RegisterCommand<ProbeCommand>();
    auto& command = world.validation->GetCommand<ProbeCommand>();
    world.validation->StartBatch();
    // This run still changes both models; the batch holds back only the write, so its coin waits
    // in the record.
    command.Run(1, success, failure, false);
    EXPECT_EQ(world.store->writes(), 0) << "held back by the batch";
    command.Run(2, success, failure, true);
    EXPECT_EQ(world.store->writes(), 1);
    // One coin from the held-back run and one from the forced run make 2, since a write takes the
    // whole record and not just the latest change.
    EXPECT_EQ(world.store->write(0).held.at(10031).units, 2) << "the forced write holds the batch's changes";
    // A forced save doesn't end the batch; that takes an EndBatch.
    EXPECT_TRUE(world.validation->isBatching);
}

}  // namespace
