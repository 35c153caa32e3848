/*
 * Sends to the modules and collects their replies through a SocketWorker on its own thread.
 * Replies go into a BatchQueue that signals on the owner's thread. send and sendRaw queue their
 * work to the worker. sendNow writes straight to the worker's descriptor from the caller's thread.
 */
#include "device_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "socket_worker.h"

namespace norvane::net {
namespace {
QByteArray toByteArray(ByteView bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}
}  // namespace

DeviceLink::DeviceLink(Options options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      received_(this, [this] { Q_EMIT datagramsArrived(); }),
      worker_(QStringLiteral("device-link"), [this](ReceivedDatagram d) { received_.push(std::move(d)); }) {}

DeviceLink::~DeviceLink() = default;

bool DeviceLink::open(const QHostAddress& card, std::vector<int> broadcastCards) {
    // Synchronous, so that a card change needs no pause before the next send.
    bool bound = false;
    worker_.blocking([&](SocketWorker& worker) {
        bound = worker.open(card, std::move(broadcastCards), options_.receiveBuffer);
        receiveBufferSize_ = worker.receiveBufferSize();
        descriptor_ = worker.descriptor();
    });
    return bound;
}

void DeviceLink::setLock(std::optional<protocol::LockCredentials> lock) {
    lock_ = std::move(lock);
}

void DeviceLink::send(ByteView frame, const QHostAddress& to, int card) {
    // With a lock set, the frame gains the lock prefix. A null address sends it to
    // options_.broadcast.
    sendRaw(lock_ ? protocol::withLockPrefix(frame, *lock_) : Bytes(frame.begin(), frame.end()),
            to.isNull() ? options_.broadcast : to, card);
}

void DeviceLink::sendRaw(ByteView bytes, const QHostAddress& to, int card) {
    worker_.queued(
        [this, data = toByteArray(bytes), to, port = options_.modulePort, card](SocketWorker& worker) {
            if (!worker.send(data, to, port, card)) ++sendFailures_;
        });
}

// Bypasses the worker's queue and uses the descriptor that open() last stored. The address is a
// number with its first octet highest, as AddressSweeper::Send passes it. A failed sendto only
// counts in sendFailures_.
void DeviceLink::sendNow(ByteView bytes, std::uint32_t address) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(options_.modulePort);
    to.sin_addr.s_addr = htonl(address);
    const ssize_t sent = ::sendto(static_cast<int>(descriptor_.load()), bytes.data(), bytes.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (sent < 0) ++sendFailures_;
}

std::vector<ReceivedDatagram> DeviceLink::takeReceived() {
    return received_.take();
}

int DeviceLink::receiveBufferSize() const {
    return receiveBufferSize_;
}

}  // namespace norvane::net
