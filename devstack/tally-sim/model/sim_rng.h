#pragma once
// Deterministic pseudo-random numbers: every value of the sample books is a pure function of the
// company seed and the thing it belongs to, so any voucher can be rebuilt on its own, in any order.

#include <cstdint>
#include <string_view>

namespace zuvo::sim {

inline uint64_t mix64(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

inline uint64_t hashText(std::string_view text)
{
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text)
        h = (h ^ c) * 0x100000001b3ULL;
    return mix64(h);
}

class SimRng
{
public:
    explicit SimRng(uint64_t seed) : m_state(mix64(seed)) {}
    SimRng(uint64_t seed, uint64_t stream) : m_state(mix64(mix64(seed) ^ mix64(stream + 0x51ed27))) {}

    uint64_t next() { return m_state = mix64(m_state); }
    // 0 .. n-1 (n > 0)
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }
    // lo .. hi inclusive
    int64_t range(int64_t lo, int64_t hi)
    {
        return lo + static_cast<int64_t>(next() % uint64_t(hi - lo + 1));
    }
    bool percent(int p) { return below(100) < uint32_t(p); }

private:
    uint64_t m_state;
};

} // namespace zuvo::sim
