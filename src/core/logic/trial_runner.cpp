#include "logic/trial_runner.h"

namespace norvane::logic {

TrialRunner::TrialRunner(const CompiledScript& script) {
    // Started here, before the worker exists, so the first outputs are there as soon as the constructor
    // returns.
    run_.start(script, TrialRun::Clock::now());
    publishOutputs();
    worker_ = std::thread([this] { work(); });
}

TrialRunner::~TrialRunner() {
    stop();
}

void TrialRunner::click(std::size_t input) {
    if (input >= kTrialPoints) return;
    // The worker toggles its own copy of the level in the same order, so the two never disagree for long.
    inputs_[input].fetch_xor(1);
    {
        const std::lock_guard lock(mutex_);
        clicks_.push_back(input);
    }
    wake_.notify_one();
}

void TrialRunner::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

TrialOutputs TrialRunner::outputs() const {
    TrialOutputs shown{};
    for (std::size_t i = 0; i < kTrialPoints; ++i) shown[i] = outputs_[i].load();
    return shown;
}

bool TrialRunner::inputHigh(std::size_t input) const {
    return input < kTrialPoints && inputs_[input].load() != 0;
}

void TrialRunner::work() {
    const auto woken = [this] { return stopping_ || !clicks_.empty(); };
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        std::vector<std::size_t> clicks;
        clicks.swap(clicks_);
        lock.unlock();
        const TrialRun::Time now = TrialRun::Clock::now();
        run_.advance(now);
        for (const std::size_t input : clicks) run_.click(input, now);
        publishOutputs();
        lock.lock();
        if (const auto wake = run_.nextWake())
            wake_.wait_until(lock, *wake, woken);
        else
            wake_.wait(lock, woken);
    }
}

void TrialRunner::publishOutputs() {
    const TrialOutputs& now = run_.outputs();
    for (std::size_t i = 0; i < kTrialPoints; ++i) outputs_[i].store(now[i]);
}

}  // namespace norvane::logic
