#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "art/art.h"
#include "art/units.h"
#include "platform/library.h"

namespace {

// Painting every soldier, arrow and fireball picture at a 1280 x 768 display's scale, as the first
// battles do between them.
void BM_AllUnitPictures(benchmark::State& state) {
    art::init();
    auto& lib = pf::Library::instance();
    lib.setDisplayScale(1.6, 1.6);
    std::vector<std::string> names;
    for (int k = 1; k <= art::UNIT_KINDS; ++k)
        for (int l = 1; l <= art::UNIT_LEVELS; ++l)
            for (int i = 1; i <= art::UNIT_PICTURES; ++i)
                names.push_back(art::unitPictureName(k, l, i));
    names.insert(names.end(), {"ARROW", "FIREBALL1", "FIREBALL2"});
    for (auto _ : state) {
        lib.clearPictures();
        for (const std::string& name : names)
            benchmark::DoNotOptimize(lib.picture(name));
    }
    lib.clearPictures();
    lib.setDisplayScale(1, 1);
}
BENCHMARK(BM_AllUnitPictures)->Unit(benchmark::kMillisecond);

} // namespace
