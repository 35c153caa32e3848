#pragma once

#include <QHostAddress>
#include <QObject>
#include <vector>

#include "batch_queue.h"
#include "bytes.h"
#include "worker_thread.h"

namespace norvane::net {

// One datagram that reached the upgrade socket.
struct UpgradeDatagram {
    QHostAddress source;
    Bytes bytes;
};

class UpgradeSocket;

// The firmware upgrade's own socket, apart from the device link: bound to the chosen card's address (any
// address for the default entry) on a free port. A worker thread owns it, sends on it and drains it into
// batches, which the owner takes in arrival order on its own thread.
class UpgradeLink final : public QObject {
    Q_OBJECT
  public:
    explicit UpgradeLink(const QHostAddress& local, QObject* parent = nullptr);
    ~UpgradeLink() override;

    // False when the bind failed; the socket is then bound by the system on its first send.
    bool bound() const { return bound_; }
    // Queues a datagram to the worker and returns at once.
    void send(Bytes datagram, const QHostAddress& to, quint16 port);
    std::vector<UpgradeDatagram> takeReceived();

  Q_SIGNALS:
    // Datagrams are waiting; emitted once per batch, on the owner's thread.
    void datagramsArrived();

  private:
    bool bound_ = false;
    BatchQueue<UpgradeDatagram> received_;
    // Declared last, so that its thread ends before the queue it fills goes.
    WorkerThread<UpgradeSocket> socket_;
};

}  // namespace norvane::net
