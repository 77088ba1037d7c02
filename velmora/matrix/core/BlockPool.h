#pragma once
// Memory for the complex numbers, which the complex-object matrix makes and frees a million at a
// time: each number (with its shared count) takes one fixed-size block of a chunk that the making
// thread fills block after block, so making and freeing one costs no call of malloc or free. Any
// thread may free a block; a chunk goes back to the heap when its last block is freed and its
// thread has moved on to another chunk.
#include <cstddef>
#include <new>

namespace matrix::blocks {

// The bytes a block gives its object.
inline constexpr size_t kPayload = 120;

// A block of the calling thread's chunk, and its return (from any thread).
void* take();
void give(void* payload) noexcept;

// An allocator for std::allocate_shared of objects whose shared form fits a block.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) noexcept {}

    T* allocate(size_t n) {
        static_assert(sizeof(T) <= kPayload && alignof(T) <= alignof(void*), "the object does not fit a block");
        if (n != 1) throw std::bad_array_new_length();
        return static_cast<T*>(take());
    }
    void deallocate(T* p, size_t) noexcept { give(p); }
    template <class U> bool operator==(const Allocator<U>&) const noexcept { return true; }
};

}  // namespace matrix::blocks
