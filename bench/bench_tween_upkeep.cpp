// What one tween or frame listener costs to start, kill and remove while others run: each benchmark runs
// with 10 and with 10,000 others, and the two figures should match. The clock stands still, so the
// running ones never end.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/tween.h"

namespace {

constexpr double LONG_SECONDS = 1000;

// `count` sprites, each with a running tween of x, and `count` more, each listening for display frames.
struct Crowd {
    std::vector<std::shared_ptr<pf::Sprite>> tweened, listening;
    explicit Crowd(int count) {
        pf::Clock::instance().reset();
        for (int i = 0; i < count; ++i) {
            auto s = std::make_shared<pf::Sprite>();
            pf::Tweens::to(s, LONG_SECONDS, {{pf::Prop::X, 100}});
            tweened.push_back(s);
            auto l = std::make_shared<pf::Sprite>();
            l->addEventListener(pf::EventType::ENTER_FRAME, pf::ListenerKey{this, 0}, [](pf::Event&) {});
            listening.push_back(l);
        }
    }
    ~Crowd() { pf::Clock::instance().reset(); }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;
};

void checkCrowd(benchmark::State& state, size_t expected) {
    if (pf::Tweens::count() != expected) state.SkipWithError("the running tweens did not stay as many");
}

// A tween starts on a sprite of its own, and killTweensOf ends it.
void BM_TweenStartAndKill(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    auto spare = std::make_shared<pf::Sprite>();
    for (auto _ : state) {
        pf::Tweens::to(spare, LONG_SECONDS, {{pf::Prop::Y, 50}, {pf::Prop::Alpha, 0}});
        pf::Tweens::killTweensOf(spare.get());
    }
    checkCrowd(state, crowd.tweened.size());
}
BENCHMARK(BM_TweenStartAndKill)->Arg(10)->Arg(10000);

// The same ten sprites take turns, whatever the crowd, so that only the crowd's size differs.
constexpr size_t TURNS = 10;

// A tween starts on a sprite that is already tweening x, takes x over and so ends the older tween.
void BM_TweenStartOverwriting(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    size_t next = 0;
    for (auto _ : state) {
        pf::Tweens::to(crowd.tweened[next], LONG_SECONDS, {{pf::Prop::X, 200}});
        next = (next + 1) % TURNS;
    }
    checkCrowd(state, crowd.tweened.size());
}
BENCHMARK(BM_TweenStartOverwriting)->Arg(10)->Arg(10000);

// A delayed call is made and killed through its handle before it comes due.
void BM_DelayedCallStartAndKill(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    int calls = 0;
    for (auto _ : state) {
        pf::TweenHandle call = pf::Tweens::delayedCall(LONG_SECONDS, [&] { ++calls; });
        call.kill();
    }
    checkCrowd(state, crowd.tweened.size());
    if (calls != 0) state.SkipWithError("a killed call ran");
}
BENCHMARK(BM_DelayedCallStartAndKill)->Arg(10)->Arg(10000);

// One more sprite starts listening for display frames and stops again.
void BM_FrameListenerAddAndRemove(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    auto spare = std::make_shared<pf::Sprite>();
    const pf::ListenerKey key{&crowd, 1};
    for (auto _ : state) {
        spare->addEventListener(pf::EventType::ENTER_FRAME, key, [](pf::Event&) {});
        spare->removeEventListener(pf::EventType::ENTER_FRAME, key);
    }
}
BENCHMARK(BM_FrameListenerAddAndRemove)->Arg(10)->Arg(10000);

// A listening sprite is destroyed (it leaves the frame listeners on its way) and a new one takes its place.
void BM_FrameListenerDestroyed(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    size_t next = 0;
    for (auto _ : state) {
        auto fresh = std::make_shared<pf::Sprite>();
        fresh->addEventListener(pf::EventType::ENTER_FRAME, pf::ListenerKey{&crowd, 0}, [](pf::Event&) {});
        crowd.listening[next] = std::move(fresh);
        next = (next + 1) % TURNS;
    }
}
BENCHMARK(BM_FrameListenerDestroyed)->Arg(10)->Arg(10000);

} // namespace
