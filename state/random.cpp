/*
 * Wraps the C library's process-wide generator, where the same seed repeats the same draws.
 */
#include "state/random.h"

#include <cstdlib>

namespace com::zelbo::glyphfury {

void seedRandom(long seed) {
    srand48(seed);
}

long nextRandom() {
    return lrand48();
}

} // namespace com::zelbo::glyphfury
