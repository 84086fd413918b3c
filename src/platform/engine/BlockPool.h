#pragma once
// Free lists of small blocks by size, one set per thread, for the objects that steady play makes and
// drops all the time (routine frames and tasks, tweens): after warm-up they come and go without the heap.
// Blocks of more than kLargest bytes, and blocks beyond a list's cap, go to the heap as usual.
// Taking a kept block and giving one back are inline: several of each happen every step of play.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ENGINE_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ENGINE_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ENGINE_POOL_POISON(p, n) ((void)(p), (void)(n))
#define ENGINE_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::pool {

inline constexpr std::size_t kLargest = 2048;

namespace internal {

inline constexpr std::size_t kStep = 64;
inline constexpr std::size_t kClasses = kLargest / kStep;
inline constexpr int kCap = 256;  // blocks kept per size class; more go back to the heap

struct FreeBlock {
  FreeBlock* next;
};

// Trivial and constant-initialized, so it stays usable while other thread-local objects are
// destroyed, and other files reach it without a thread-local wrapper call.
struct Lists {
  FreeBlock* head[kClasses];
  int count[kClasses];
  bool closed;  // the thread is ending: no more keeping
};
extern thread_local constinit Lists tLists;

// Size class of 1..kLargest bytes.
inline std::size_t ClassOf(std::size_t bytes) { return (bytes - 1) / kStep; }

void* AllocateNew(std::size_t bytes);
void FreeToHeap(void* block) noexcept;

}  // namespace internal

inline void* Allocate(std::size_t bytes) {
  using namespace internal;
  if (bytes - 1 < kLargest) {  // 0 wraps round and goes to the heap
    const std::size_t c = ClassOf(bytes);
    if (FreeBlock* b = tLists.head[c]) {
      ENGINE_POOL_UNPOISON(b, (c + 1) * kStep);
      tLists.head[c] = b->next;
      --tLists.count[c];
      return b;
    }
  }
  return AllocateNew(bytes);
}

// `bytes` must be the size given to Allocate.
inline void Free(void* block, std::size_t bytes) noexcept {
  using namespace internal;
  if (!block) return;
  if (bytes - 1 >= kLargest) {
    FreeToHeap(block);
    return;
  }
  const std::size_t c = ClassOf(bytes);
  if (tLists.closed || tLists.count[c] >= kCap) {
    FreeToHeap(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = tLists.head[c];
  tLists.head[c] = b;
  ++tLists.count[c];
  ENGINE_POOL_POISON(b, (c + 1) * kStep);
}

// For the small containers inside pooled objects (a sequence's children, a shake's path).
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept { return true; }
};

}  // namespace engine::pool
