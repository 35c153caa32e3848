#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "logic/sequence_script.h"
#include "logic/trial_run.h"

namespace norvane::logic {

// A trial run against the real clock, on a worker thread of its own, from construction until stop() or
// destruction. The worker sleeps until the next statement is due; a click or stop() wakes it at once, so even
// a wait of 24 days ends the moment the run is stopped. The window and the worker share only atomics (the 32
// outputs and the 32 input levels) and a small locked queue of clicks, which the worker takes in order: no
// output of a run that a click ended is written after the click's block began.
class TrialRunner final {
  public:
    explicit TrialRunner(const CompiledScript& script);
    ~TrialRunner();
    TrialRunner(const TrialRunner&) = delete;
    TrialRunner& operator=(const TrialRunner&) = delete;

    // Input `input` (0-31) changes level now; its level reads changed at once.
    void click(std::size_t input);
    // Ends the run and waits for the worker to end. Nothing is written afterwards; a second call does
    // nothing.
    void stop();

    TrialOutputs outputs() const;
    bool inputHigh(std::size_t input) const;

  private:
    void work();
    void publishOutputs();

    TrialRun run_;  // the worker's alone once it runs
    std::array<std::atomic<std::uint8_t>, kTrialPoints> outputs_{};
    std::array<std::atomic<std::uint8_t>, kTrialPoints> inputs_{};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::size_t> clicks_;  // guarded by mutex_
    bool stopping_ = false;            // guarded by mutex_

    std::thread worker_;
};

}  // namespace norvane::logic
