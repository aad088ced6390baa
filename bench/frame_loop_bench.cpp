// Frame-loop cost: an empty frame, a frame with many idle components, and a
// frame with many routines that wait one frame at a time. Targets on the
// development machine: under 100 ns per component and 200 ns per routine step.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Does nothing, every frame.
class Idle : public engine::Component {
  public:
    void Update() override {}
    void LateUpdate() override {}
};

class Host : public engine::Component {};

engine::Routine WaitForever() {
    for (;;) co_yield nullptr;
}

void PerItem(benchmark::State& state, const char* name, int items) {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(items),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EmptyFrame(benchmark::State& state) {
    auto runtime = engine::Runtime::WithManualClock();
    for (auto _ : state) runtime->Step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithIdleComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto runtime = engine::Runtime::WithManualClock();
    for (int i = 0; i < count; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
    runtime->Step(kFrame);  // Start runs once, outside the measurement
    for (auto _ : state) runtime->Step(kFrame);
    PerItem(state, "s_per_component", count);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto runtime = engine::Runtime::WithManualClock();
    // A handful of owners, as in the game: routines belong to a few managers and views.
    Host* hosts[16];
    for (auto*& h : hosts) h = engine::GameObject::Create("host")->AddComponent<Host>();
    for (int i = 0; i < count; ++i) hosts[i % 16]->StartRoutine(WaitForever());
    runtime->Step(kFrame);
    for (auto _ : state) runtime->Step(kFrame);
    PerItem(state, "s_per_routine_step", count);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
