#include "platform/host/random.h"

#include <chrono>
#include <mutex>
#include <random>

namespace zx::host {
namespace {

struct Source {
    std::mutex mutex;
    std::mt19937 engine;
    bool seeded = false;
};

Source& source() {
    static Source s;
    return s;
}

std::uint32_t clockSeed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device device;
    return std::uint32_t(now) ^ std::uint32_t(std::uint64_t(now) >> 32) ^ device();
}

}  // namespace

float Rnd() {
    Source& s = source();
    std::lock_guard lock(s.mutex);
    if (!s.seeded) {
        s.engine.seed(clockSeed());
        s.seeded = true;
    }
    // The top 24 bits: a float holds them exactly, so the result never rounds up to 1.
    return float(s.engine() >> 8) * (1.0f / 16777216.0f);
}

void Randomize(std::uint32_t seed) {
    Source& s = source();
    std::lock_guard lock(s.mutex);
    s.engine.seed(seed);
    s.seeded = true;
}

}  // namespace zx::host
