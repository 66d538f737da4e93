#pragma once
// The game's one random generator (the 48-bit POSIX family), seeded once at launch.
// Every draw is a non-negative integer below 2^31; a choice among n values takes
// the draw modulo n. Only the main thread draws.

namespace com::zelbo::glyphfury {

void seedRandom(long seed);
long nextRandom();

} // namespace com::zelbo::glyphfury
