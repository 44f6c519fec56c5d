#pragma once
/// Every allocation in the benchmark program is counted, so that a benchmark can report what its frame
/// allocates. The counting `operator new` lives in frame_bench.cpp.

#include <atomic>

namespace Bench {
extern std::atomic<long> allocations;
/// Set around a stretch whose allocations are to be traced: a debugger breaks on `operator new` when it
/// is set (`break operator new if Bench::tracing`).
extern volatile bool tracing;
} // namespace Bench
