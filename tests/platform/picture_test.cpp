// Pictures painted on demand: when they are painted, when their pixels go, and that what comes back is
// the same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/picture.h"

using namespace pf;

namespace {

class OnDemandPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::instance().reset();
        kept = repaintBudget();
    }
    void TearDown() override {
        setRepaintBudget(kept);
        Clock::instance().reset();
    }

    // A 10x10 picture whose pixels depend on its seed; counts how often it is painted.
    std::shared_ptr<Picture> make(std::uint32_t seed, int& paints) {
        return std::make_shared<Picture>(10, 10, 10.0, 10.0, [seed, &paints] {
            ++paints;
            auto p = std::make_shared<Picture>(10, 10, 10.0, 10.0);
            for (size_t i = 0; i < p->pixels().size(); ++i)
                p->editPixels()[i] = 0xFF000000u | (seed * 7919u + static_cast<std::uint32_t>(i));
            return p;
        });
    }

    std::size_t kept = 0;
};

TEST_F(OnDemandPicture, PaintedOnFirstNeedAndNotBefore) {
    int paints = 0;
    auto p = make(1, paints);
    EXPECT_FALSE(p->hasPixels());
    EXPECT_EQ(p->pixelWidth, 10);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(p->alphaAtUnits(20, 20), 0) << "a point outside needs no pixels";
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(p->alphaAtUnits(5, 5), 255) << "hit tests paint it";
    EXPECT_EQ(paints, 1);
    p->ensurePixels();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(p->pixelAt(3, 0), 0xFF000000u | (7919u + 3));
}

TEST_F(OnDemandPicture, OverTheBudgetTheLeastRecentlyUsedGoAndComeBackTheSame) {
    const std::size_t one = 10 * 10 * 4;
    setRepaintBudget(2 * one + repaintableBytes());
    int pa = 0, pb = 0, pc = 0, pd = 0;
    auto a = make(1, pa), b = make(2, pb), c = make(3, pc), d = make(4, pd);
    a->ensurePixels();
    Clock::instance().advance(100);
    b->ensurePixels();
    std::vector<std::uint32_t> first(a->pixels().begin(), a->pixels().end());

    Clock::instance().advance(100);
    c->ensurePixels();
    EXPECT_FALSE(a->hasPixels()) << "the oldest made room";
    EXPECT_TRUE(b->hasPixels());
    EXPECT_TRUE(c->hasPixels());

    // Everything in the current frame stays, even past the budget.
    b->ensurePixels();
    a->ensurePixels();
    EXPECT_TRUE(a->hasPixels() && b->hasPixels() && c->hasPixels());
    EXPECT_EQ(pa, 2);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), a->pixels().begin(), a->pixels().end()));
    d->ensurePixels();
    EXPECT_TRUE(a->hasPixels() && b->hasPixels() && c->hasPixels() && d->hasPixels());

    // Pixels somebody reads stay, and a picture that dies gives its bytes back.
    const std::size_t before = repaintableBytes();
    d->keepPixels();
    EXPECT_EQ(repaintableBytes(), before - one);
    EXPECT_FALSE(d->releasePixels());
    Clock::instance().advance(100);
    setRepaintBudget(0);
    int pe = 0;
    auto e = make(5, pe);
    e->ensurePixels();
    EXPECT_TRUE(d->hasPixels());
    EXPECT_FALSE(a->hasPixels() || b->hasPixels() || c->hasPixels());
    const std::size_t withE = repaintableBytes();
    e.reset();
    EXPECT_EQ(repaintableBytes(), withE - one);
}

TEST_F(OnDemandPicture, ReadPixelsArePaintedAndWrittenOnesKept) {
    const std::size_t one = 10 * 10 * 4;
    int paints = 0;
    auto p = make(1, paints);
    const std::size_t before = repaintableBytes();
    ASSERT_EQ(p->pixels().size(), 100u) << "reading paints";
    EXPECT_EQ(p->pixels()[3], 0xFF000000u | (7919u + 3));
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(repaintableBytes(), before + one);

    // Written pixels cannot be painted again the same: they stay, and leave the pool's count.
    p->editPixels()[0] = 0xFF123456u;
    EXPECT_EQ(repaintableBytes(), before);
    EXPECT_FALSE(p->releasePixels());
    Clock::instance().advance(100);
    setRepaintBudget(0);
    int others = 0;
    make(2, others)->ensurePixels();
    EXPECT_EQ(p->pixelAt(0, 0), 0xFF123456u);
    EXPECT_EQ(paints, 1);
}

} // namespace
