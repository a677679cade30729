#pragma once
// The pseudo-random generator of RND(): seed × 214013 + 2531011, bits 16-30 of the seed as the
// value, so every platform gives the same sequence. The RND statement seeds it.

#include <cstdint>

namespace Engine {

constexpr int RandomMaximum = 32767;

void SeedRandom(uint32_t seed);
// 0 .. RandomMaximum
int NextRandom();

} // namespace Engine
