#include "velmora/matrix/core/BlockPool.h"

#include <atomic>
#include <cstdint>
#include <cstring>

namespace matrix::blocks {

namespace {

// A block is the address of its chunk followed by the payload; 63 blocks and the header make a
// chunk of just under 8 KiB, so a number that outlives its neighbours holds little memory.
constexpr size_t kBlock = sizeof(void*) + kPayload;
constexpr size_t kBlocksPerChunk = 63;
constexpr size_t kHeader = 64;
// Chunks start on a cache line, so that a block spans exactly two.
constexpr std::align_val_t kAlignment{64};

// `live` counts the blocks handed out and not yet given back, plus those not handed out yet and
// one for the filling thread; the last to subtract frees the chunk.
struct Chunk {
    std::atomic<size_t> live{kBlocksPerChunk + 1};
};
static_assert(sizeof(Chunk) <= kHeader);

void release(Chunk* chunk, size_t count) noexcept {
    if (chunk->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
        chunk->~Chunk();
        ::operator delete(chunk, kAlignment);
    }
}

// The chunk the thread is filling and how many of its blocks it has handed out.
struct Filling {
    Chunk* chunk = nullptr;
    size_t used = 0;

    ~Filling() { moveOn(); }
    // Gives up the blocks never handed out and the thread's own count.
    void moveOn() noexcept {
        if (chunk) release(chunk, kBlocksPerChunk - used + 1);
        chunk = nullptr;
    }
};
thread_local Filling filling;

}  // namespace

void* take() {
    Filling& f = filling;
    if (!f.chunk || f.used == kBlocksPerChunk) {
        f.moveOn();
        f.chunk = new (::operator new(kHeader + kBlocksPerChunk * kBlock, kAlignment)) Chunk;
        f.used = 0;
    }
    auto* block = reinterpret_cast<std::byte*>(f.chunk) + kHeader + f.used++ * kBlock;
    std::memcpy(block, &f.chunk, sizeof f.chunk);
    return block + sizeof(void*);
}

void give(void* payload) noexcept {
    Chunk* owner;
    std::memcpy(&owner, static_cast<std::byte*>(payload) - sizeof(void*), sizeof owner);
    release(owner, 1);
}

}  // namespace matrix::blocks
