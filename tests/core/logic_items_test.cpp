// The timer and linkage items of a save and of a reply, byte for byte, from one known record.
#include <gtest/gtest.h>

#include "logic/linkage.h"
#include "logic/timer_table.h"
#include "record/item_codec.h"

namespace norvane::logic {
namespace {

using record::Direction;

// T3 in force Monday to Friday at 07:05:09 closing Y5 only; every other entry empty. Linkage on; the
// trigger modes 0, 1, 2 in turn; ADC2 at 4.20 to 12.34 between its values; the one-to-one 闭合 preset.
record::DeviceRecord knownRecord() {
    record::DeviceRecord r;
    r.setU8(2226, 1);
    TimerEntry t3{.enabled = 1, .weekdays = 0x1F, .seconds = 25509};
    t3.actions.fill(0xFF);
    t3.setOutput(5, ActionCode::Close);
    setTimerEntry(r, 3, t3);
    r.setU8(2740, 1);
    for (std::size_t j = 0; j < kDigitalInputs; ++j) setTriggerMode(r, j, static_cast<std::uint8_t>(j % 3));
    setAdcCondition(r, 2, {.range = 2, .comparison = 1, .value1 = 420, .value2 = 1234});
    applyOneToOne(r, ActionCode::Close);
    return r;
}

// The items as they travel, written out from the description of each.
Bytes expectedValue(std::uint8_t tag) {
    Bytes v;
    switch (tag) {
        case 0x54:
        case 0x58:
            return {0x01};
        case 0x55:
            v.assign(448, 0);
            std::ranges::copy(
                Bytes{0x01, 0x1F, 0x00, 0x00, 0x63, 0xA5, 0xFF, 0xF7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                v.begin() + 14 * 3);
            return v;
        case 0x6C:
            for (std::uint8_t j = 0; j < 32; ++j) v.push_back(j % 3);
            return v;
        case 0x5A:
            v.assign(49, 0);
            v[0] = 6;
            std::ranges::copy(Bytes{0x02, 0x01, 0x01, 0xA4, 0x04, 0xD2}, v.begin() + 1 + 2 * 6);
            return v;
        case 0x59:
            v.push_back(9);
            for (std::size_t r = 0; r < 40; ++r)
                for (std::size_t b = 0; b < 9; ++b)
                    v.push_back(r >= 32      ? std::uint8_t{0x00}
                                : b == r / 4 ? static_cast<std::uint8_t>(~(2u << (2 * (r % 4))))
                                             : std::uint8_t{0xFF});
            return v;
    }
    return v;
}

constexpr std::uint8_t kTags[] = {0x54, 0x55, 0x58, 0x59, 0x5A, 0x6C};

TEST(LogicItems, ASaveWritesTheTimerAndLinkageItemsAsTheyTravel) {
    const record::DeviceRecord known = knownRecord();
    for (const std::uint8_t tag : kTags)
        EXPECT_EQ(record::encodeValue(known, *record::findItem(tag), Direction::Save), expectedValue(tag))
            << std::hex << int{tag};
    EXPECT_EQ(linkageRule(known, 5).bytes[1], 0xF7);
}

TEST(LogicItems, AReplyOfTheSameItemsFillsTheSameFields) {
    const record::DeviceRecord known = knownRecord();
    record::DeviceRecord read;
    for (const std::uint8_t tag : kTags)
        ASSERT_TRUE(record::storeItem(read, tag, expectedValue(tag))) << int{tag};
    EXPECT_EQ(read.u8(2226), 1);
    EXPECT_EQ(read.u8(2740), 1);
    for (std::size_t k = 0; k < kTimerEntries; ++k) EXPECT_EQ(timerEntry(read, k), timerEntry(known, k)) << k;
    for (std::size_t j = 0; j < kDigitalInputs; ++j)
        EXPECT_EQ(triggerMode(read, j), triggerMode(known, j)) << j;
    for (std::size_t k = 0; k < kAnalogueInputs; ++k)
        EXPECT_EQ(adcCondition(read, k), adcCondition(known, k)) << k;
    for (std::size_t r = 0; r < kLinkageRules; ++r)
        EXPECT_EQ(linkageRule(read, r), linkageRule(known, r)) << r;
    EXPECT_EQ(read, known) << "nothing else of the record is touched";
}

}  // namespace
}  // namespace norvane::logic
