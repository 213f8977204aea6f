/*
 * Turns each 64-bit engine draw into a fraction or bounded integer.
 */
#include "platform/random.h"

namespace pf {

Random& Random::instance() {
    static Random r;
    return r;
}

double Random::next() {
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

int Random::below(int n) {
    // Returns without drawing, so the stream does not advance.
    if (n <= 0) return 0;
    return static_cast<int>(next() * n);
}

double random() {
    return Random::instance().next();
}

} // namespace pf
