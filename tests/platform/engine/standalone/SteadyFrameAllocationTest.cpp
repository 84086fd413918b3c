// Counts heap allocations with a replaced global allocator, so this test has a binary of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "SteadyScene.h"
#include "platform/engine/RoutineScheduler.h"

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};
}  // namespace

void* operator new(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

TEST(SteadyFrame, MakesNoHeapAllocation) {
  engine::Engine e;
  steady::Build(e);
  e.RunFrames(120);  // warm-up: every scratch vector reaches its steady size
  ASSERT_EQ(e.routines().RunningCount(), 20u);
  gAllocations = 0;
  gCounting = true;
  e.RunFrames(240);
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0) << "allocations during 240 steady frames";
  // The scene really was busy while counting.
  auto* b = e.scene().FindObjectOfType<steady::Blinker>();
  ASSERT_NE(b, nullptr);
  EXPECT_GT(b->ticks, 20);
}

TEST(SteadyFrame, CounterSeesAllocations) {
  gAllocations = 0;
  gCounting = true;
  auto* p = new int(3);
  gCounting = false;
  delete p;
  EXPECT_EQ(gAllocations.load(), 1);
}
