// norvane-cli search against 512 virtual modules on their 100 Mbit/s link: the program's whole run, from
// start to exit, against the time the last reply of the same search reaches a session in this process. The
// goal: the program ends within 1.5 times that plus its 200 ms quiet time. Runs inside a test namespace
// (scripts/bench starts it through scripts/netns-run); the modules answer on their own port, 1111.
//   cli_search_bench --cli PATH [--rounds N]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "bench_app.h"
#include "session.h"
#include "sim/module_host.h"
#include "sim/plausible_record.h"
#include "sim/sim_server.h"

using namespace norvane;

namespace {

constexpr std::size_t kModules = 512;
constexpr double kQuietMs = 200;

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// Milliseconds from the search leaving to the last reply handled, the session's list filled.
double lastReplyMs(session::Session& session) {
    session.clearDevices();
    QElapsedTimer clock;
    double last = 0;
    const auto seen = QObject::connect(&session, &session::Session::moduleChanged,
                                       [&] { last = static_cast<double>(clock.nsecsElapsed()) / 1e6; });
    clock.start();
    session.broadcastSearch();
    QTest::qWait(1000);
    QObject::disconnect(seen);
    if (session.devices().count() != kModules)
        std::fprintf(stderr, "session listed %zu of %zu\n", session.devices().count(), kModules);
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    const auto app = bench::benchApp<QCoreApplication>(argc, argv);
    if (!app) return 1;
    QCommandLineParser parser;
    const QCommandLineOption cli(QStringLiteral("cli"), QStringLiteral("The norvane-cli program."),
                                 QStringLiteral("path"));
    const QCommandLineOption rounds(QStringLiteral("rounds"), QStringLiteral("Searches to time."),
                                    QStringLiteral("n"), QStringLiteral("5"));
    parser.addOptions({cli, rounds});
    parser.process(*app);
    if (!parser.isSet(cli)) parser.showHelp(2);

    sim::ModuleHost host(sim::plausibleRecords(kModules));
    sim::SimServer server(host, {QHostAddress(QHostAddress::AnyIPv4), 1111});
    if (!server.start()) return 1;
    session::Session session;

    std::vector<double> replies, runs;
    bool allListed = true;
    for (int round = 0; round < parser.value(rounds).toInt(); ++round) {
        replies.push_back(lastReplyMs(session));
        QProcess process;
        QElapsedTimer clock;
        clock.start();
        process.start(parser.value(cli), {QStringLiteral("search"), QStringLiteral("--json")});
        process.waitForFinished(10000);
        runs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        const auto listed = QJsonDocument::fromJson(process.readAllStandardOutput()).array().size();
        allListed = allListed && std::cmp_equal(listed, kModules);
        std::fprintf(stderr, "round %d: last reply %.1f ms, norvane-cli %.1f ms, %lld listed\n", round,
                     replies.back(), runs.back(), static_cast<long long>(listed));
    }
    const double limit = 1.5 * median(replies) + kQuietMs;
    std::printf(
        "cli_search_bench: %zu modules at 100 Mbit/s; last reply %.1f ms (median); norvane-cli search "
        "%.1f ms (median, start to exit); goal at most %.1f ms; every module listed: %s\n",
        kModules, median(replies), median(runs), limit, allListed ? "yes" : "no");
    return allListed && median(runs) <= limit ? 0 : 1;
}
