#pragma once
// The program's one random generator: uniform single-precision values in
// [0, 1). It starts from a fixed state (never seeded from the clock), so the
// sequence is the same after every start, and every draw continues it.
#include <cstdint>

namespace Filters {

class RandomGenerator
{
public:
    RandomGenerator() = default;
    // A generator that goes on from state, as another was when it had it.
    explicit RandomGenerator(std::uint32_t state) : m_state(state) {}

    float next();
    std::uint32_t state() const { return m_state; }
    std::uint64_t draws() const { return m_draws; }

private:
    std::uint32_t m_state = 0x2545F491u;
    std::uint64_t m_draws = 0;
};

// The program-wide generator, shared by Defuse and Add noise.
RandomGenerator &Rnd();

} // namespace Filters
