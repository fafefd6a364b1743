#include "slot/slotmachine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

int reelDigit(double r) { return std::clamp(static_cast<int>(std::floor(r * 10.0)), 0, 9); }

bool ReelDraw::anySeven() const { return std::ranges::find(digits, LuckyDigit) != digits.end(); }

bool ReelDraw::allSevens() const
{
    return std::ranges::all_of(digits, [](int digit) { return digit == LuckyDigit; });
}

ReelDraw drawReels(const RandomSource &random)
{
    ReelDraw draw;
    for (int &digit : draw.digits)
        digit = reelDigit(random());
    return draw;
}

std::uint32_t clockSeed()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq sequence{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    std::uint32_t seed = 0;
    sequence.generate(&seed, &seed + 1);
    return seed;
}
