/*
 * Replaces the global operator new and delete so that each request through them passes Allocate,
 * which counts it and may print its call stack. The count only grows: deletes leave it alone, so
 * callers compare two readings. The counters are atomic because any thread may allocate.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> gCount{0};
std::atomic<int> gTraceLeft{0};
// Set while this thread prints a stack: an allocation made by the tracing itself is still counted
// but does not start another trace.
thread_local bool tInTrace = false;

void* Allocate(std::size_t n, std::size_t align) {
  gCount.fetch_add(1, std::memory_order_relaxed);
  if (gTraceLeft.load(std::memory_order_relaxed) > 0 && !tInTrace) {
    tInTrace = true;
    gTraceLeft.fetch_sub(1, std::memory_order_relaxed);
    void* frames[24];
    const int depth = backtrace(frames, 24);
    std::fprintf(stderr, "allocation of %zu bytes:\n", n);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    tInTrace = false;
  }
  // malloc(0) may return null, which would be mistaken for running out of memory below.
  if (n == 0) n = 1;
  // aligned_alloc is given a size rounded up to a multiple of the alignment: 40 bytes at 32 become
  // 64. The plain forms pass 0 and so take malloc.
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align) : std::malloc(n);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

namespace bench {
std::uint64_t AllocationCount() { return gCount.load(std::memory_order_relaxed); }
void TraceAllocations(int limit) { gTraceLeft.store(limit); }
void StopTracing() { gTraceLeft.store(0); }
}  // namespace bench

void* operator new(std::size_t n) { return Allocate(n, 0); }
void* operator new[](std::size_t n) { return Allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return Allocate(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return Allocate(n, static_cast<std::size_t>(a)); }
// The nothrow forms share the same path and turn its bad_alloc into null.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n, 0);
  } catch (...) {
    return nullptr;
  }
}
// Both malloc and aligned_alloc memory is released with free, so every delete form can ignore size
// and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
