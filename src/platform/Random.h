#pragma once
// The program's one random generator: a 15-bit linear congruential generator that is never
// seeded, so every run replays the same sequence. Everything that draws random numbers draws
// from it, in a fixed order, which makes a run deterministic.
#include <cstdint>

namespace platform {

// Next value, 0..32767.
int Rand();

// Test hooks: start the sequence over, and count the draws made since the last reset.
void RandReset();
std::uint64_t RandDrawCount();

}  // namespace platform
