#pragma once

#include <utility>
#include <vector>

#include "board/producers/MixerItemComponent.h"
#include "board/testing/TestProducerContent.h"

// A mixer made in code on top of the producer content: a stack (component 2), a recharge
// (component 3, the mixing time) and the mixer component (4), free to produce; each recipe's
// units drop one item of family A level 5.
struct TestMixerRecipe {
    // Item description id and units required, in recipe order.
    std::vector<std::pair<int, int>> ingredients;
    int capacity = 2;
    float mixingTime = 120;
};

MixerItemComponentDescription& AddTestMixer(TestProducerContent& producers, int id,
                                            const std::vector<TestMixerRecipe>& recipes);
