#pragma once
// Virtual modules with their live side in this process, and the tool's own session with them. They talk
// over real UDP inside the test namespace; the modules listen on a free port, which the session's link
// treats as theirs.

#include <QTest>
#include <atomic>
#include <memory>

#include "session.h"
#include "sim/live_behaviour.h"
#include "sim/module_host.h"
#include "sim/sim_server.h"

namespace norvane::live_test {

class LiveModules final {
  public:
    // With `manualTime` the modules' live state moves only by advance().
    explicit LiveModules(std::size_t count, bool manualTime = false);
    ~LiveModules();

    // Starts the modules and the session; false (with a message on stderr) when either fails.
    bool start();
    // Broadcasts a search and waits until every module is listed.
    bool search();
    void advance(std::chrono::milliseconds by) { nowNs_ += std::chrono::nanoseconds(by).count(); }

    // The tags of the items stored so far, in order.
    std::vector<std::uint8_t> storedTags;

    std::unique_ptr<sim::LiveBehaviour> live;
    std::unique_ptr<sim::ModuleHost> host;
    std::unique_ptr<sim::SimServer> server;
    std::unique_ptr<session::Session> session;

  private:
    std::size_t count_;
    std::atomic<std::int64_t> nowNs_{0};
};

// Runs the event loop until the condition holds or the time is up; returns whether it held.
inline bool waitFor(const std::function<bool()>& condition, int ms = 3000) {
    return QTest::qWaitFor(condition, ms);
}

}  // namespace norvane::live_test
