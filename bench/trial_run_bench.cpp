// The trial run against the real clock. First the marquee demo for five cycles (or as many as given), watched
// from outside through the runner's outputs: each cycle's length against the ideal 12,801 ms (64 waits of
// 200 ms and the 1 ms pause after the pass), and how late any output changed against its ideal time. Then
// the trial run window, closed at varied moments of the marquee and during a wait of 24 days: the time from
// closing it until its thread is gone from the process. Targets: drift under 1% per cycle, closing under
// 20 ms. Opens no socket.
//   trial_run_bench [CYCLES]
#include <QApplication>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "logic/pcruncmd.h"
#include "logic/sequence_script.h"
#include "logic/trial_runner.h"

using namespace norvane;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kCycleMs = 12801.0;
constexpr double kStepMs = 200.0;
constexpr double kDriftTargetPercent = 1.0;
constexpr double kCloseTargetMs = 20.0;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double percentile(std::vector<double> ms, double p) {
    std::ranges::sort(ms);
    return ms[static_cast<std::size_t>(p * static_cast<double>(ms.size() - 1))];
}

std::size_t threadCount() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

logic::CompiledScript marquee() {
    return logic::compileScript(logic::demoScript(0)).script;
}

// Watches every output change of `cycles` marquee cycles; true when each cycle's drift is within target.
bool measureDrift(int cycles) {
    const auto started = Clock::now();
    logic::TrialRunner runner(marquee());
    // Step k of a cycle (0-63) changes output k % 32 at k * 200 ms into the cycle.
    std::vector<Clock::time_point> cycleStart;
    double latestMs = 0;
    logic::TrialOutputs before{};
    int step = 0;
    // On to the first change of the cycle after the last, which closes the last one.
    while (step <= 64 * cycles) {
        const logic::TrialOutputs now = runner.outputs();
        const auto seen = Clock::now();
        if (now != before) {
            for (std::size_t n = 0; n < now.size(); ++n) {
                if (now[n] == before[n]) continue;
                const int inCycle = step % 64;
                if (inCycle == 0) cycleStart.push_back(seen);
                const double ideal = (step / 64) * kCycleMs + inCycle * kStepMs;
                latestMs = std::max(latestMs, msBetween(started, seen) - ideal);
                ++step;
            }
            before = now;
        }
        std::this_thread::sleep_for(100us);
    }
    runner.stop();
    bool met = true;
    for (int c = 0; c < cycles; ++c) {
        const auto at = static_cast<std::size_t>(c);
        const double length = msBetween(cycleStart[at], cycleStart[at + 1]);
        const double drift = length - kCycleMs;
        std::printf("cycle %d: %.3f ms, drift %+.3f ms (%+.4f%%)\n", c + 1, length, drift,
                    drift / kCycleMs * 100);
        met = met && std::abs(drift) / kCycleMs * 100 < kDriftTargetPercent;
    }
    const double total = msBetween(cycleStart.front(), cycleStart.back()) - cycles * kCycleMs;
    std::printf(
        "over %d cycles: drift %+.3f ms in all; latest output change %.3f ms after its ideal time "
        "(seen by polling every 0.1 ms); target under %.0f%% per cycle\n",
        cycles, total, latestMs, kDriftTargetPercent);
    return met;
}

// Opens the window on `script`, lets it run `runFor`, closes it and times until its thread is gone.
double closeMs(const logic::CompiledScript& script, std::chrono::milliseconds runFor) {
    const std::size_t before = threadCount();
    ui::pcruncmd window(script);
    window.show();
    QTest::qWait(static_cast<int>(runFor.count()));
    const auto closing = Clock::now();
    window.close();
    while (threadCount() > before) std::this_thread::sleep_for(10us);
    return msBetween(closing, Clock::now());
}

bool measureClose() {
    std::vector<double> marqueeMs, longWaitMs;
    const logic::CompiledScript longWait = logic::compileScript("y0=1;s2000000000;").script;
    for (int round = 0; round < 20; ++round) {
        // Varied moments: inside a 200 ms wait, near its end, between steps.
        marqueeMs.push_back(closeMs(marquee(), std::chrono::milliseconds(60 + 37 * round)));
        longWaitMs.push_back(closeMs(longWait, 60ms));
    }
    bool met = true;
    for (const auto& [what, ms] :
         {std::pair{"during the marquee", marqueeMs}, {"during a wait of 24 days", longWaitMs}}) {
        std::printf(
            "close the window %s until its thread is gone, %zu rounds: median %.3f ms, max %.3f ms "
            "(target under %.0f ms)\n",
            what, ms.size(), percentile(ms, 0.5), percentile(ms, 1.0), kCloseTargetMs);
        met = met && percentile(ms, 1.0) < kCloseTargetMs;
    }
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const int cycles = argc > 1 ? std::max(2, std::atoi(argv[1])) : 5;
    const bool closed = measureClose();
    const bool kept = measureDrift(cycles);
    const bool met = kept && closed;
    std::printf("%s\n", met ? "targets met" : "TARGET MISSED");
    return met ? 0 : 1;
}
