// The process's peak resident size from a point on. The kernel keeps one high-water mark for the
// whole process, which only ever rises; it is reset when a PeakMemory is made, so what an
// earlier test or benchmark in the same process took neither hides nor blames what comes after.
// Where the kernel does not take the reset (an older kernel, or /proc/self/clear_refs not
// writable), Reset() says so: the peak is then the process's own since it started, and a memory
// check has nothing to go by. Header-only and without a test framework, for the tests and the
// benchmarks alike; peak_memory_check.h holds the tests' check.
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

// Asks the kernel to bring the peak down to what is resident now; false when the write fails.
inline bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();  // the write reaches the kernel here, and its refusal sets the fail bit
    return !clear.fail();
}

class PeakMemory {
  public:
    // Resets the peak to what is resident now.
    PeakMemory() : reset_(ResetPeak()), startKb_(StatusKb("VmRSS:")) {}
    // Whether the peak was reset; without, PeakKb and GrowthKb count from the process's start.
    bool Reset() const { return reset_; }
    // The peak since the reset, in KB.
    long PeakKb() const { return StatusKb("VmHWM:"); }
    // How far the peak rose above what was resident at the reset, in KB: memory taken since,
    // even if it was given back.
    long GrowthKb() const { return PeakKb() - startKb_; }

  private:
    bool reset_;
    long startKb_;
};

}  // namespace zx::test
