/*
 * Keeps one global generator state that each draw advances, so results depend on the seed and on
 * the order of calls. Both Range overloads and value() take their bits from NextBits.
 */
#include "engine/Random.h"

namespace engine {
namespace {
// xoshiro256** seeded by splitmix64: fast, good quality and identical on every platform
// (the standard distributions are not).
std::uint64_t state[4];

std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Seeds during static initialisation; from an all-zero state NextBits would return 0 forever.
struct Seeder {
    Seeder() { Random::Seed(20261223); }
} seeder;
} // namespace

void Random::Seed(std::uint64_t seed)
{
    for (auto& s : state) s = SplitMix(seed);
}

std::uint64_t Random::NextBits()
{
    const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min) return min;
    // Widened to 64 bits first, because the difference of two ints can overflow int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // limit is a multiple of span: for span 10 it ends in 610, so only the top 6 values are drawn
    // again.
    std::uint64_t r;
    do {
        r = NextBits();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::value()
{
    // A double holds 53 bits exactly; dividing by 2^53 - 1 makes 1 reachable.
    return static_cast<float>(static_cast<double>(NextBits() >> 11) / static_cast<double>((1ull << 53) - 1));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

} // namespace engine
