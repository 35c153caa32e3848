/*
 * Runs the sweep on a thread of its own. The constructor counts the total, then starts a thread
 * that sends each address until the ranges run out or stop() is asked.
 */
#include "address_sweeper.h"

#include <pthread.h>

#include "settings/address_ranges.h"

namespace norvane::net {

AddressSweeper::AddressSweeper(std::vector<settings::AddressRange> ranges, Send send,
                               std::chrono::microseconds slot)
    : send_(std::move(send)), total_(settings::sweepTotal(ranges)) {
    thread_ =
        std::thread([this, ranges = std::move(ranges), slot]() mutable { run(std::move(ranges), slot); });
}

AddressSweeper::~AddressSweeper() {
    stop();
}

void AddressSweeper::stop() {
    stopRequested_ = true;
    if (thread_.joinable()) thread_.join();
}

void AddressSweeper::run(std::vector<settings::AddressRange> ranges, std::chrono::microseconds slot) {
    using Clock = std::chrono::steady_clock;
    pthread_setname_np(pthread_self(), kThreadName);  // so that its CPU time can be found and measured
    settings::SweepAddresses addresses(std::move(ranges));
    Clock::time_point next = Clock::now();
    while (!stopRequested_) {
        const std::optional<std::uint32_t> address = addresses.next();
        if (!address) break;
        current_ = *address;
        send_(*address);
        ++sent_;
        next += slot;
        const Clock::time_point now = Clock::now();
        if (next < now) next = now + slot;  // a stall is not made up by a burst
        std::this_thread::sleep_until(next);
    }
    // Set both when the addresses run out and when a stop request ends the loop.
    finished_ = true;
}

}  // namespace norvane::net
