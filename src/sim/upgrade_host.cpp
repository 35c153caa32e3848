/*
 * Simulates a module's upgrade port for tests. handle parses each datagram from the tool and,
 * under one mutex, either resets the transfer on a start or length request or passes a block to
 * takeBlock. takeBlock checks the block, appends it to the image and builds the acknowledgement
 * through answer. answer applies the drop, repeat and delay settings in faults_, which are atomics
 * read without the mutex, so tests can change them mid-transfer. The accessors take the same mutex
 * and report the image, the declared length, the block count and the request count.
 */
#include "sim/upgrade_host.h"

#include "upgrade/upgrade_datagram.h"

namespace norvane::sim {
namespace {
using upgrade::Step;
// A block payload is a big-endian 16-bit block number, then kBlockBytes of data, then a one-byte
// checksum.
constexpr std::size_t kBlockPayloadBytes = 2 + upgrade::kBlockBytes + 1;

std::uint8_t code(Step step) {
    return static_cast<std::uint8_t>(step);
}
}  // namespace

std::vector<Outgoing> UpgradeHost::handle(ByteView datagram, const Peer& source) {
    const auto request = upgrade::parseUpgradeDatagram(datagram);
    if (!request || request->direction != upgrade::kFromTool) return {};
    std::lock_guard lock(mutex_);
    ++requests_;
    // Only setting silentAfterBlock negative ends a silence that an earlier block started.
    if (faults_.silentAfterBlock < 0) silent_ = false;
    if (silent_) return {};
    switch (static_cast<Step>(request->step)) {
        case Step::Start:
            if (request->payload.size() != 5) return {};
            declared_ = 0;
            received_ = 0;
            complete_ = false;
            image_.clear();
            return answer(request->step, {}, source);
        case Step::Length:
            if (request->payload.size() != 4) return {};
            // A new length restarts the transfer, so blocks are counted from zero again.
            declared_ = readBe32(request->payload.data());
            received_ = 0;
            complete_ = false;
            image_.clear();
            return answer(request->step, {}, source);
        case Step::Block:
        case Step::LastBlock:
            return takeBlock(request->step, request->payload, source);
    }
    return {};
}

// Runs only from handle, with mutex_ already held.
std::vector<Outgoing> UpgradeHost::takeBlock(std::uint8_t step, ByteView payload, const Peer& to) {
    if (payload.size() != kBlockPayloadBytes) return {};
    const std::uint16_t number = readBe16(payload.data());
    const ByteView data = payload.subspan(2, upgrade::kBlockBytes);
    if (upgrade::blockChecksum(data) != payload.back()) return {};
    // Blocks are numbered from zero. For example, with a declared length of 1000 and 256-byte
    // blocks, lastNumber is 3, and block 3 keeps only 1000 - 768 = 232 bytes.
    const std::uint16_t lastNumber = static_cast<std::uint16_t>(declared_ / upgrade::kBlockBytes);
    // A block is taken only if it is the next in order and within the declared length. A repeat of
    // the block just taken (number + 1 == received_) skips this branch and is answered again
    // without appending anything.
    if (number == received_ && number <= lastNumber) {
        const std::size_t keep = std::min<std::size_t>(data.size(), declared_ - image_.size());
        image_.insert(image_.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(keep));
        ++received_;
        complete_ = number == lastNumber;
    } else if (number + 1 != received_) {
        return {};  // neither the next block nor a repeat of the one before
    }
    // The last block's answer uses the LastBlock step even when the tool sent that block as an
    // ordinary Block.
    const bool last = step == code(Step::LastBlock) || number == lastNumber;
    std::uint16_t count = received_;
    if (faults_.countAhead) ++count;
    Bytes counted;
    appendBe16(counted, count);
    auto out = answer(last ? code(Step::LastBlock) : step, counted, to);
    const std::int64_t silentAfter = faults_.silentAfterBlock;
    // Silence begins only after this answer is built, so block K itself is still answered.
    if (silentAfter >= 0 && number >= silentAfter) silent_ = true;
    return out;
}

std::vector<Outgoing> UpgradeHost::answer(std::uint8_t step, const Bytes& payload, const Peer& to) {
    // Every answer counts, so the losses fall on the same answers whenever the switch is flipped.
    const std::uint32_t dropEvery = faults_.dropEvery;
    ++answers_;
    // With dropEvery 3, the third, sixth and ninth answers are lost, and so on.
    if (dropEvery != 0 && answers_ % dropEvery == 0) return {};
    const Outgoing reply{upgrade::upgradeDatagram(upgrade::kFromModule, step, payload), to,
                         std::chrono::microseconds(faults_.delayMicroseconds.load())};
    if (faults_.repeatAnswers) return {reply, reply};
    return {reply};
}

Bytes UpgradeHost::assembledImage() const {
    std::lock_guard lock(mutex_);
    return image_;
}

std::uint32_t UpgradeHost::declaredLength() const {
    std::lock_guard lock(mutex_);
    return declared_;
}

std::uint16_t UpgradeHost::blocksReceived() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::uint64_t UpgradeHost::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool UpgradeHost::complete() const {
    std::lock_guard lock(mutex_);
    return complete_;
}

}  // namespace norvane::sim
