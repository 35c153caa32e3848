/*
 * Turns the stored MQTT switch and the connection and subscription bytes into the window's five
 * state lines.
 */
#include "readout/mqtt_state_text.h"

namespace norvane::readout {
namespace {

constexpr std::size_t kMqttOn = 1240;
constexpr std::size_t kConnected = 13016;
constexpr std::size_t kSubscribed = 13017;

}  // namespace

std::array<std::string, 5> mqttStateTexts(const record::DeviceRecord& record) {
    std::array<std::string, 5> lines;
    // Only the value 1 counts as on; any other value returns all five lines empty.
    if (record.u8(kMqttOn) != 1) return lines;
    lines[0] = record.u8(kConnected) == 1 ? "MQTT 连接成功" : "MQTT 连接失败";
    const char* outcome = record.u8(kSubscribed) == 1 ? " 订阅成功" : " 订阅失败";
    for (std::size_t topic = 1; topic < lines.size(); ++topic)
        lines[topic] = "SUB TOPIC" + std::to_string(topic) + outcome;
    return lines;
}

}  // namespace norvane::readout
