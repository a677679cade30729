/*
 * Keeps one seed for the whole process, so every caller advances the same sequence.
 */
#include "plotlib/engine/RandomNumbers.h"

namespace Engine {

namespace {
uint32_t RandomSeed = 1;
}

void SeedRandom(uint32_t seed) {
    RandomSeed = seed;
}

int NextRandom() {
    RandomSeed = RandomSeed * 214013u + 2531011u;
    return static_cast<int>((RandomSeed >> 16) & 0x7FFFu);
}

} // namespace Engine
