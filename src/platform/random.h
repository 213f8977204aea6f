#pragma once
// A seedable source of uniform random numbers. The game draws from one default stream; effects make
// their own so that what they draw never changes a board.
#include <cstdint>
#include <random>

namespace pf {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : m_engine(seed) {}

    static Random& instance();

    void seed(std::uint64_t seed) { m_engine.seed(seed); }
    // Uniform in [0, 1), from the top 53 bits of one draw.
    double next();
    // Uniform in 0 .. n-1; 0 when n <= 0.
    int below(int n);

  private:
    std::mt19937_64 m_engine;
};

// The game's random(): the default stream.
double random();

} // namespace pf
