// How a step that meets an impossible value ends itself without undefined behaviour: the checked
// helpers of rounding.h say nullopt, Require turns that into a StepFailure, and the step's own
// guard (RunStep) catches it. A StepFailure never leaves the guard, so it never crosses the
// boundary of the library that threw it.
//
//     RunStep([&] {
//         const int w = Require(CheckedRoundToInt32(width * scale));
//         ...
//     });  // false when a Require failed; whatever the step drew before stays
#pragma once

#include <exception>
#include <optional>
#include <utility>

namespace zx::host {

// The small error of a failed step.
struct StepFailure : std::exception {
    const char* what() const noexcept override { return "step failed"; }
};

// The value, or a StepFailure when there is none.
template <typename T>
T Require(std::optional<T> value) {
    if (!value) throw StepFailure{};
    return *std::move(value);
}

// A condition a step needs; a StepFailure when it does not hold.
inline void Require(bool condition) {
    if (!condition) throw StepFailure{};
}

// Runs one step; true when it ran to its end, false when a Require inside it failed. Other
// exceptions pass: they are faults, not failures the program plans for.
template <typename F>
bool RunStep(F&& step) {
    try {
        std::forward<F>(step)();
        return true;
    } catch (const StepFailure&) {
        return false;
    }
}

}  // namespace zx::host
