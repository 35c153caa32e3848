#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bytes.h"
#include "upgrade/firmware_image.h"

namespace norvane::upgrade {

// What the window's one timer does after a step of the exchange.
struct TimerCommand {
    enum class Kind : std::uint8_t { Keep, Stop, Start };
    Kind kind = Kind::Keep;
    std::chrono::milliseconds period{0};  // for Start: the timer ticks every period from now
    bool operator==(const TimerCommand&) const = default;
};

// What one step of the exchange makes the window do: send these datagrams to the module, in order, and set
// its timer. What it shows is read from the exchange after each step.
struct ExchangeStep {
    std::vector<Bytes> send;
    TimerCommand timer;
};

// The upgrade of one module, stop and wait: a start request with the image mark, an 800 ms pause, the
// declared length, then each block once the module has counted the one before. Every request is repeated on
// each tick of the timer (2000 ms, 3000 ms after block 0 while the module prepares its flash); on the fifth
// repeat the upgrade gives up. It has no clock of its own: the window feeds it replies and ticks.
class UpgradeExchange final {
  public:
    enum class Phase : std::uint8_t { Idle, AwaitingStart, Pausing, AwaitingLength, SendingBlocks, Halted };

    static constexpr std::chrono::milliseconds kRepeatPeriod{2000};
    static constexpr std::chrono::milliseconds kFirstBlockRepeatPeriod{3000};
    static constexpr std::chrono::milliseconds kPauseAfterStart{800};
    // Repeats of one request before the upgrade gives up; the last goes out with the failure.
    static constexpr int kRepeats = 5;

    // Starts sending `image` (only when canStart()).
    ExchangeStep start(FirmwareImage image);
    // A datagram from the module's address.
    ExchangeStep reply(ByteView datagram);
    ExchangeStep tick();

    Phase phase() const { return phase_; }
    // Whether "开始升级" is enabled: not while an upgrade runs, nor once it halted.
    bool canStart() const { return phase_ == Phase::Idle; }
    const std::string& status() const { return status_; }  // UTF-8
    int progress() const { return progress_; }
    int progressMaximum() const { return static_cast<int>(image_.blockTotal()); }
    std::size_t blocksSent() const { return blocksSent_; }

  private:
    ExchangeStep send(Bytes datagram, std::chrono::milliseconds period);
    ExchangeStep blockCounted(std::uint16_t count);
    ExchangeStep fail(std::uint8_t code);
    void showCount();

    Phase phase_ = Phase::Idle;
    FirmwareImage image_;
    std::size_t blocksSent_ = 0;
    Bytes last_;
    int repeats_ = 0;
    std::string status_;
    int progress_ = 0;
};

}  // namespace norvane::upgrade
