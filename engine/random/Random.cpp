/*
 * Forwards static draws to a process-wide current source, which is the standard generator until
 * SetSource replaces it.
 */
#include "engine/random/Random.h"

namespace engine {
namespace {

// The order matters: current is initialised from standard, so standard must be declared first.
struct Shared {
    std::shared_ptr<SeededRandom> standard = std::make_shared<SeededRandom>();
    std::shared_ptr<IRandomSource> current = standard;
};

Shared& TheShared() {
    static Shared shared;
    return shared;
}

}  // namespace

float Random::Value() {
    return TheShared().current->Value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    return TheShared().current->Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return TheShared().current->Range(minInclusive, maxInclusive);
}

// Seeds the standard generator even while another source is in place, whose draws stay unaffected.
void Random::InitState(int32_t seed) {
    TheShared().standard->Seed(seed);
}

std::shared_ptr<IRandomSource> Random::SetSource(std::shared_ptr<IRandomSource> source) {
    auto& shared = TheShared();
    std::shared_ptr<IRandomSource> previous = std::move(shared.current);
    shared.current = source ? std::move(source) : shared.standard;
    return previous;
}

}  // namespace engine
