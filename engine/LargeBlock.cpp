/*
 * Owns one byte block that comes either from malloc or, on Linux builds without AddressSanitizer,
 * from an anonymous mapping of whole 2 MiB pages once the request reaches that size. Resize builds
 * the new block in a temporary and swaps it in only on success, so a failure leaves the old block
 * intact. Copy and move assignment reuse the same swap, and mapped_ tells Clear whether to unmap
 * or free.
 */
#include "LargeBlock.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "EngineLimits.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRACIMOND_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TRACIMOND_ASAN 1
#endif

// Under AddressSanitizer every block comes from malloc, so overruns of the planes are caught.
#if defined(__linux__) && !defined(TRACIMOND_ASAN)
#define TRACIMOND_HUGE_PAGES 1
#include <sys/mman.h>
#endif

namespace {

#if defined(TRACIMOND_HUGE_PAGES)
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// A mapping of whole huge pages starting on a huge-page boundary; null when there is none.
std::uint8_t* MapAligned(std::size_t length) {
    // Asking for one extra huge page guarantees an aligned start with length bytes after it; a
    // mapping that starts 4 KiB past a boundary gives a head of 2 MiB minus 4 KiB and a tail of 4
    // KiB.
    const std::size_t padded = length + kHugePage;
    void* raw = ::mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::size_t head = aligned - start;
    const std::size_t tail = padded - head - length;
    // The unused head and tail go back to the system, so only the aligned length stays mapped.
    if (head != 0) ::munmap(raw, head);
    if (tail != 0) ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    // Only advice: where the system offers no huge pages the block works with small ones.
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<std::uint8_t*>(aligned);
}
#endif

}  // namespace

LargeBlock::~LargeBlock() { Clear(); }

LargeBlock::LargeBlock(const LargeBlock& other) {
    // An empty source leaves this block empty without allocating.
    if (other.size_ == 0) return;
    if (!Resize(other.size_)) throw std::bad_alloc();
    std::memcpy(data_, other.data_, size_);
}

LargeBlock& LargeBlock::operator=(const LargeBlock& other) {
    if (this != &other) {
        // A copy that throws leaves this block untouched; the old bytes are freed along with the
        // temporary.
        LargeBlock copy(other);
        Swap(copy);
    }
    return *this;
}

LargeBlock::LargeBlock(LargeBlock&& other) noexcept { Swap(other); }

LargeBlock& LargeBlock::operator=(LargeBlock&& other) noexcept {
    if (this != &other) {
        LargeBlock taken(std::move(other));
        Swap(taken);
    }
    return *this;
}

void LargeBlock::Swap(LargeBlock& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(mapped_, other.mapped_);
}

bool LargeBlock::Resize(std::size_t count, std::size_t elementSize) {
    // Caps the byte size at half the largest ptrdiff_t; the count cap is that bound divided by
    // elementSize.
    const std::size_t most = static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / 2;
    if (!engine_limits::MayAllocate(count, elementSize, elementSize == 0 ? most : most / elementSize))
        return false;
    const std::size_t bytes = count * elementSize;
    // An unchanged size keeps the existing bytes, which lets previews of one area reuse their
    // block.
    if (bytes == size_) return true;
    if (bytes == 0) {
        Clear();
        return true;
    }
    LargeBlock fresh;
#if defined(TRACIMOND_HUGE_PAGES)
    if (bytes >= kHugePage) {
        // Rounds up to whole huge pages, so 3 MiB becomes 4 MiB.
        const std::size_t length = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        fresh.data_ = MapAligned(length);
        // A failed mapping returns false rather than falling back to malloc.
        if (fresh.data_ == nullptr) return false;
        fresh.mapped_ = length;
    }
#endif
    if (fresh.data_ == nullptr) {
        fresh.data_ = static_cast<std::uint8_t*>(std::malloc(bytes));
        if (fresh.data_ == nullptr) return false;
    }
    fresh.size_ = bytes;
    // After the swap the temporary holds the old block and frees it when it leaves scope.
    Swap(fresh);
    return true;
}

void LargeBlock::Clear() {
    if (data_ != nullptr) {
#if defined(TRACIMOND_HUGE_PAGES)
        // mapped_ holds the rounded length, which is what munmap must be given rather than size_.
        if (mapped_ != 0)
            ::munmap(data_, mapped_);
        else
#endif
            std::free(data_);
    }
    data_ = nullptr;
    size_ = 0;
    mapped_ = 0;
}
