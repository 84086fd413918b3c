// Counts heap allocations with a replaced global allocator, so this test has a binary of its own.
#include <gtest/gtest.h>

#include "HeapCounter.h"
#include "SteadyScene.h"
#include "platform/engine/RoutineScheduler.h"

TEST(SteadyFrame, MakesNoHeapAllocation) {
  engine::Engine e;
  steady::Build(e);
  e.RunFrames(120);  // warm-up: every scratch vector reaches its steady size
  ASSERT_EQ(e.routines().RunningCount(), 20u);
  alloc_count::allocations = 0;
  alloc_count::counting = true;
  e.RunFrames(240);
  alloc_count::counting = false;
  EXPECT_EQ(alloc_count::allocations.load(), 0) << "allocations during 240 steady frames";
  // The scene really was busy while counting.
  auto* b = e.scene().FindObjectOfType<steady::Blinker>();
  ASSERT_NE(b, nullptr);
  EXPECT_GT(b->ticks, 20);
}

TEST(SteadyFrame, CounterSeesAllocations) {
  alloc_count::allocations = 0;
  alloc_count::counting = true;
  auto* p = new int(3);
  alloc_count::counting = false;
  delete p;
  EXPECT_EQ(alloc_count::allocations.load(), 1);
}
