/*
 * Listens on the debug port from a worker thread. The socket object there reads each datagram,
 * keeps its first bytes and stamps it. It then pushes the datagram to a BatchQueue, which notifies
 * the listener on its owner's thread.
 */
#include "debug_listener.h"

#include <QUdpSocket>
#include <QVariant>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "address_bytes.h"

namespace norvane::net {

// Lives on the listener's thread and is the only code that touches its socket.
class DebugSocket final : public QObject {
  public:
    DebugSocket(std::size_t keptBytes, LocalClock clock, std::function<void(DebugDatagram)> deliver)
        : keptBytes_(keptBytes), clock_(std::move(clock)), deliver_(std::move(deliver)) {}

    quint16 bind(quint16 port, int receiveBuffer) {
        socket_ = std::make_unique<QUdpSocket>();
        if (!socket_->bind(QHostAddress(QHostAddress::AnyIPv4), port,
                           QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
            return 0;
        socket_->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, receiveBuffer);
        connect(socket_.get(), &QUdpSocket::readyRead, this, &DebugSocket::drain);
        return socket_->localPort();
    }

  private:
    void drain() {
        // Loops until readDatagram returns a negative value; zero-length datagrams are read and
        // dropped.
        for (;;) {
            QHostAddress from;
            quint16 port = 0;
            const qint64 n = socket_->readDatagram(reinterpret_cast<char*>(buffer_.data()),
                                                   static_cast<qint64>(buffer_.size()), &from, &port);
            if (n < 0) return;
            if (n == 0) continue;
            DebugDatagram d;
            d.arrivedMs = clock_().toMSecsSinceEpoch();
            d.length = static_cast<std::size_t>(n);
            d.bytes.assign(buffer_.begin(),
                           buffer_.begin() + static_cast<std::ptrdiff_t>(std::min(d.length, keptBytes_)));
            d.source = addressBytes(from);
            d.port = port;
            deliver_(std::move(d));
        }
    }

    std::size_t keptBytes_;
    LocalClock clock_;
    std::function<void(DebugDatagram)> deliver_;
    std::unique_ptr<QUdpSocket> socket_;
    // The largest UDP payload over IPv4 fits whole.
    std::array<std::uint8_t, 65536> buffer_{};
};

DebugListener::DebugListener(Options options, QObject* parent)
    : QObject(parent),
      received_(this, [this] { Q_EMIT datagramsArrived(); }),
      socket_(QStringLiteral("debug-listener"), options.keptBytes, std::move(options.clock),
              [this](DebugDatagram d) { received_.push(std::move(d)); }) {
    // options.clock was already moved into the socket above, but port and receiveBuffer are still
    // intact and read here.
    port_ = socket_.blocking(
        [&](DebugSocket& socket) { return socket.bind(options.port, options.receiveBuffer); });
}

DebugListener::~DebugListener() = default;

std::vector<DebugDatagram> DebugListener::takeReceived() {
    return received_.take();
}

}  // namespace norvane::net
