// A byte block for the engine's big buffers: the planes and a preview's rows. Blocks of a few
// megabytes and more come straight from the system; on Linux they are aligned to 2 MiB and
// marked for transparent huge pages, so the first touch of a fresh block faults in one page
// per 2 MiB instead of one per 4 KiB, which is most of what copying a large picture costs.
#pragma once

#include <cstddef>
#include <cstdint>

class LargeBlock {
public:
    LargeBlock() = default;
    ~LargeBlock();
    // Copies the bytes; throws std::bad_alloc when there is no room.
    LargeBlock(const LargeBlock& other);
    LargeBlock& operator=(const LargeBlock& other);
    LargeBlock(LargeBlock&& other) noexcept;
    LargeBlock& operator=(LargeBlock&& other) noexcept;

    // Makes the block `count` elements of `elementSize` bytes. A block that already has that
    // size is kept with its bytes; otherwise the new bytes are unspecified. False, with the
    // block unchanged, when the size overflows, exceeds engine_limits::AllocationLimit() or
    // the system has no memory left.
    bool Resize(std::size_t count, std::size_t elementSize = 1);
    // Frees the block; it is empty afterwards.
    void Clear();

    std::uint8_t* data() { return data_; }
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::uint8_t* begin() const { return data_; }
    const std::uint8_t* end() const { return data_ + size_; }

private:
    void Swap(LargeBlock& other) noexcept;

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;  // bytes mapped from the system; 0 for a block from malloc
};
