/*
 * Serves one DatagramHandler on a UDP socket from the Qt event loop. Each batch of readable
 * datagrams is read in full, and every IPv4 datagram goes to the handler. Each reply gets a
 * departure time from the link pacer, based on its own delay and size, and is appended to a queue.
 * sendDue then sends whatever is due, sleeps through waits under a millisecond, and arms a
 * single-shot precise timer for longer ones; the timer's timeout calls sendDue again.
 */
#include "sim/udp_responder.h"

#include <QNetworkDatagram>
#include <QVariant>
#include <thread>

namespace norvane::sim {
namespace {
// Room for bursts: a write in many pieces, or searches from every card of the tool at once.
constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;
}  // namespace

UdpResponder::UdpResponder(DatagramHandler& handler, std::uint64_t linkBitsPerSecond)
    : handler_(handler), pacer_(linkBitsPerSecond) {
    // Both connections use the socket as context, so their lambdas run in its thread and are
    // disconnected when it is destroyed.
    QObject::connect(&socket_, &QUdpSocket::readyRead, &socket_, [this] { readPending(); });
    departures_.setSingleShot(true);
    departures_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&departures_, &QTimer::timeout, &socket_, [this] { sendDue(); });
}

QString UdpResponder::bind(const QHostAddress& address, quint16 port) {
    // Shared, so that the tool on the same machine can bind the port too.
    if (!socket_.bind(address, port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
        return socket_.errorString();
    // The buffer is set after binding, and a failure here is not reported.
    socket_.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);
    return {};
}

void UdpResponder::readPending() {
    while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_.receiveDatagram();
        if (!datagram.isValid()) return;
        bool isIpv4 = false;
        const quint32 address = datagram.senderAddress().toIPv4Address(&isIpv4);
        // Senders without an IPv4 address are skipped, since Peer holds only IPv4.
        if (!isIpv4) continue;
        const QByteArray data = datagram.data();
        const ByteView bytes(reinterpret_cast<const std::uint8_t*>(data.constData()),
                             static_cast<std::size_t>(data.size()));
        const Peer source{address, static_cast<std::uint16_t>(datagram.senderPort())};
        // One time is taken for the whole datagram, so the delays of all its replies count from
        // the same moment of receipt.
        const auto now = LinkPacer::Clock::now();
        for (Outgoing& outgoing : handler_.handle(bytes, source)) {
            const auto at = pacer_.departure(now + outgoing.delay, outgoing.datagram.size());
            queue_.push_back({at, std::move(outgoing)});
        }
    }
    // sendDue is called once after the batch, so the replies to every datagram read are sent or
    // scheduled together.
    sendDue();
}

void UdpResponder::sendDue() {
    for (;;) {
        const auto now = LinkPacer::Clock::now();
        while (!queue_.empty() && queue_.front().at <= now) {
            send(queue_.front().outgoing);
            queue_.pop_front();
        }
        if (queue_.empty()) return;
        const auto wait = queue_.front().at - now;
        // A timer counts whole milliseconds: a shorter wait (a reply delayed by microseconds) is slept out.
        if (wait >= std::chrono::milliseconds(1)) {
            // Rounding up keeps the timer from firing early: a 2.3 ms wait becomes 3 ms, and
            // sendDue then finds the front due.
            departures_.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
            return;
        }
        // After the sleep, the loop sends the front and any others that are now due.
        std::this_thread::sleep_until(queue_.front().at);
    }
}

void UdpResponder::send(const Outgoing& outgoing) {
    const QByteArray bytes(reinterpret_cast<const char*>(outgoing.datagram.data()),
                           static_cast<qsizetype>(outgoing.datagram.size()));
    socket_.writeDatagram(bytes, QHostAddress(outgoing.destination.address), outgoing.destination.port);
}

}  // namespace norvane::sim
