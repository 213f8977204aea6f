// Painting each of the battle screen's panel, portrait, control and box pictures at 1280x768
// (scale 1.6), as the first battle of a run does: each should take well under 25 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "art/art.h"
#include "platform/library.h"

namespace {

void paintPicture(benchmark::State& state, const std::string& name) {
    art::init();
    auto& lib = pf::Library::instance();
    lib.setDisplayScale(1.6, 1.6);
    for (auto _ : state) {
        lib.clearPictures();
        benchmark::DoNotOptimize(lib.picture(name));
    }
    lib.clearPictures();
}

const bool registered = [] {
    for (const char* name : {"BattleBackground", "BoardBackdrop", "StatusPanel1", "Portrait1", "Portrait7",
                             "PauseButton", "ResultWon", "ResultLost", "PauseBox", "MusicOff", "SoundOn"})
        benchmark::RegisterBenchmark((std::string("HudPicture/") + name).c_str(), paintPicture,
                                     std::string(name))
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
