/*
 * Checks that a seed fixes the sequence of numbers, that restarting and the shared default stream
 * follow it, and that results stay within their ranges.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> draws(pf::Random& r, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(r.next());
    return v;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    pf::Random a(42), b(42), c(43);
    const auto first = draws(a, 100);
    EXPECT_EQ(draws(b, 100), first);
    EXPECT_NE(draws(c, 100), first);

    // By now a is 100 draws into its stream, so equality shows a real restart.
    a.seed(42);
    EXPECT_EQ(draws(a, 100), first) << "seed() restarts the stream";

    pf::Random::instance().seed(42);
    EXPECT_EQ(pf::random(), first[0]) << "random() reads the default stream";
}

TEST(RandomTest, ValuesStayInRange) {
    pf::Random r(7);
    for (int i = 0; i < 20000; ++i) {
        double u = r.next();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    // With n = 1 the only allowed result is 0.
    for (int n : {1, 2, 6, 1000}) {
        for (int i = 0; i < 2000; ++i) {
            int k = r.below(n);
            ASSERT_GE(k, 0) << "n = " << n;
            ASSERT_LT(k, n) << "n = " << n;
        }
    }
    // An empty or negative range gives 0 instead of failing.
    EXPECT_EQ(r.below(0), 0);
    EXPECT_EQ(r.below(-3), 0);
}

} // namespace
