#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

#include "sim/datagram_handler.h"

namespace norvane::sim {

// The faults of a module's upgrade port, flipped from any thread while it answers.
struct UpgradeFaults {
    std::atomic<std::uint32_t> dropEvery{
        0};  // every Nth answer is lost (counted from the start); 0 loses none
    std::atomic<bool> repeatAnswers{false};  // every answer leaves twice
    std::atomic<std::int64_t> delayMicroseconds{0};
    std::atomic<bool> countAhead{false};  // a block's answer counts one block more than received
    // After answering block K the module answers nothing more, until this is set negative again.
    std::atomic<std::int64_t> silentAfterBlock{-1};
};

// One module's upgrade port (1110): it answers each request with direction 0x87 and the same step, counts
// blocks that arrive in order with a correct checksum (a bad checksum gets no answer), answers the last block
// with 0x11, and assembles the image, which tests read here.
class UpgradeHost final : public DatagramHandler {
  public:
    std::vector<Outgoing> handle(ByteView datagram, const Peer& source) override;

    UpgradeFaults& faults() { return faults_; }
    // The payload assembled so far: the declared length once every block has arrived.
    Bytes assembledImage() const;
    std::uint32_t declaredLength() const;
    std::uint16_t blocksReceived() const;
    // Whether the last block has arrived since the last start.
    bool complete() const;
    // Upgrade datagrams received, answered or not.
    std::uint64_t requests() const;

  private:
    std::vector<Outgoing> answer(std::uint8_t step, const Bytes& payload, const Peer& to);
    std::vector<Outgoing> takeBlock(std::uint8_t step, ByteView payload, const Peer& to);

    mutable std::mutex mutex_;
    std::uint32_t declared_ = 0;
    std::uint16_t received_ = 0;
    bool complete_ = false;
    bool silent_ = false;
    Bytes image_;
    std::uint64_t answers_ = 0;
    std::uint64_t requests_ = 0;
    UpgradeFaults faults_;
};

}  // namespace norvane::sim
