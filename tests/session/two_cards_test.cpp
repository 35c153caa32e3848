// A PC whose two cards sit on one segment with a module (wired and wireless on one network). The search
// leaves by every card, so the module hears it twice; every command for the module leaves once, by the card
// its reply came in on, so the module receives each command, and each piece of a save, exactly once and in
// order.
#include <gtest/gtest.h>

#include <QTest>
#include <mutex>

#include "namespace_scope.h"
#include "protocol/device_frame.h"
#include "protocol/requests.h"
#include "record/layout.h"
#include "record/save_frame.h"
#include "session.h"
#include "sim/module_host.h"
#include "sim/plausible_record.h"
#include "sim/sim_server.h"
#include "udp_probe.h"

namespace norvane::session {
namespace {

// The module host, noting every datagram that reaches it, in order.
class RecordingHandler final : public sim::DatagramHandler {
  public:
    explicit RecordingHandler(sim::DatagramHandler& inner) : inner_(inner) {}

    std::vector<sim::Outgoing> handle(ByteView datagram, const sim::Peer& source) override {
        {
            std::lock_guard lock(mutex_);
            received_.emplace_back(datagram.begin(), datagram.end());
        }
        return inner_.handle(datagram, source);
    }
    std::vector<Bytes> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    void forget() {
        std::lock_guard lock(mutex_);
        received_.clear();
    }

  private:
    sim::DatagramHandler& inner_;
    mutable std::mutex mutex_;
    std::vector<Bytes> received_;
};

class TwoCards : public testing::Test {
  protected:
    void SetUp() override {
        record::DeviceRecord module = sim::plausibleRecord(0);
        // Firmware that takes a save in 1024-byte pieces.
        module.setText(record::offset::kFirmware, record::offset::kTextWidth, "V10030");
        host = std::make_unique<sim::ModuleHost>(std::vector{module});
        recording = std::make_unique<RecordingHandler>(*host);
        {
            const test::NamespaceScope inside(test::namespaceFromEnv("NVT_NS_HOST_A"));
            server = std::make_unique<sim::SimServer>(*recording,
                                                      sim::Endpoint{QHostAddress(QHostAddress::AnyIPv4), 0});
            ASSERT_TRUE(server->start()) << qPrintable(server->errorString());
        }
        session = std::make_unique<Session>(Session::Options{.link = {.modulePort = server->port()}});
        ASSERT_EQ(session->cards().size(), 2u) << "the topology gives the tool two cards";
        session->broadcastSearch();
        ASSERT_TRUE(QTest::qWaitFor([&] { return session->devices().count() == 1; }, 3000));
        QTest::qWait(300);
        ASSERT_EQ(frames(0x01), 2u) << "the search leaves by both cards";
        recording->forget();
    }

    // How many datagrams of this request code the module received.
    std::size_t frames(std::uint8_t code) const {
        std::size_t n = 0;
        for (const Bytes& d : recording->received())
            if (d.size() > 3 && d[3] == code) ++n;
        return n;
    }

    std::unique_ptr<sim::ModuleHost> host;
    std::unique_ptr<RecordingHandler> recording;
    std::unique_ptr<sim::SimServer> server;
    std::unique_ptr<Session> session;
};

TEST_F(TwoCards, ARebootArrivesOnce) {
    bool succeeded = false;
    QObject::connect(session.get(), &Session::operationFinished,
                     [&](operation::Operation, bool ok, const QString&) { succeeded = ok; });
    session->reboot(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return succeeded; }, 3000));
    QTest::qWait(300);
    const std::vector<Bytes> expected{protocol::reboot(session->devices()[0].mac(), protocol::Route::Local)};
    EXPECT_EQ(recording->received(), expected);
}

TEST_F(TwoCards, EveryPieceOfASaveArrivesOnceAndInOrder) {
    const record::SavePlan plan = record::planSave(session->devices()[0], protocol::Route::Local);
    ASSERT_GT(plan.datagrams.size(), 1u);
    bool succeeded = false;
    QObject::connect(session.get(), &Session::operationFinished,
                     [&](operation::Operation, bool ok, const QString&) { succeeded = ok; });
    ASSERT_FALSE(session->save(0).has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return succeeded; }, 3000));
    QTest::qWait(300);
    EXPECT_EQ(recording->received(), plan.datagrams);
}

TEST_F(TwoCards, AClockPollArrivesOnce) {
    session->pollClock(0);
    QTest::qWait(300);
    const std::vector<Bytes> expected{protocol::clockPoll(session->devices()[0].mac())};
    EXPECT_EQ(recording->received(), expected);
}

}  // namespace
}  // namespace norvane::session
