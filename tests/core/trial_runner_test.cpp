#include "logic/trial_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "../support/thread_count.h"
#include "script_code.h"

namespace norvane::logic {
namespace {

using namespace std::chrono_literals;
using namespace test;
using norvane::test::threadCount;

// Polls `done` until it holds or a generous bound passes (the bound only keeps a fault from hanging the
// test).
bool eventually(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

std::size_t closedCount(const TrialOutputs& outputs) {
    return static_cast<std::size_t>(
        std::count_if(outputs.begin(), outputs.end(), [](auto s) { return s != 0; }));
}

// Y0 to Y(count - 1) closed 10 ms apart.
std::string closeInTurn(int count) {
    std::string text;
    for (int n = 0; n < count; ++n) text += "y" + std::to_string(n) + "=1;s10;";
    return text;
}

TEST(TrialRunner, RunsTheScriptAgainstTheClockInOrder) {
    TrialRunner runner(compiled(closeInTurn(4) + "s1000000;"));
    // Every output closes after the one before it: watching, each closed output has its predecessors closed.
    std::size_t seen = 0;
    ASSERT_TRUE(eventually([&] {
        const TrialOutputs now = runner.outputs();
        const std::size_t closed = closedCount(now);
        for (std::size_t n = 0; n < closed; ++n) EXPECT_NE(now[n], 0) << "Y" << n << " of " << closed;
        EXPECT_GE(closed, seen);
        seen = closed;
        return closed == 4;
    }));
}

TEST(TrialRunner, AClickReadsAtOnceAndReachesTheWorker) {
    TrialRunner runner(compiled("s1000000;x3_h{y7=1;}"));
    runner.click(3);
    EXPECT_TRUE(runner.inputHigh(3));
    EXPECT_TRUE(eventually([&] { return runner.outputs()[7] != 0; }));
    runner.click(3);
    EXPECT_FALSE(runner.inputHigh(3));
}

TEST(TrialRunner, StopDuringAWaitOf24DaysEndsTheRunAndItsThread) {
    const std::size_t before = threadCount();
    TrialRunner runner(compiled("y0=1;s2000000000;y1=1;"));
    EXPECT_EQ(threadCount(), before + 1);
    ASSERT_TRUE(eventually([&] { return runner.outputs()[0] != 0; }));
    // A wait that ignored the stop would hold this call for 24 days.
    runner.stop();
    // The kernel lists a joined thread for a moment longer.
    EXPECT_TRUE(eventually([&] { return threadCount() == before; }));
    EXPECT_EQ(closedCount(runner.outputs()), 1u);
    runner.stop();
}

TEST(TrialRunner, DestroyingItJoinsItsThread) {
    const std::size_t before = threadCount();
    { TrialRunner runner(compiled("y0=1;s1000000;")); }
    EXPECT_TRUE(eventually([&] { return threadCount() == before; }));
}

TEST(TrialRunner, ClicksAndReadsFromOtherThreadsWhileTheBlockRestarts) {
    // Every click on X0 restarts the block; another thread reads the outputs all along.
    TrialRunner runner(compiled("x0_lh{" + closeInTurn(8) + "y31=1;}"));
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done) (void)runner.outputs();
    });
    for (int k = 0; k < 101; ++k) {
        runner.click(0);
        std::this_thread::sleep_for(std::chrono::microseconds(200 * (k % 5)));
    }
    done = true;
    reader.join();
    EXPECT_TRUE(runner.inputHigh(0));
    // The last click's block runs to its end.
    EXPECT_TRUE(eventually([&] { return runner.outputs()[31] != 0; }));
    EXPECT_EQ(closedCount(runner.outputs()), 9u);
}

}  // namespace
}  // namespace norvane::logic
