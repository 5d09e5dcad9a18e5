#include "filters/Random.h"

namespace Filters {

float RandomGenerator::next()
{
    // Xorshift32; the top 24 bits make the float exactly, below 1.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    ++m_draws;
    return float(m_state >> 8) * (1.0f / 16777216.0f);
}

RandomGenerator &Rnd()
{
    static RandomGenerator generator;
    return generator;
}

} // namespace Filters
