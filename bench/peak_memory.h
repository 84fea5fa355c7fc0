// Peak memory of a benchmark: the process's peak resident size is reset before it runs and read
// afterwards, and reported as counters beside the time.
#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace zx::bench {

// A field of /proc/self/status in kilobytes ("VmHWM:" the peak, "VmRSS:" the present); 0 when
// it cannot be read.
inline long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
    return 0;
}

// Resets the peak on creation; Report gives the peak (peak_MB) and how far it rose above what
// was resident at the start (growth_MB).
class PeakMemory {
  public:
    PeakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        startKb_ = StatusKb("VmRSS:");
    }
    double GrowthMb() const { return double(StatusKb("VmHWM:") - startKb_) / 1024.0; }
    void Report(benchmark::State& state) const {
        state.counters["peak_MB"] = double(StatusKb("VmHWM:")) / 1024.0;
        state.counters["growth_MB"] = GrowthMb();
    }

  private:
    long startKb_ = 0;
};

}  // namespace zx::bench
