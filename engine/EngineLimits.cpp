/*
 * Keeps the two process-wide limits in file-local variables and checks a requested block against
 * size overflow, a caller's count cap and the byte limit.
 */
#include "EngineLimits.h"

#include <limits>

namespace engine_limits {

namespace {

std::size_t allocation_limit = std::numeric_limits<std::size_t>::max();
double integer_sum_limit = 4503599627370496.0;  // 2^52

}  // namespace

std::size_t AllocationLimit() { return allocation_limit; }

void SetAllocationLimit(std::size_t bytes) { allocation_limit = bytes; }

bool MayAllocate(std::size_t count, std::size_t elementSize, std::size_t maxCount) {
    if (count > maxCount) return false;
    // Dividing the maximum avoids forming a product that wraps; zero-size elements skip the check.
    if (elementSize != 0 && count > std::numeric_limits<std::size_t>::max() / elementSize) return false;
    return count * elementSize <= allocation_limit;
}

double IntegerSumLimit() { return integer_sum_limit; }

void SetIntegerSumLimit(double bound) { integer_sum_limit = bound; }

}  // namespace engine_limits
