// The process's peak resident size from a point on. The kernel keeps one high-water mark for the
// whole process, which only ever rises; it is reset when a PeakMemory is made, so what an
// earlier test or benchmark in the same process took neither hides nor blames what comes after.
// Header-only and without a test framework, for the tests and the benchmarks alike.
#pragma once

#include <fstream>
#include <string>

namespace zx::test {

// A field of /proc/self/status in kilobytes ("VmHWM:" the peak, "VmRSS:" the present); 0 when
// it cannot be read.
inline long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
    return 0;
}

class PeakMemory {
  public:
    // Resets the peak to what is resident now.
    PeakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";
        startKb_ = StatusKb("VmRSS:");
    }
    // The peak since the reset, in KB.
    long PeakKb() const { return StatusKb("VmHWM:"); }
    // How far the peak rose above what was resident at the reset, in KB: memory taken since,
    // even if it was given back.
    long GrowthKb() const { return PeakKb() - startKb_; }

  private:
    long startKb_ = 0;
};

}  // namespace zx::test
