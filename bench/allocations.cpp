// SPDX-License-Identifier: GPL-3.0-or-later
// The C allocator wrapped, so every allocation in the process is counted. Qt's strings and byte
// arrays allocate with malloc rather than operator new, so counting operator new alone would
// miss exactly the allocations a lookup is most likely to make by accident. libstdc++'s operator
// new calls malloc too, so it is counted here without being replaced.
#include "allocations.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <malloc.h>

namespace {
std::atomic<std::uint64_t> allocations{0};

void count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

namespace bench {
std::uint64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}
} // namespace bench

// glibc's own entry points; defining malloc and friends in the executable puts these wrappers in
// front of them for every library the process loads.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size) noexcept {
    count();
    return __libc_malloc(size);
}

void* calloc(std::size_t n, std::size_t size) noexcept {
    count();
    return __libc_calloc(n, size);
}

void* realloc(void* block, std::size_t size) noexcept {
    count();
    return __libc_realloc(block, size);
}

void free(void* block) noexcept {
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    count();
    void* block = __libc_memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

void* valloc(std::size_t size) noexcept {
    count();
    return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
    count();
    return __libc_pvalloc(size);
}
}
