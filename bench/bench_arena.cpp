#include <benchmark/benchmark.h>

#include <string>

#include "art/art.h"
#include "platform/library.h"

namespace {

// Painting one lane picture at a 1280 x 768 display's scale, as the battle screen does on first use:
// the backdrops 1-6, the foregrounds 7-15, then the two headquarters.
void BM_ArenaPicture(benchmark::State& state) {
    art::init();
    auto& lib = pf::Library::instance();
    lib.setDisplayScale(1.6, 1.6);
    const int i = static_cast<int>(state.range(0));
    const std::string name = i <= 6    ? "ArenaBackground" + std::to_string(i)
                             : i <= 15 ? "ArenaForeground" + std::to_string(i - 6)
                                       : "Headquarters" + std::to_string(i - 15);
    for (auto _ : state) {
        lib.clearPictures();
        benchmark::DoNotOptimize(lib.picture(name));
    }
    state.SetLabel(name);
    lib.clearPictures();
    lib.setDisplayScale(1, 1);
}
BENCHMARK(BM_ArenaPicture)->DenseRange(1, 17)->Unit(benchmark::kMillisecond);

} // namespace
