#pragma once
// Free lists of small blocks by size, one set per thread, for the objects that steady play makes and
// drops all the time (routine frames and tasks, tweens): after warm-up they come and go without the heap.
// Blocks of more than kLargest bytes, and blocks beyond a list's cap, go to the heap as usual.
#include <cstddef>

namespace engine::pool {

inline constexpr std::size_t kLargest = 2048;

void* Allocate(std::size_t bytes);
// `bytes` must be the size given to Allocate.
void Free(void* block, std::size_t bytes) noexcept;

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
