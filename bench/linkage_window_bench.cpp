// The linkage window offscreen: opening it (40 rule rows of 36 painted cells, 8 analogue rows) until its
// first paint is done, and reloading and repainting every cell as after an action-window visit. Targets:
// under 100 ms to open, under 16 ms to repaint. Opens no socket.
//   linkage_window_bench [ROUNDS]
#include <QApplication>
#include <QElapsedTimer>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "logic/linkage.h"
#include "logic/xyap.h"

using namespace norvane;

namespace {

constexpr double kOpenTargetMs = 100.0;
constexpr double kRepaintTargetMs = 16.0;

double percentile(std::vector<double> ms, double p) {
    std::ranges::sort(ms);
    return ms[static_cast<std::size_t>(p * static_cast<double>(ms.size() - 1))];
}

// Every rule's targets moved on by one code, as a visit that changes everything would leave them.
void moveRules(record::DeviceRecord& record, std::size_t round) {
    for (std::size_t r = 0; r < logic::kLinkageRules; ++r) {
        logic::LinkageRule rule;
        for (std::size_t t = 0; t < logic::kLinkageTargets; ++t)
            rule.setTarget(t, static_cast<logic::ActionCode>((r + t + round) % 4));
        logic::setLinkageRule(record, r, rule);
    }
}

bool report(const char* what, const std::vector<double>& ms, double target) {
    const double p95 = percentile(ms, 0.95);
    std::printf("%s, %zu rounds: median %.3f ms, p95 %.3f ms, max %.3f ms (target under %.0f ms)\n", what,
                ms.size(), percentile(ms, 0.5), p95, percentile(ms, 1.0), target);
    return p95 < target;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 50;
    record::DeviceRecord record;
    moveRules(record, 0);

    std::vector<double> open, repaint;
    QElapsedTimer clock;
    for (int round = 0; round < rounds; ++round) {
        clock.start();
        ui::xyap window(record);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fprintf(stderr, "the window was never shown\n");
            return 1;
        }
        window.repaint();
        open.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);

        moveRules(record, static_cast<std::size_t>(round) + 1);
        clock.start();
        window.loadRules();
        window.repaint();
        repaint.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    const bool opened = report("open the linkage window", open, kOpenTargetMs);
    const bool repainted = report("reload and repaint all 1440 cells", repaint, kRepaintTargetMs);
    const bool met = opened && repainted;
    std::printf("%s\n", met ? "targets met" : "TARGET MISSED");
    return met ? 0 : 1;
}
