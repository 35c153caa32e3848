// Two cards with a host behind each (the segment2 topology): the card a datagram arrives by, and the card a
// broadcast leaves by.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTest>
#include <QUdpSocket>

#include "device_link.h"
#include "namespace_scope.h"
#include "udp_probe.h"

namespace norvane::net {
namespace {

// Returns the system's index for the named interface; QNetworkInterface gives 0 when no interface
// has that name, which the ASSERT_GT checks in SetUp catch.
int cardIndex(const char* name) {
    return QNetworkInterface::interfaceIndexFromName(QString::fromLatin1(name));
}

// A module's socket on one of the hosts behind the tool's cards, keeping every datagram that reached it.
class HostSocket final {
  public:
    // The bind happens while the NamespaceScope is alive, so the socket is bound inside the
    // namespace named by the environment variable. The scope ends when the constructor returns.
    // Port 0 lets the system choose the port.
    HostSocket(const char* namespaceVariable, quint16 port) {
        const test::NamespaceScope inside(test::namespaceFromEnv(namespaceVariable));
        bound_ = socket_.bind(QHostAddress(QHostAddress::AnyIPv4), port);
    }

    bool bound() const { return bound_; }
    quint16 port() const { return socket_.localPort(); }

    // Each call first moves every pending datagram into received_, so the list only grows and each
    // call sees everything that has arrived so far.
    const std::vector<QNetworkDatagram>& received() {
        while (socket_.hasPendingDatagrams()) received_.push_back(socket_.receiveDatagram());
        return received_;
    }
    // Drains through received(), then counts the kept datagrams whose data() equals payload.
    long copiesOf(const QByteArray& payload) {
        return std::ranges::count(received(), payload, &QNetworkDatagram::data);
    }
    // Sends from this host's socket back to the sender's address and port, so the answer reaches
    // the link socket that sent the request.
    void answer(const QNetworkDatagram& request, const QByteArray& payload) {
        socket_.writeDatagram(payload, request.senderAddress(), static_cast<quint16>(request.senderPort()));
    }

  private:
    QUdpSocket socket_;
    // Stays false when bind() fails; SetUp asserts on it before any test runs.
    bool bound_ = false;
    std::vector<QNetworkDatagram> received_;
};

class CardRoutes : public testing::Test {
  protected:
    // Stops the test if either card is missing, either host socket failed to bind, or the link
    // cannot open on both nvt0 and nvt2.
    void SetUp() override {
        ASSERT_GT(nvt0, 0);
        ASSERT_GT(nvt2, 0);
        ASSERT_TRUE(hostA.bound() && hostB.bound());
        ASSERT_TRUE(link.open({}, {nvt0, nvt2}));
    }

    // Waits until every copy expected has come, then a while longer for any that should not come.
    void settle(const std::function<bool()>& expectedHaveCome) {
        // qWaitFor runs the event loop and polls the predicate for up to 3000 ms. The extra 200 ms
        // lets late or duplicate copies land, so the exact counts checked afterwards can catch
        // them.
        EXPECT_TRUE(QTest::qWaitFor(expectedHaveCome, 3000));
        QTest::qWait(200);
    }

    // Members initialise in declaration order. hostA binds an ephemeral port first, then hostB and
    // the link read hostA.port(), so both hosts listen on the port the link sends to. Moving hostA
    // below either of them would read the port before the bind.
    const int nvt0 = cardIndex("nvt0");
    const int nvt2 = cardIndex("nvt2");
    HostSocket hostA{"NVT_NS_HOST_A", 0};
    HostSocket hostB{"NVT_NS_HOST_B", hostA.port()};
    DeviceLink link{{.modulePort = hostA.port()}};
};

TEST_F(CardRoutes, AReplyCarriesTheCardItArrivedBy) {
    std::vector<ReceivedDatagram> replies;
    // The signal only announces arrivals; takeReceived() hands over the queued datagrams, which
    // are moved into replies.
    QObject::connect(&link, &DeviceLink::datagramsArrived, [&] {
        for (ReceivedDatagram& d : link.takeReceived()) replies.push_back(std::move(d));
    });
    link.send(Bytes{0x5A});
    // A send with no card given has to reach both hosts before either can answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hostA.received().empty() && !hostB.received().empty(); }));
    hostA.answer(hostA.received().front(), "from a");
    hostB.answer(hostB.received().front(), "from b");
    ASSERT_TRUE(QTest::qWaitFor([&] { return replies.size() == 2; }));

    // Keying by source address means the order in which the two replies come back does not matter.
    std::map<std::array<std::uint8_t, 4>, int> cardBySource;
    for (const ReceivedDatagram& reply : replies) cardBySource[reply.source] = reply.card;
    EXPECT_EQ(cardBySource, (std::map<std::array<std::uint8_t, 4>, int>{{{198, 51, 100, 2}, nvt0},
                                                                        {{203, 0, 113, 2}, nvt2}}));
}

struct BroadcastCase {
    const char* label;
    // nullptr makes the test pass card 0 to both send calls.
    const char* card;  // the card given to send(), or none
    long atHostA;      // copies of each datagram that reach host A
    long atHostB;
};

class CardRoutesBroadcast : public CardRoutes, public testing::WithParamInterface<BroadcastCase> {};

TEST_P(CardRoutesBroadcast, LeavesOnceByTheCardGivenOrByEveryCardWithoutOne) {
    const auto& c = GetParam();
    // 0 is what the link is given when the case names no card.
    const int card = c.card ? cardIndex(c.card) : 0;
    const QByteArray framed("framed"), raw("raw");
    link.send(Bytes(framed.begin(), framed.end()), {}, card);
    link.sendRaw(Bytes(raw.begin(), raw.end()), QHostAddress(QHostAddress::Broadcast), card);
    // Only the raw copies are waited on. The framed counts are checked after the same settle.
    settle([&] { return hostA.copiesOf(raw) >= c.atHostA && hostB.copiesOf(raw) >= c.atHostB; });

    EXPECT_EQ(hostA.copiesOf(framed), c.atHostA);
    EXPECT_EQ(hostA.copiesOf(raw), c.atHostA);
    EXPECT_EQ(hostB.copiesOf(framed), c.atHostB);
    EXPECT_EQ(hostB.copiesOf(raw), c.atHostB);
}

INSTANTIATE_TEST_SUITE_P(Cards, CardRoutesBroadcast,
                         testing::Values(BroadcastCase{"without_a_card_by_every_card", nullptr, 1, 1},
                                         BroadcastCase{"by_nvt0_only", "nvt0", 1, 0},
                                         BroadcastCase{"by_nvt2_only", "nvt2", 0, 1}),
                         [](const auto& tested) { return std::string(tested.param.label); });

// Each unicast is given the card facing the other host, yet it must arrive once, at the host it is
// addressed to. SizeIs(1) on both hosts also shows that nothing extra reached either of them.
TEST_F(CardRoutes, AUnicastLeavesAsRoutedWhateverTheCard) {
    link.send(Bytes{'t', 'o', ' ', 'a'}, QHostAddress(QStringLiteral("198.51.100.2")), nvt2);
    link.sendRaw(Bytes{'t', 'o', ' ', 'b'}, QHostAddress(QStringLiteral("203.0.113.2")), nvt0);
    settle([&] { return hostA.copiesOf("to a") == 1 && hostB.copiesOf("to b") == 1; });

    EXPECT_THAT(hostA.received(), testing::SizeIs(1));
    EXPECT_THAT(hostB.received(), testing::SizeIs(1));
}

}  // namespace
}  // namespace norvane::net
