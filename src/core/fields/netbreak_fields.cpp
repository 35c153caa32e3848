/*
 * Builds, once on first use, the communication time-out window's rows. There are two link check
 * boxes and a time-out number, then one list row per output, whose state is a code kept four to a
 * byte in item 0x61. It also formats two counters from item 0xB2 as "name:value" text. The rows
 * live in a function-local static vector, so the returned span stays valid for the rest of the
 * program.
 */
#include "fields/netbreak_fields.h"

#include <array>
#include <vector>

#include "fields/field_location.h"
#include "ids/netbreak_ids.h"

namespace norvane::fields {
namespace {

using namespace ids::netbreak;
using enum FieldKind;

// The stored code indexes this list: 0 "断开", 1 "闭合", 2 "不变". A code of 3 is past the end and reads
// as no choice.
constexpr std::array<const char*, 3> kStates{"断开", "闭合", "不变"};
constexpr std::array<const char*, kOutputs> kOutputNames{
    "Y0",  "Y1",  "Y2",  "Y3",  "Y4",  "Y5",  "Y6",  "Y7",  "Y8",   "Y9",   "Y10",  "Y11",
    "Y12", "Y13", "Y14", "Y15", "Y16", "Y17", "Y18", "Y19", "Y20",  "Y21",  "Y22",  "Y23",
    "Y24", "Y25", "Y26", "Y27", "Y28", "Y29", "Y30", "Y31", "PWM0", "PWM1", "PWM2", "PWM3"};

// Item 0x61: the flags (the main window's switch, serial, network), the time-out, then the 36 states four to
// a byte.
constexpr std::uint8_t kTimeoutItem = 0x61;
constexpr std::uint8_t kFlags = 0, kSeconds = 1, kStatesSegment = 2;
// Item 0xB2 carries the two counters as its segments 9 and 10.
constexpr std::uint8_t kDeviceInfoItem = 0xB2, kSerialCounterSegment = 9, kNetworkCounterSegment = 10;

std::vector<FieldRow> buildRows() {
    std::vector<FieldRow> rows{
        {.id = kSerial,
         .label = "串口",
         .prefix = nullptr,
         .kind = Check,
         .source = itemByte(kTimeoutItem, kFlags, 1)},
        {.id = kNetwork,
         .label = "网口",
         .prefix = nullptr,
         .kind = Check,
         .source = itemByte(kTimeoutItem, kFlags, 2)},
        {.id = kTimeout,
         .label = "超时时间",
         .prefix = nullptr,
         .kind = Decimal,
         .source = item(kTimeoutItem, kSeconds)},
    };
    // Output s uses byte s/4 of the states segment at position s%4. For example, Y5 is byte 1 at
    // position 1, and PWM3 (s = 35) is byte 8 at position 3.
    for (std::uint8_t s = 0; s < kOutputs; ++s)
        rows.push_back({.id = outputBox(s),
                        .label = kOutputNames[s],
                        .prefix = nullptr,
                        .kind = TwoBitCode,
                        .source = itemByte(kTimeoutItem, kStatesSegment, static_cast<std::uint8_t>(s / 4)),
                        .items = kStates,
                        .position = static_cast<std::uint8_t>(s % 4)});
    return rows;
}

std::string counterText(const char* name, const record::DeviceRecord& record, std::uint8_t segment) {
    // A temporary row lets locate find the counter's offset within item 0xB2's segment, the same
    // way it does for a table row.
    const FieldRow counter{.id = kNoControl,
                           .label = name,
                           .prefix = nullptr,
                           .kind = Decimal,
                           .source = item(kDeviceInfoItem, segment)};
    return std::string(name) + ':' +
           std::to_string(static_cast<std::int32_t>(record.u32(locate(counter).offset)));
}

}  // namespace

std::span<const FieldRow> netbreakFields() {
    // The vector is built on the first call only, and later calls return a span over the same
    // storage.
    static const std::vector<FieldRow> rows = buildRows();
    return rows;
}

std::string serialCounterText(const record::DeviceRecord& record) {
    return counterText("串口", record, kSerialCounterSegment);
}

std::string networkCounterText(const record::DeviceRecord& record) {
    return counterText("网络", record, kNetworkCounterSegment);
}

}  // namespace norvane::fields
