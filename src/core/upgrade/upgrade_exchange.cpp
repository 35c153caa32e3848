#include "upgrade/upgrade_exchange.h"

#include <cstdio>

#include "upgrade/upgrade_datagram.h"

namespace norvane::upgrade {
namespace {
using Kind = TimerCommand::Kind;
constexpr TimerCommand kStop{Kind::Stop, {}};
constexpr TimerCommand kStart(std::chrono::milliseconds period) {
    return {Kind::Start, period};
}
// The high byte of the inner length: 0x00 for the start and length requests, 0x04 for a block.
constexpr std::size_t kFailureCodeOffset = 3;

std::string failureText(std::uint8_t code) {
    char text[32];
    std::snprintf(text, sizeof text, "升级失败(0x%02x)", code);
    return text;
}
}  // namespace

ExchangeStep UpgradeExchange::start(FirmwareImage image) {
    if (!canStart()) return {};
    image_ = std::move(image);
    blocksSent_ = 0;
    phase_ = Phase::AwaitingStart;
    status_.assign(1, ' ');  // one blank, as the window shows when an upgrade starts
    progress_ = 1;
    return send(startRequest(image_.mark), kRepeatPeriod);
}

ExchangeStep UpgradeExchange::send(Bytes datagram, std::chrono::milliseconds period) {
    last_ = std::move(datagram);
    repeats_ = 0;
    return {{last_}, kStart(period)};
}

ExchangeStep UpgradeExchange::reply(ByteView datagram) {
    const auto answer = readUpgradeReply(datagram);
    if (!answer) return {};
    const bool running = phase_ != Phase::Idle && phase_ != Phase::Halted;
    switch (static_cast<Step>(answer->step)) {
        case Step::Start:
            if (phase_ != Phase::AwaitingStart) return {};
            phase_ = Phase::Pausing;
            progress_ = 0;
            status_.clear();
            // The module prepares for the image before it takes the length.
            return {{}, kStart(kPauseAfterStart)};
        case Step::Length:
            if (phase_ != Phase::AwaitingLength) return {};
            phase_ = Phase::SendingBlocks;
            blocksSent_ = 1;
            showCount();
            return send(blockRequest(image_, 0, Step::Block), kFirstBlockRepeatPeriod);
        case Step::Block:
            if (phase_ != Phase::SendingBlocks || !answer->blocksReceived) return {};
            return blockCounted(*answer->blocksReceived);
        case Step::LastBlock:
            if (phase_ != Phase::SendingBlocks || blocksSent_ != image_.blockTotal()) return {};
            phase_ = Phase::Idle;
            status_ = "升级成功";
            return {{}, kStop};
    }
    return running ? fail(answer->step) : ExchangeStep{};
}

ExchangeStep UpgradeExchange::blockCounted(std::uint16_t count) {
    // A retransmission crossing its own acknowledgement brings a second answer to the block before; the
    // repeat timer keeps the block now awaited going.
    if (count + 1u == blocksSent_) return {};
    if (count != blocksSent_) {
        phase_ = Phase::Halted;
        status_ = "升级失败 bad number";
        return {{}, kStop};
    }
    const std::size_t total = image_.blockTotal();
    if (blocksSent_ >= total) {
        // Everything is out: the repeats of the last block wait for its 0x11.
        repeats_ = 0;
        return {{}, kStart(kRepeatPeriod)};
    }
    const auto number = static_cast<std::uint16_t>(blocksSent_);
    const Step step = blocksSent_ + 1 == total ? Step::LastBlock : Step::Block;
    ++blocksSent_;
    showCount();
    return send(blockRequest(image_, number, step), kRepeatPeriod);
}

void UpgradeExchange::showCount() {
    progress_ = static_cast<int>(blocksSent_);
    // Once every block is out the count gives way to what the module answers.
    if (blocksSent_ != image_.blockTotal())
        status_ = std::to_string(blocksSent_) + "/" + std::to_string(image_.blockTotal());
}

ExchangeStep UpgradeExchange::fail(std::uint8_t code) {
    phase_ = Phase::Idle;
    status_ = failureText(code);
    return {{}, kStop};
}

ExchangeStep UpgradeExchange::tick() {
    switch (phase_) {
        case Phase::Idle:
        case Phase::Halted:
            return {{}, kStop};
        case Phase::Pausing:
            phase_ = Phase::AwaitingLength;
            return send(lengthRequest(image_.declaredLength), kRepeatPeriod);
        case Phase::AwaitingStart:
        case Phase::AwaitingLength:
        case Phase::SendingBlocks:
            break;
    }
    ++repeats_;
    if (repeats_ < kRepeats) return {{last_}, {}};
    ExchangeStep last = fail(last_[kFailureCodeOffset]);
    last.send.push_back(last_);
    return last;
}

}  // namespace norvane::upgrade
