// norvane-module-sim: virtual modules that answer the configuration tool as hardware would.

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <iostream>

#include "readout/address_text.h"
#include "sim/access_lock.h"
#include "sim/composite_extension.h"
#include "sim/debug_flood.h"
#include "sim/displayed_items.h"
#include "sim/live_behaviour.h"
#include "sim/module_host.h"
#include "sim/mqtt_state.h"
#include "sim/plausible_record.h"
#include "sim/sim_options.h"
#include "sim/sim_server.h"
#include "sim/upgrade_host.h"
#include "text/gbk.h"

namespace {

using namespace norvane;

// Set by SIGINT or SIGTERM; the event loop polls it, as a signal handler may do nothing more.
std::atomic<bool> stopRequested{false};
// A signal handler may touch only lock-free atomics, so the build fails on a platform where this
// flag would need a lock.
static_assert(std::atomic<bool>::is_always_lock_free);

void requestStop(int) {
    stopRequested = true;
}

// One line per module for the start-up listing: the MAC as text, then firmware, model and name.
// The record holds these texts in GBK, so they are turned into UTF-8 for the terminal, and the
// parts are separated by two spaces.
std::string summary(const record::DeviceRecord& record) {
    return readout::macText(record.mac()) + "  " + text::gbkToUtf8(record.firmware()) + "  " +
           text::gbkToUtf8(record.model()) + "  " + text::gbkToUtf8(record.name());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("norvane-module-sim"));
    const sim::CommandLine commandLine = sim::parseCommandLine(QCoreApplication::arguments());
    // Exit codes: 0 after help, 2 for bad arguments, 1 when a port cannot be bound, and 0 after a
    // requested stop.
    switch (commandLine.outcome) {
        case sim::CommandLine::Outcome::ShowHelp:
            std::cout << commandLine.message.toStdString();
            return 0;
        case sim::CommandLine::Outcome::Error:
            std::cerr << "norvane-module-sim: " << commandLine.message.toStdString() << " (see --help)\n";
            return 2;
        case sim::CommandLine::Outcome::Run:
            break;
    }
    const sim::SimOptions& options = commandLine.options;

    // The handlers go in before anything listens, so a stop asked for during start-up is still
    // seen by the poll timer once the loop runs.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    sim::LiveBehaviour live(options.debugPort);
    sim::DisplayedItems displayed;
    sim::MqttState mqtt;
    mqtt.setConnectionFails(options.mqttConnectionFails);
    // The host gets the three extensions as one. live is also handed to the debug flood below and
    // is declared before it, so it outlives the flood.
    sim::CompositeExtension extensions{&live, &displayed, &mqtt};
    sim::ModuleHost host(sim::plausibleRecords(options.modules, options.firstModule), &extensions);
    // Faults from the command line are set before the server starts answering.
    host.faults().apply(options.faults);
    // Locking goes through update once per module index, so every module carries the same
    // credentials.
    if (options.lock) {
        for (std::size_t i = 0; i < host.moduleCount(); ++i)
            host.update(i, [&](record::DeviceRecord& record) { sim::setAccessLock(record, *options.lock); });
    }

    sim::SimServer server(host, options.endpoint, options.linkBitsPerSecond);
    if (!server.start()) {
        std::cerr << "norvane-module-sim: cannot listen on "
                  << options.endpoint.address.toString().toStdString() << ':' << options.endpoint.port << ": "
                  << server.errorString().toStdString() << '\n';
        return 1;
    }
    sim::UpgradeHost upgrade;
    // A second server, on the same address and at the same link rate, answers the upgrade port
    // with the upgrade host.
    sim::SimServer upgradeServer(upgrade, {options.endpoint.address, options.upgradePort},
                                 options.linkBitsPerSecond);
    if (!upgradeServer.start()) {
        std::cerr << "norvane-module-sim: cannot listen for upgrades on port " << options.upgradePort << ": "
                  << upgradeServer.errorString().toStdString() << '\n';
        return 1;
    }
    // The flood is built even when flooding is off, and flood.stop() runs unconditionally at
    // shutdown; it is started only for a positive rate.
    sim::DebugFlood flood(live, options.debugFloodPerSecond);
    if (options.debugFloodPerSecond > 0) flood.start();
    for (std::size_t i = 0; i < host.moduleCount(); ++i) std::cout << summary(host.record(i)) << '\n';
    // server.port() is printed rather than options.endpoint.port, which may be 0 for any free
    // port.
    std::cout << "listening on " << options.endpoint.address.toString().toStdString() << ':' << server.port()
              << " (upgrades on port " << upgradeServer.port() << ')' << std::endl;

    // The timer checks the signal flag every 100 ms inside the event loop, so a stop is noticed
    // within about that long.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [] {
        if (stopRequested) QCoreApplication::quit();
    });
    poll.start(std::chrono::milliseconds(100));
    QCoreApplication::exec();
    // Shutdown runs in the reverse order of start-up: the flood, then the upgrade server, then the
    // main server.
    flood.stop();
    upgradeServer.stop();
    server.stop();
    return 0;
}
