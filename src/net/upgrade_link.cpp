#include "upgrade_link.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <functional>
#include <memory>

namespace norvane::net {

// Lives on the link's thread and is the only code that touches its socket.
class UpgradeSocket final : public QObject {
  public:
    explicit UpgradeSocket(std::function<void(UpgradeDatagram)> deliver) : deliver_(std::move(deliver)) {}

    // Made here, on the link's thread, so that its notifications come to this thread.
    bool bind(const QHostAddress& local) {
        socket_ = std::make_unique<QUdpSocket>();
        connect(socket_.get(), &QUdpSocket::readyRead, this, &UpgradeSocket::drain);
        return socket_->bind(local, 0, QAbstractSocket::ReuseAddressHint);
    }

    void send(const Bytes& datagram, const QHostAddress& to, quint16 port) {
        socket_->writeDatagram(reinterpret_cast<const char*>(datagram.data()),
                               static_cast<qint64>(datagram.size()), to, port);
    }

  private:
    void drain() {
        while (socket_->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket_->receiveDatagram();
            if (!datagram.isValid()) return;
            const QByteArray data = datagram.data();
            if (data.isEmpty()) continue;
            deliver_({datagram.senderAddress(), Bytes(data.begin(), data.end())});
        }
    }

    std::function<void(UpgradeDatagram)> deliver_;
    std::unique_ptr<QUdpSocket> socket_;
};

UpgradeLink::UpgradeLink(const QHostAddress& local, QObject* parent)
    : QObject(parent),
      received_(this, [this] { Q_EMIT datagramsArrived(); }),
      socket_(QStringLiteral("upgrade-link"), [this](UpgradeDatagram d) { received_.push(std::move(d)); }) {
    bound_ = socket_.blocking([&](UpgradeSocket& socket) { return socket.bind(local); });
}

UpgradeLink::~UpgradeLink() = default;

void UpgradeLink::send(Bytes datagram, const QHostAddress& to, quint16 port) {
    socket_.queued([datagram = std::move(datagram), to, port](UpgradeSocket& socket) {
        socket.send(datagram, to, port);
    });
}

std::vector<UpgradeDatagram> UpgradeLink::takeReceived() {
    return received_.take();
}

}  // namespace norvane::net
