/*
 * Replaces the program's plain and array operator new and delete with malloc and free, counting
 * allocations in a shared atomic only while counting is switched on. A CountingAllocator's
 * constructor zeroes the count and switches counting on, its destructor switches it off, and
 * allocations reads the total so far.
 */
#include "tests/support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};

void* allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    // A request for 0 bytes asks malloc for 1 so that a non-null pointer comes back; failure
    // throws bad_alloc, as operator new must.
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

CountingAllocator::CountingAllocator() {
    gAllocations = 0;
    gCounting = true;
}

CountingAllocator::~CountingAllocator() {
    gCounting = false;
}

int CountingAllocator::allocations() const {
    return gAllocations.load();
}

void* operator new(std::size_t size) {
    return allocate(size);
}

void* operator new[](std::size_t size) {
    return allocate(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
