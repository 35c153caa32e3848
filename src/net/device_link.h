#pragma once

#include <QHostAddress>
#include <QObject>
#include <atomic>
#include <optional>
#include <vector>

#include "batch_queue.h"
#include "bytes.h"
#include "protocol/lock_prefix.h"
#include "worker_thread.h"

namespace norvane::net {

// One datagram as it reached the tool's socket.
struct ReceivedDatagram {
    std::array<std::uint8_t, 4> source{};
    quint16 port = 0;
    int card = 0;  // the interface index of the card it arrived by; 0 when the system did not say
    Bytes bytes;
};

class SocketWorker;

// The tool's one socket for module traffic. A worker thread owns the socket and drains it into a queue as
// soon as datagrams arrive, so a GUI thread that is busy for a while during a burst of replies loses nothing;
// the owner takes the queue in batches, in arrival order, on its own thread. Every frame leaves through
// send().
class DeviceLink final : public QObject {
    Q_OBJECT
  public:
    struct Options {
        quint16 modulePort = 1111;
        QHostAddress broadcast = QHostAddress(QHostAddress::Broadcast);
        // Asked of the system; an ordinary user gets at most net.core.rmem_max, and the drain makes up for
        // it.
        int receiveBuffer = 4 * 1024 * 1024;
    };

    explicit DeviceLink(Options options, QObject* parent = nullptr);
    ~DeviceLink() override;

    // Opens the socket anew: unbound (a null address) or bound to a card's address and any free port. A
    // limited broadcast leaves once by each card of `broadcastCards` (interface indexes), so a module with a
    // wrong address on a card's segment is still reached; with none given it leaves as the routing table
    // says. Returns false when the bind failed; the socket then works unbound.
    bool open(const QHostAddress& card = {}, std::vector<int> broadcastCards = {});

    // The access lock: while set, every datagram carries the credentials in front.
    void setLock(std::optional<protocol::LockCredentials> lock);

    // Sends a frame to the module port of an address, or of the broadcast address when `to` is null; returns
    // at once. A limited broadcast with a `card` (an interface index: the card a module's reply arrived by)
    // leaves once, by that card only; with card 0 it leaves once by each card given to open(), as a search
    // does. A unicast leaves as the routing table says, whatever the card.
    void send(ByteView frame, const QHostAddress& to = {}, int card = 0);
    // Sends bytes exactly as given (a frame that already carries its prefix), by the same rules.
    void sendRaw(ByteView bytes, const QHostAddress& to, int card = 0);
    // Sends bytes exactly as given to the module port of an address (a number, first octet highest) on the
    // socket's descriptor, from the calling thread: the sweep's thread keeps its own pace, which a hop
    // through the worker's queue would bunch whenever the worker waits for a core. Safe from any thread;
    // replies still reach the worker's receiver.
    void sendNow(ByteView bytes, std::uint32_t address);
    // The datagrams the system refused to send since the link was made.
    std::uint64_t sendFailures() const { return sendFailures_.load(); }

    std::vector<ReceivedDatagram> takeReceived();

    // The receive buffer the system granted, in bytes.
    int receiveBufferSize() const;

  Q_SIGNALS:
    // Datagrams are waiting in the queue; emitted once per batch, on the owner's thread.
    void datagramsArrived();

  private:
    Options options_;
    std::optional<protocol::LockCredentials> lock_;
    int receiveBufferSize_ = 0;
    std::atomic<std::uint64_t> sendFailures_{0};
    std::atomic<qintptr> descriptor_{-1};
    BatchQueue<ReceivedDatagram> received_;
    // Declared last, so that its thread ends before the queue it fills goes.
    WorkerThread<SocketWorker> worker_;
};

}  // namespace norvane::net
