#pragma once

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>
#include <functional>
#include <memory>
#include <vector>

#include "bytes.h"

namespace norvane::net {

struct ReceivedDatagram;

// Lives on the link's worker thread and is the only code that touches the socket.
class SocketWorker final : public QObject {
    Q_OBJECT
  public:
    explicit SocketWorker(std::function<void(ReceivedDatagram)> deliver) : deliver_(std::move(deliver)) {}

    // Called on the worker thread.
    bool open(const QHostAddress& card, std::vector<int> broadcastCards, int receiveBuffer);
    // A limited broadcast leaves once by `card` (an interface index), or with card 0 once by each of the
    // broadcast cards; anything else leaves as the routing table says.
    // False when the system refused a datagram.
    bool send(const QByteArray& bytes, const QHostAddress& to, quint16 port, int card);
    // The receive buffer the system granted when the socket was opened, in bytes.
    int receiveBufferSize() const { return receiveBufferSize_; }
    qintptr descriptor() const;

  private:
    void drain();

    std::function<void(ReceivedDatagram)> deliver_;
    std::unique_ptr<QUdpSocket> socket_;
    std::vector<int> broadcastCards_;  // interface indexes a limited broadcast leaves by
    int receiveBufferSize_ = 0;
};

}  // namespace norvane::net
