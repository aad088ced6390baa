#pragma once

#include <vector>

#include "board/producers/ProducerItemComponentDescription.h"
#include "board/testing/TestBoardContent.h"

class GeneratorItemComponentDescription;

// Producers and what they spend, made in code for the board's tests, on top of the board
// content: lamp oil (the energy, 10033: a stack of 100 that recharges 1 unit per 60 s run), the
// two kinds of cash (10034, 10035) and the default skip price (10001: 20 cash an hour).
//
// A producer item carries a stack (component 2, no limit of its own), a recharge (3: no
// duration of its own, refilled for 10 cash, only when empty, never automatically) and its
// producer component (4).
struct TestProducerContent {
    static constexpr int kOil = 10033;
    static constexpr int kPromoCash = 10034;
    static constexpr int kPaidCash = 10035;

    struct GenerationSetup {
        int capacity;
        float refillTimeLapse;
    };

    explicit TestProducerContent(TestBoardContent& board);

    TestBoardContent& board;
    ItemDescription* oil = nullptr;
    ItemDescription* promoCash = nullptr;

    // A tap generator (or, when automatic, an automatic one) of the given generations, each
    // dropping one item of family A level 1; it costs one oil per production unless free.
    GeneratorItemComponentDescription& AddGenerator(int id, std::vector<GenerationSetup> generations,
                                                    float cycleLength, bool automatic = false,
                                                    bool free = false);
    // The outcomes every generation of the producer drops.
    static void SetDrops(GeneratorItemComponentDescription& generator,
                         std::vector<std::shared_ptr<Outcome>> drops);
    static std::shared_ptr<Outcome> Drop(std::vector<int> ids, float probability);
};
