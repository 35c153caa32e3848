// The control panel's redraw tick, painting included, with every input, output, reading and counter
// changing on every tick. Target: under 2 ms a tick (the timer fires every 50 ms). The panel opens a socket
// and polls, so this runs inside a test namespace (scripts/bench starts it through scripts/netns-run).
//   live_redraw_bench [TICKS]
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_app.h"
#include "live/ctrl.h"
#include "live/live_state_mirror.h"
#include "protocol/tags.h"
#include "record/layout.h"
#include "session.h"

using namespace norvane;

namespace {

constexpr double kTargetMs = 2.0;

// Moves the whole live state on by one tick: every input and output flips, every reading and counter moves.
void moveEverything(record::DeviceRecord& r, std::uint32_t tick) {
    using live::LiveStateMirror;
    const std::size_t area = record::offset::kStatusArea;
    for (std::size_t i = 0; i < live::kPoints; ++i) {
        r.setU8(area + LiveStateMirror::kInputs + i, static_cast<std::uint8_t>((tick + i) % 2));
        r.setU8(area + LiveStateMirror::kOutputs + i, static_cast<std::uint8_t>((tick + i + 1) % 2));
        r.setU32(area + LiveStateMirror::kCounters + 4 * i, tick * 7919 + static_cast<std::uint32_t>(i));
    }
    for (std::size_t m = 0; m < live::kReadings; ++m)
        r.setU16(area + LiveStateMirror::kReadings + 2 * m,
                 static_cast<std::uint16_t>((tick * 13 + m) % 2028));
}

double percentile(std::vector<double> ms, double p) {
    std::ranges::sort(ms);
    return ms[static_cast<std::size_t>(p * static_cast<double>(ms.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    const auto app = bench::benchApp<QApplication>(argc, argv);
    if (!app) return 1;
    const int ticks = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;

    // One listed module, as a search would list it; the session's mirror follows it once the panel opens.
    session::Session session;
    record::DeviceRecord& module = *session.devices().findOrAdd({0x02, 0x4E, 0x56, 0x00, 0x00, 0x01}).record;
    live::LiveStateMirror& mirror = session.liveState();
    ui::ctrl panel(session, 0);
    panel.resize(1366, 768);
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel)) {
        std::fprintf(stderr, "the panel was never shown\n");
        return 1;
    }
    QApplication::processEvents();

    const protocol::ConfigItem outputs{protocol::tag::kOutputs, 32, {}, true};
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(ticks));
    QElapsedTimer clock;
    for (int tick = 1; tick <= ticks; ++tick) {
        moveEverything(module, static_cast<std::uint32_t>(tick));
        clock.start();
        // What one tick does: the reply handler's refresh of the mirror, the redraw, and the repaint of what
        // changed, which the event loop does right after.
        mirror.afterItem(module, outputs, true);
        panel.redraw();
        QApplication::processEvents();
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    double mean = 0;
    for (const double m : ms) mean += m;
    mean /= static_cast<double>(ms.size());
    const double p99 = percentile(ms, 0.99), worst = percentile(ms, 1.0);
    std::printf(
        "redraw tick, %d ticks with everything changing: mean %.3f ms, median %.3f ms, p99 %.3f ms, "
        "max %.3f ms (target under %.1f ms)\n",
        ticks, mean, percentile(ms, 0.5), p99, worst, kTargetMs);
    const bool met = p99 < kTargetMs;
    std::printf("%s\n", met ? "target met" : "TARGET MISSED");
    return met ? 0 : 1;
}
