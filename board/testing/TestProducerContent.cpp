/*
 * Extends the board content with lamp oil, two cash items and a skip price, and builds generator
 * items on top of them. The constructor has to run before AddGenerator, whose production cost
 * points to the oil. A new generator drops level 1 of family A until SetDrops replaces that.
 */
#include "board/testing/TestProducerContent.h"

#include "state/appointments/AppointmentCostDescription.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/costs/CashCostDescription.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/ItemIdConstants.h"

TestProducerContent::TestProducerContent(TestBoardContent& board) : board(board) {
    TestItemDescriptions& descriptions = board.descriptions;
    oil = &descriptions.AddStackable(kOil, "LampOil", 100, true);
    // Oil carries its own recharge, with a duration of 60 and a refill cost of 10 cash.
    auto recharge = std::make_shared<RechargeableComponentDescription>();
    recharge->id = 3;
    recharge->rechargeDuration = 60;
    recharge->refillCosts.costs.push_back(std::make_shared<CashCostDescription>(10));
    oil->componentDescriptions.push_back(recharge);
    promoCash = &descriptions.AddStackable(kPromoCash, "Moonpearls", 0, true);
    descriptions.AddStackable(kPaidCash, "MoonpearlsBought", 0, true);
    auto skipPrice = std::make_shared<AppointmentCostDescription>();
    // The skip price is a description of its own, stored under this constant id rather than
    // attached to an item.
    skipPrice->id = ItemIdConstants::APPOINTMENT_COST_ID;
    skipPrice->cashPerHour = 20;
    descriptions.Add(skipPrice);
}

// The ids end up together in one outcome with a single probability. Calling it with {30101, 30102}
// and 50 makes one outcome of two items, not two outcomes of one.
std::shared_ptr<Outcome> TestProducerContent::Drop(std::vector<int> ids, float probability) {
    std::vector<DescriptionRef<ItemDescription>> items;
    for (int id : ids) items.push_back(DescriptionRef<ItemDescription>::ById(id));
    return std::make_shared<Outcome>(std::move(items), probability);
}

void TestProducerContent::SetDrops(GeneratorItemComponentDescription& generator,
                                   std::vector<std::shared_ptr<Outcome>> drops) {
    // Earlier drops are replaced, not added to. The generations share the same outcome objects, so
    // a later change to one outcome shows in each of them. A generator without generations is left
    // as it was.
    for (Generation& generation : generator.generationList) generation.possibleDrops = drops;
}

GeneratorItemComponentDescription& TestProducerContent::AddGenerator(int id,
                                                                     std::vector<GenerationSetup> generations,
                                                                     float cycleLength, bool automatic,
                                                                     bool free) {
    ItemDescription& item = board.descriptions.AddStackable(id, "Generator" + std::to_string(id), 0, true);
    auto recharge = std::make_shared<RechargeableComponentDescription>();
    recharge->id = 3;
    recharge->refillCosts.costs.push_back(std::make_shared<CashCostDescription>(10));
    recharge->rechargeWhenEmpty = true;
    recharge->autoCharge = false;
    item.componentDescriptions.push_back(recharge);
    // Only the concrete type depends on the automatic flag. The base pointer lets both kinds share
    // the setup below.
    std::shared_ptr<GeneratorItemComponentDescription> generator;
    if (automatic)
        generator = std::make_shared<AutoGeneratorItemComponentDescription>();
    else
        generator = std::make_shared<TapGeneratorItemComponentDescription>();
    generator->id = 4;
    generator->cycleLength = cycleLength;
    // A free generator keeps an empty cost list; otherwise producing costs one unit of oil.
    if (!free)
        generator->generationCosts.costs.push_back(std::make_shared<ResourceCostDescription>(oil, 1));
    // Setups become generations in the order given, each with its own capacity and refill time.
    // Their default drop is item 30101 with a probability of 100.
    for (const GenerationSetup& setup : generations) {
        Generation generation;
        generation.capacity = setup.capacity;
        generation.refillTimeLapse = setup.refillTimeLapse;
        generation.possibleDrops = {Drop({TestBoardContent::A(1)}, 100)};
        generator->generationList.push_back(generation);
    }
    item.componentDescriptions.push_back(generator);
    // The item's component list keeps the generator alive, so callers can go on adjusting it
    // through this reference.
    return *generator;
}
