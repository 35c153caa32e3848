// The reads the feature windows send on their own: the MQTT state and the live readings, as they leave the
// PC with and without the access lock's prefix.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "live/live_frames.h"
#include "protocol/lock_prefix.h"
#include "protocol/requests.h"

namespace norvane::protocol {
namespace {

const MacAddress kMac{0x02, 0x4E, 0x56, 0x00, 0x00, 0x07};
const LockCredentials kLock{"ad", "pw1"};

TEST(FeatureQueries, LeaveByteForByteWithAndWithoutTheLockPrefix) {
    struct Case {
        const char* name;
        Bytes built;
        Bytes expected;
    };
    const Bytes prefix{0xCD, 0xDC, 0xAB, 0xBA, 0x05, 'a', 'd', 'p', 'w', '1'};
    const Bytes mqtt{0x88, 0x3A, 0x00, 0x03, 0x00, 0x02, 0x00, 0xB1,
                     0x02, 0x4E, 0x56, 0x00, 0x00, 0x07, 0x45, 0x2E};
    const Bytes adc{0x88, 0x3A, 0x00, 0x03, 0x00, 0x04, 0x50, 0x51, 0x52,
                    0x53, 0x02, 0x4E, 0x56, 0x00, 0x00, 0x07, 0x45, 0x2E};
    const auto prefixed = [&](const Bytes& frame) {
        Bytes out;
        for (const Bytes* part : {&prefix, &frame}) std::ranges::copy(*part, std::back_inserter(out));
        return out;
    };
    const Case cases[] = {
        {"MQTT state", mqttStatusRead(kMac), mqtt},
        {"MQTT state locked", withLockPrefix(mqttStatusRead(kMac), kLock), prefixed(mqtt)},
        {"readings", live::statePoll(kMac), adc},
        {"readings locked", withLockPrefix(live::statePoll(kMac), kLock), prefixed(adc)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected) << c.name;
    EXPECT_EQ(mqtt.size(), 16u);
    EXPECT_EQ(adc.size(), 18u);
}

}  // namespace
}  // namespace norvane::protocol
