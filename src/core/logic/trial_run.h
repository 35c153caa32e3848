#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "logic/sequence_script.h"

namespace norvane::logic {

// The trial run's inputs X0-X31 and outputs Y0-Y31.
inline constexpr std::size_t kTrialPoints = 32;
// One byte per output: 0 open, anything else closed (a statement stores its value as written).
using TrialOutputs = std::array<std::uint8_t, kTrialPoints>;

// A compiled script run on the PC, as a trial: nothing reaches a module. The main program runs from its first
// statement, again and again with a 1 ms pause after each pass; a click on an input whose trigger entry
// matches the new level ends whatever runs and runs that entry's block once. A statement on an output above
// 31 is skipped; an unknown opcode or a statement cut by the end of its code ends the run.
//
// It has no clock and no thread of its own: the caller tells it the time, and each call executes every
// statement due by then. A wait is a wake-up time counted from when the wait began, not from when it was
// executed, so a caller that wakes late does not make the run drift.
class TrialRun final {
  public:
    using Clock = std::chrono::steady_clock;
    using Time = Clock::time_point;

    // The pause after each pass of the main program before the next.
    static constexpr std::chrono::milliseconds kPauseAfterPass{1};

    TrialRun() = default;
    // It reads its own copy of the code: copies would read the original's.
    TrialRun(const TrialRun&) = delete;
    TrialRun& operator=(const TrialRun&) = delete;

    // A fresh run of `script` from `now`: every output open, every input low, the trigger table holding this
    // script's entries alone, the main program started.
    void start(const CompiledScript& script, Time now);
    // Input `input` changes level at `now`. Inputs above 31 do not exist and are ignored.
    void click(std::size_t input, Time now);
    // Executes every statement due by `now`.
    void advance(Time now);

    // When the next statement is due; none once the run has ended (or when there is nothing to run).
    std::optional<Time> nextWake() const;
    const TrialOutputs& outputs() const { return outputs_; }
    bool inputHigh(std::size_t input) const { return input < kTrialPoints && inputs_[input]; }

  private:
    using Code = std::span<const std::uint8_t>;

    // A block tied to one input; an entry with an empty body never fires.
    struct TriggerEntry {
        std::uint8_t mode = 0;  // 0 on a change to low, 1 to high, 2 on any change
        Code body;
    };
    // What runs: its code, the next statement, and when that statement is due.
    struct Pass {
        Code code;
        std::size_t next = 0;
        bool repeats = false;
        Time due;
    };

    void loadTriggerTable();
    // Executes the statement due; false when it ends the run.
    bool step(Pass& pass);

    CompiledScript script_;
    std::array<TriggerEntry, kTrialPoints> triggers_{};
    std::array<bool, kTrialPoints> inputs_{};
    TrialOutputs outputs_{};
    std::optional<Pass> pass_;
};

}  // namespace norvane::logic
