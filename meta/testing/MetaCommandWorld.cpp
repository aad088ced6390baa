/*
 * Keeps a test's game clock and frame loop in step and builds reward lists. Both the clock and the
 * routine manager are reached through the locator.
 */
#include "meta/testing/MetaCommandWorld.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "state/meta_api/ResourceRewardDescription.h"

MetaCommandWorld::MetaCommandWorld() {
    routines = engine::GameObject::Create("Routines")->AddComponent<Halvorn::RuntimeRoutineManager>();
    locator.Register(&clock);
    locator.Register(routines);
}

MetaCommandWorld::~MetaCommandWorld() {
    // The UI runtime was built on the frame loop, so it goes first; tweens are static and are
    // cleared so none reach the next test.
    ui.reset();
    runtime.reset();
    engine::Tweens::Clear();
}

void MetaCommandWorld::Pass(double seconds, double secondsPerFrame) {
    // Whole frames only: 0.6 seconds at 0.25 per frame runs three frames and passes 0.75.
    for (double passed = 0; passed < seconds; passed += secondsPerFrame) {
        // The clock moves first, so code run by the frame reads the new time.
        clock.Advance(secondsPerFrame);
        runtime->Step(secondsPerFrame);
    }
}

RewardsDescription Resources(std::initializer_list<std::pair<const ItemDescription*, int>> entries) {
    RewardsDescription rewards;
    for (const auto& [resource, count] : entries) {
        auto entry = std::make_shared<ResourceRewardDescription>();
        entry->resourceItemDescription = resource;
        entry->count = count;
        rewards.rewards.push_back(entry);
    }
    return rewards;
}
