// Process-wide limits of the engine. Real pictures reach the paths behind them only when memory
// runs out or a group's sums outgrow the exact range of a double; tests lower them to get there.
#pragma once

#include <cstddef>

namespace engine_limits {

// Largest single block, in bytes, that the engine asks for (planes, point buffer, scan tables).
// Unlimited by default.
std::size_t AllocationLimit();
void SetAllocationLimit(std::size_t bytes);

// True when `count` elements of `elementSize` bytes can be asked for: the size neither
// overflows nor exceeds the allocation limit or `maxCount`.
bool MayAllocate(std::size_t count, std::size_t elementSize, std::size_t maxCount);

// A scan sums a group in integers when the largest sum it can reach stays below this bound
// (well inside the range where doubles hold whole numbers exactly); otherwise it sums in doubles
// in pixel order, which is how a plain column-by-column scan rounds.
double IntegerSumLimit();
void SetIntegerSumLimit(double bound);

}  // namespace engine_limits
