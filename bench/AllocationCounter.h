#pragma once
// Counts heap allocations made through operator new in this binary (AllocationCounter.cpp replaces the
// global allocation functions). Benchmarks read the count around a stretch of steady work.
#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();
// While tracing, the first `limit` allocations print their call stacks to stderr (symbols need
// -rdynamic or a debugger's help, but the addresses name the library and offset).
void TraceAllocations(int limit);
void StopTracing();

}  // namespace bench
