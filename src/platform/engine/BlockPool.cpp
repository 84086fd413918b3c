#include "platform/engine/BlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::pool {
namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = kLargest / kStep;
constexpr int kCap = 256;  // blocks kept per size class; more go back to the heap

struct FreeBlock {
  FreeBlock* next;
};

// Trivial, so it stays usable while other thread-local objects are destroyed.
struct Lists {
  FreeBlock* head[kClasses];
  int count[kClasses];
  bool closed;  // the thread is ending: no more keeping
};
thread_local Lists tLists{};

// Hands the kept blocks back to the heap when the thread ends.
struct Drain {
  ~Drain() {
    tLists.closed = true;
    for (std::size_t c = 0; c < kClasses; ++c) {
      const std::size_t bytes = (c + 1) * kStep;
      while (FreeBlock* b = tLists.head[c]) {
        POOL_UNPOISON(b, bytes);
        tLists.head[c] = b->next;
        ::operator delete(static_cast<void*>(b));
      }
      tLists.count[c] = 0;
    }
  }
};
thread_local Drain tDrain;

std::size_t ClassOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

}  // namespace

void* Allocate(std::size_t bytes) {
  if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  const std::size_t c = ClassOf(bytes);
  if (FreeBlock* b = tLists.head[c]) {
    POOL_UNPOISON(b, (c + 1) * kStep);
    tLists.head[c] = b->next;
    --tLists.count[c];
    return b;
  }
  (void)&tDrain;  // registers the drain for this thread
  return ::operator new((c + 1) * kStep);
}

void Free(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes == 0 || bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = ClassOf(bytes);
  const std::size_t size = (c + 1) * kStep;
  if (tLists.closed || tLists.count[c] >= kCap) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = tLists.head[c];
  tLists.head[c] = b;
  ++tLists.count[c];
  POOL_POISON(b, size);
}

}  // namespace engine::pool
