#pragma once
// Counts heap allocations for the steady-frame tests: every form of global operator new is replaced (the
// shared counter), and SDL's allocator is wrapped while an SdlAllocations lives. The shared header defines
// the global operators, so exactly one file of a test binary includes this one.
#include <SDL.h>

#include "../../../support/HeapCounter.h"

namespace alloc_count {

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
