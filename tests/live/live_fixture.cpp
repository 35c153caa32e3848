/*
 * Builds virtual modules, their UDP server and the tool's session in one process. The constructor
 * makes the live side, with a clock read from nowNs_ when time is manual, and a host over count
 * plausible records. start() opens the server on a port the system picks, aims the session at it
 * and gathers each answer's tags into storedTags. search() needs start() first, since the session
 * exists only after it.
 */
#include "live_fixture.h"

#include <cstdio>

#include "sim/plausible_record.h"

namespace norvane::live_test {

LiveModules::LiveModules(std::size_t count, bool manualTime) : count_(count) {
    live = manualTime ? std::make_unique<sim::LiveBehaviour>(sim::LiveBehaviour::kDebugPort,
                                                             [this] {
                                                                 // The clock reads the atomic counter, so the
                                                                 // server's thread sees what advance() wrote on the
                                                                 // test's thread.
                                                                 return sim::LiveBehaviour::Clock::time_point(
                                                                     std::chrono::nanoseconds(nowNs_.load()));
                                                             })
                      : std::make_unique<sim::LiveBehaviour>();
    host = std::make_unique<sim::ModuleHost>(sim::plausibleRecords(count), live.get());
}

LiveModules::~LiveModules() {
    // The server's thread calls into the host and the live side: it ends first.
    server.reset();
}

bool LiveModules::start() {
    server = std::make_unique<sim::SimServer>(*host, sim::Endpoint{QHostAddress(QHostAddress::AnyIPv4), 0});
    if (!server->start()) {
        std::fprintf(stderr, "modules: %s\n", qPrintable(server->errorString()));
        return false;
    }
    session =
        std::make_unique<session::Session>(session::Session::Options{.link = {.modulePort = server->port()}});
    QObject::connect(session.get(), &session::Session::moduleAnswered,
                     [this](const MacAddress&, const std::vector<std::uint8_t>& tags) {
                         storedTags.insert(storedTags.end(), tags.begin(), tags.end());
                     });
    return true;
}

bool LiveModules::search() {
    session->broadcastSearch();
    return waitFor([this] { return session->devices().count() == count_; });
}

}  // namespace norvane::live_test
