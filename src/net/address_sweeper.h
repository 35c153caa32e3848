#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "settings/tool_settings.h"

namespace norvane::net {

// Sweeps the addresses of the cross-router ranges from a thread of its own, one address per slot of a steady
// clock: it sleeps until the slot's absolute time, and after a stall the next slot is one period from now,
// never a burst that catches up. It shares only atomics with its owner.
class AddressSweeper final {
  public:
    // Called on the sweep's thread for each address (a number, first octet highest).
    using Send = std::function<void(std::uint32_t address)>;
    static constexpr std::chrono::microseconds kSlot{1000};
    static constexpr const char* kThreadName = "address-sweep";

    AddressSweeper(std::vector<settings::AddressRange> ranges, Send send,
                   std::chrono::microseconds slot = kSlot);
    // Stops the sweep, as stop() does.
    ~AddressSweeper();
    AddressSweeper(const AddressSweeper&) = delete;
    AddressSweeper& operator=(const AddressSweeper&) = delete;

    // Asks the thread to stop and waits for it: once this returns nothing more is sent. Within one slot.
    void stop();

    // What the sweep will send in all, what it has sent, the address sent last, and whether it has ended on
    // its own or by stop().
    std::uint64_t total() const { return total_; }
    std::uint64_t sent() const { return sent_.load(); }
    std::uint32_t current() const { return current_.load(); }
    bool finished() const { return finished_.load(); }

  private:
    void run(std::vector<settings::AddressRange> ranges, std::chrono::microseconds slot);

    Send send_;
    std::uint64_t total_;
    std::atomic<std::uint64_t> sent_{0};
    std::atomic<std::uint32_t> current_{0};
    std::atomic<bool> stopRequested_{false};  // owner to thread
    std::atomic<bool> finished_{false};       // thread to owner
    std::thread thread_;
};

}  // namespace norvane::net
