/*
 * Each draw advances one 32-bit state, wrapping on overflow, and returns bits 16 to 30: state 1
 * becomes 2745024, giving 41.
 */
#include "platform/Random.h"

namespace platform {

namespace {
std::uint32_t g_state = 1;
std::uint64_t g_draws = 0;
}  // namespace

int Rand() {
    g_state = g_state * 214013u + 2531011u;
    ++g_draws;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

void RandReset() {
    g_state = 1;
    g_draws = 0;
}

std::uint64_t RandDrawCount() {
    return g_draws;
}

}  // namespace platform
