// What the publisher's panels cost on their first frame: their pictures are painted when first drawn,
// at the display's density (here 1280 x 720, where the splash is drawn at scale 1 and the panels at 1.5).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "art/art.h"
#include "platform/display.h"
#include "platform/library.h"

namespace {

struct NullSink : pf::RenderSink {
    void drawPicture(const pf::Picture&, const pf::Matrix&, double, const pf::Rect*) override {}
    void fillRect(const pf::Rect&, std::uint32_t, const pf::Matrix&, double, const pf::Rect*) override {}
    void drawText(const pf::TextField&, const pf::Matrix&, double, const pf::Rect*) override {}
};

void firstFrame(benchmark::State& state, const char* symbol, double scale) {
    art::init();
    NullSink sink;
    for (auto _ : state) {
        auto panel = pf::Library::instance().symbol(symbol);
        panel->scaleX = panel->scaleY = scale;
        pf::renderTree(*panel, sink);
    }
}

void BM_SplashFirstFrame(benchmark::State& state) {
    firstFrame(state, "splashScreen", 1);
}
void BM_AdvertisementFirstFrame(benchmark::State& state) {
    firstFrame(state, "HouseAdvertisement", 1.5);
}
void BM_VideoPanelFirstFrame(benchmark::State& state) {
    firstFrame(state, "RewardedVideo", 1.5);
}
BENCHMARK(BM_SplashFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AdvertisementFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VideoPanelFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
