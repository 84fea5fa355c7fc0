// Peak memory of a benchmark: the process's peak resident size is reset before it runs and read
// afterwards, and reported as counters beside the time. Where the reset fails the benchmark's
// label says so: the counters are then the process's own since it started.
#pragma once

#include <benchmark/benchmark.h>

#include "common/peak_memory.h"

namespace zx::bench {

// Resets the peak on creation; Report gives the peak (peak_MB) and how far it rose above what
// was resident at the start (growth_MB).
class PeakMemory {
  public:
    double GrowthMb() const { return double(peak_.GrowthKb()) / 1024.0; }
    void Report(benchmark::State& state) const {
        state.counters["peak_MB"] = double(peak_.PeakKb()) / 1024.0;
        state.counters["growth_MB"] = GrowthMb();
        if (!peak_.Reset()) state.SetLabel("peak not reset: counted from the process's start");
    }

  private:
    test::PeakMemory peak_;
};

}  // namespace zx::bench
