#pragma once

#include <QRandomGenerator>

#include <array>
#include <cstdint>
#include <functional>

// The rules of the slot machine, free of widgets.

// A source of uniform numbers r with 0 <= r < 1.
using RandomSource = std::function<double()>;
// The sound a pull makes when it shows a 7.
using Beep = std::function<void()>;

inline constexpr int LuckyDigit = 7;

// The digit a reel shows for a draw r: the whole part of r x 10. A draw outside
// [0, 1), which a substituted source may give, still gives a single digit.
int reelDigit(double r);

struct ReelDraw
{
    std::array<int, 3> digits{};

    bool anySeven() const;
    bool allSevens() const;
};

// Draws reel 1, reel 2 and reel 3, in that order.
ReelDraw drawReels(const RandomSource &random);

// The machine's own generator: uniform in [0, 1), seeded from the clock at
// each load of the window.
class UniformRandom
{
public:
    void seed(std::uint32_t seed) { m_generator.seed(seed); }
    double operator()() { return m_generator.generateDouble(); }

private:
    QRandomGenerator m_generator;
};

// A seed taken from the clock: different on every call within a run.
std::uint32_t clockSeed();
