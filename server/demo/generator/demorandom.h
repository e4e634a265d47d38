#pragma once

#include <cstdint>
#include <vector>

namespace server::demo {

// A small deterministic generator (splitmix64): the same seed gives the same data on every
// platform and standard library.
class DemoRandom
{
public:
    explicit DemoRandom(std::uint64_t seed)
        : m_state(seed)
    {
    }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // An integer in [low, high].
    int range(int low, int high) { return low + int(next() % std::uint64_t(high - low + 1)); }
    double unit() { return double(next() >> 11) / double(1ull << 53); }
    bool chance(double probability) { return unit() < probability; }
    template<typename T> const T &pick(const std::vector<T> &items)
    {
        return items[size_t(next() % items.size())];
    }

private:
    std::uint64_t m_state;
};

} // namespace server::demo
