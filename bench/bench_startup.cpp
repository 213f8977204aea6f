// What the title costs to make at start-up: its pictures painted from nothing at the default window's
// scale (1280 x 768 over the 800 x 480 design), as the first title screen paints them.
#include <benchmark/benchmark.h>

#include "art/art.h"
#include "art/button.h"
#include "platform/library.h"

namespace {

void BM_TitlePictures(benchmark::State& state) {
    art::init();
    auto& lib = pf::Library::instance();
    lib.setDisplayScale(1.6, 1.6);
    for (auto _ : state) {
        lib.clearPictures();
        benchmark::DoNotOptimize(lib.picture("TitleBackground"));
        benchmark::DoNotOptimize(lib.picture("GameLogo"));
        benchmark::DoNotOptimize(art::Button::picture(art::ButtonStyle::play(200, 70), "PLAY", false));
    }
    lib.clearPictures();
    lib.setDisplayScale(1, 1);
}
BENCHMARK(BM_TitlePictures)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
