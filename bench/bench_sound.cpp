// What the sounds cost to make: each is synthesised on its first use, so "Menu" is paid at start-up
// (the title asks for it) and the rest when a battle first needs them.
#include <benchmark/benchmark.h>

#include "art/sounds.h"

namespace {

void BM_SynthesiseAllSounds(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& name : art::soundNames())
            benchmark::DoNotOptimize(art::makeSound(name));
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SynthesiseOne(benchmark::State& state, const char* name) {
    for (auto _ : state)
        benchmark::DoNotOptimize(art::makeSound(name));
}
BENCHMARK_CAPTURE(BM_SynthesiseOne, Menu, "Menu")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SynthesiseOne, Battle, "Battle")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SynthesiseOne, LastBattle, "LastBattle")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SynthesiseOne, MatchSFX, "MatchSFX")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
