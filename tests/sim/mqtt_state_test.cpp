// The MQTT state a module reports in item 0xB1: it follows the module's MQTT settings, and a switch makes the
// connection fail.
#include "sim/mqtt_state.h"

#include "protocol/tags.h"
#include "sim_test_support.h"

namespace norvane::sim::test {
namespace {

// The value of item 0xB1 in the module's answer to the MQTT window's read.
Bytes stateReported(ModuleHost& host, const MacAddress& mac) {
    const Sent answers = framesOf(host.handle(protocol::mqttStatusRead(mac), kTool));
    EXPECT_EQ(answers.size(), 1u);
    Bytes value;
    if (answers.empty()) return value;
    EXPECT_EQ(answers[0].code, 0x83);
    protocol::forEachItem(answers[0].body, answers[0].declaredLength, [&](const protocol::ConfigItem& item) {
        EXPECT_EQ(item.tag, protocol::tag::kConnections);
        value.assign(item.value.begin(), item.value.end());
    });
    return value;
}

TEST(MqttState, FollowsTheSettingsAndTheSwitch) {
    struct Case {
        const char* name;
        std::uint8_t mqttOn;
        const char* server;
        bool fails;
        std::uint8_t reported;
    };
    const Case cases[] = {
        {"on with a server", 1, "mqtt.example.net", false, 1},
        {"switched to fail", 1, "mqtt.example.net", true, 0},
        {"off", 0, "mqtt.example.net", false, 0},
        {"no server", 1, "", false, 0},
    };
    for (const Case& c : cases) {
        MqttState mqtt;
        mqtt.setConnectionFails(c.fails);
        ModuleHost host(plausibleRecords(1), &mqtt);
        const MacAddress mac = host.record(0).mac();
        host.update(0, [&](record::DeviceRecord& r) {
            r.setU8(1240, c.mqttOn);
            r.setText(1241, 128, c.server);
        });
        const record::DeviceRecord before = host.record(0);
        const Bytes value = stateReported(host, mac);
        ASSERT_EQ(value.size(), 10u) << c.name;
        EXPECT_EQ(value[4], c.reported) << c.name;
        EXPECT_EQ(value[5], c.reported) << c.name;
        // The socket channels' states around them are the record's.
        for (const std::size_t k : {0u, 1u, 2u, 3u, 6u, 7u, 8u, 9u})
            EXPECT_EQ(value[k], before.u8(13012 + k));
    }
}

}  // namespace
}  // namespace norvane::sim::test
