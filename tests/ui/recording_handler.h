#pragma once

#include <mutex>
#include <vector>

#include "sim/datagram_handler.h"

namespace norvane::ui::test {

// Passes every datagram on to the modules and keeps a copy, as it arrived.
class RecordingHandler final : public sim::DatagramHandler {
  public:
    explicit RecordingHandler(sim::DatagramHandler& modules) : modules_(modules) {}
    std::vector<sim::Outgoing> handle(ByteView datagram, const sim::Peer& source) override {
        {
            const std::lock_guard guard(mutex_);
            received_.emplace_back(datagram.begin(), datagram.end());
        }
        return modules_.handle(datagram, source);
    }
    std::vector<Bytes> take() {
        const std::lock_guard guard(mutex_);
        return std::exchange(received_, {});
    }

  private:
    sim::DatagramHandler& modules_;
    std::mutex mutex_;
    std::vector<Bytes> received_;
};

}  // namespace norvane::ui::test
