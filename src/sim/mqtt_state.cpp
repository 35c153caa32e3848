/*
 * Recomputes the MQTT connected and subscribed bytes from the record's own MQTT switch and server
 * text each time, so changes to those fields show in the next report.
 */
#include "sim/mqtt_state.h"

namespace norvane::sim {
namespace {

constexpr std::size_t kMqttOn = 1240;
constexpr std::size_t kServer = 1241;
constexpr std::size_t kServerWidth = 128;
constexpr std::size_t kConnected = 13016;
constexpr std::size_t kSubscribed = 13017;

}  // namespace

void MqttState::beforeReport(record::DeviceRecord& record) {
    const bool connected = record.u8(kMqttOn) == 1 && !record.text(kServer, kServerWidth).empty() && !fails_;
    record.setU8(kConnected, connected ? 1 : 0);
    record.setU8(kSubscribed, connected ? 1 : 0);
}

}  // namespace norvane::sim
