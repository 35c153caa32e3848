#pragma once

#include <atomic>

#include "sim/module_extension.h"

namespace norvane::sim {

// The module's MQTT client as its state item 0xB1 reports it: connected (offset 13016) and subscribed
// (13017) while MQTT is on and a server is set, unless the connection is switched to fail; both 0 otherwise.
// The rest of the item (the socket channels' states) stays as the record holds it.
class MqttState final : public ModuleExtension {
  public:
    void beforeReport(record::DeviceRecord& record) override;
    std::optional<Bytes> itemOutsideTable(const record::DeviceRecord&, std::uint8_t) override {
        return std::nullopt;
    }
    bool applyWrite(record::DeviceRecord&, std::uint8_t, ByteView) override { return false; }
    void afterAnswer(const record::DeviceRecord&, ByteView, const Peer&, std::span<const Outgoing>,
                     std::vector<Outgoing>&) override {}

    // Safe from any thread.
    void setConnectionFails(bool fails) { fails_ = fails; }

  private:
    std::atomic<bool> fails_{false};
};

}  // namespace norvane::sim
