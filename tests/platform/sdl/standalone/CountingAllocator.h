#pragma once
// Counts heap allocations for the steady-frame tests: every form of global operator new is replaced, and
// SDL's allocator is wrapped while an SdlAllocations lives. The header defines the global operators, so
// exactly one file of a test binary includes it.
#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace alloc_count {

inline std::atomic<long> allocations{0};
inline std::atomic<bool> counting{false};

// A place to stop in a debugger when a steady frame allocates.
[[gnu::noinline]] inline void Counted() { allocations.fetch_add(1, std::memory_order_relaxed); }
inline void Count() {
  if (counting.load(std::memory_order_relaxed)) Counted();
}

inline SDL_malloc_func originalMalloc = nullptr;
inline SDL_calloc_func originalCalloc = nullptr;
inline SDL_realloc_func originalRealloc = nullptr;
inline SDL_free_func originalFree = nullptr;

class SdlAllocations {
 public:
  SdlAllocations() {
    SDL_GetOriginalMemoryFunctions(&originalMalloc, &originalCalloc, &originalRealloc, &originalFree);
    SDL_SetMemoryFunctions([](size_t n) { Count(); return originalMalloc(n); },
                           [](size_t a, size_t b) { Count(); return originalCalloc(a, b); },
                           [](void* p, size_t n) { Count(); return originalRealloc(p, n); }, originalFree);
  }
  ~SdlAllocations() { SDL_SetMemoryFunctions(originalMalloc, originalCalloc, originalRealloc, originalFree); }
  SdlAllocations(const SdlAllocations&) = delete;
  SdlAllocations& operator=(const SdlAllocations&) = delete;
};

}  // namespace alloc_count

void* operator new(std::size_t n) {
  alloc_count::Count();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// The library's sorts take their buffers through the no-throw forms; every form must meet the same free.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  alloc_count::Count();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
