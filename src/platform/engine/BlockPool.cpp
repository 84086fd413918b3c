#include "platform/engine/BlockPool.h"

#include <new>

namespace engine::pool::internal {

thread_local constinit Lists tLists{};

namespace {

// Hands the kept blocks back to the heap when the thread ends.
struct Drain {
  ~Drain() {
    tLists.closed = true;
    for (std::size_t c = 0; c < kClasses; ++c) {
      const std::size_t bytes = (c + 1) * kStep;
      while (FreeBlock* b = tLists.head[c]) {
        ENGINE_POOL_UNPOISON(b, bytes);
        tLists.head[c] = b->next;
        ::operator delete(static_cast<void*>(b));
      }
      tLists.count[c] = 0;
    }
  }
};
thread_local Drain tDrain;

}  // namespace

void* AllocateNew(std::size_t bytes) {
  if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  (void)&tDrain;  // registers the drain for this thread
  // Whole classes, so that any block of the class can serve the next request.
  return ::operator new((ClassOf(bytes) + 1) * kStep);
}

void FreeToHeap(void* block) noexcept { ::operator delete(block); }

}  // namespace engine::pool::internal
