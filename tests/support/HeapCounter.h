#pragma once
// Counts heap allocations for the steady-play tests: every form of global operator new is replaced and
// counts while `counting` is set. The header defines the global operators, so exactly one file of a test
// binary includes it (and that binary is one of its own).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace alloc_count {

inline std::atomic<long> allocations{0};
inline std::atomic<bool> counting{false};

// A place to stop in a debugger when steady play allocates.
[[gnu::noinline]] inline void Counted() { allocations.fetch_add(1, std::memory_order_relaxed); }
inline void Count() {
  if (counting.load(std::memory_order_relaxed)) Counted();
}

inline void* Allocate(std::size_t n, std::size_t align) {
  Count();
  if (n == 0) n = 1;
  if (align <= alignof(std::max_align_t)) return std::malloc(n);
  return std::aligned_alloc(align, (n + align - 1) / align * align);
}

// Counts the allocations made while it lives.
class Counting {
 public:
  Counting() {
    allocations = 0;
    counting = true;
  }
  ~Counting() { counting = false; }
  Counting(const Counting&) = delete;
  Counting& operator=(const Counting&) = delete;
  long count() const { return allocations.load(); }
};

}  // namespace alloc_count

void* operator new(std::size_t n) {
  if (void* p = alloc_count::Allocate(n, 0)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  if (void* p = alloc_count::Allocate(n, static_cast<std::size_t>(a))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
// The library's sorts take their buffers through the no-throw forms; every form must meet the same free.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return alloc_count::Allocate(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
