#include "socket_worker.h"

#include <QNetworkDatagram>
#include <QVariant>
#include <algorithm>

#include "address_bytes.h"
#include "device_link.h"
#include "protocol/device_frame.h"

namespace norvane::net {
bool SocketWorker::open(const QHostAddress& card, std::vector<int> broadcastCards, int receiveBuffer) {
    socket_ = std::make_unique<QUdpSocket>();
    broadcastCards_ = std::move(broadcastCards);
    bool bound = true;
    const auto mode = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
    // Unbound until the first send, as the system would leave it; Qt binds an unbound socket there itself,
    // but binding any address and port now lets replies be read from the start.
    if (card.isNull()) {
        socket_->bind(QHostAddress(QHostAddress::AnyIPv4), 0, mode);
    } else if (!socket_->bind(card, 0, mode)) {
        bound = false;
        socket_->bind(QHostAddress(QHostAddress::AnyIPv4), 0, mode);
    }
    socket_->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, receiveBuffer);
    receiveBufferSize_ = socket_->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt();
    connect(socket_.get(), &QUdpSocket::readyRead, this, &SocketWorker::drain);
    return bound;
}

bool SocketWorker::send(const QByteArray& bytes, const QHostAddress& to, quint16 port, int card) {
    if (!socket_) return false;
    QNetworkDatagram datagram(bytes, to, port);
    // A unicast, or a broadcast with no card to leave by, goes as the routing table says.
    if (to != QHostAddress(QHostAddress::Broadcast) || (card == 0 && broadcastCards_.empty()))
        return socket_->writeDatagram(datagram) >= 0;
    bool sent = true;
    const auto leaveBy = [&](int index) {
        datagram.setInterfaceIndex(static_cast<uint>(index));
        sent = socket_->writeDatagram(datagram) >= 0 && sent;
    };
    if (card != 0) {
        leaveBy(card);
    } else {
        std::ranges::for_each(broadcastCards_, leaveBy);
    }
    return sent;
}

qintptr SocketWorker::descriptor() const {
    return socket_ ? socket_->socketDescriptor() : -1;
}

void SocketWorker::drain() {
    while (socket_->hasPendingDatagrams()) {
        // A longer datagram is cut at the receive buffer, as a receive into it would.
        const QNetworkDatagram datagram =
            socket_->receiveDatagram(static_cast<qint64>(protocol::kReceiveBufferSize));
        const QByteArray& data = datagram.data();
        if (data.isEmpty()) continue;
        ReceivedDatagram received;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
        received.bytes.assign(bytes, bytes + data.size());
        received.source = addressBytes(datagram.senderAddress());
        received.port = static_cast<quint16>(datagram.senderPort());
        received.card = static_cast<int>(datagram.interfaceIndex());
        deliver_(std::move(received));
    }
}

}  // namespace norvane::net
