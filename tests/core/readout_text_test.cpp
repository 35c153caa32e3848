// Texts written from a module's bytes: the clock, the messages of reply items, the device information, the
// addresses and the user-code version.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "ids/devinfo_ids.h"
#include "readout/address_text.h"
#include "readout/clock_text.h"
#include "readout/device_info_texts.h"
#include "readout/displayed_item_text.h"
#include "readout/user_code_text.h"

namespace norvane::readout {
namespace {

namespace info = ids::devinfo;
using record::DeviceRecord;

// The year byte gets 1900 added and the month byte gets 1, while day, hour, minute and second
// print as stored with at least two digits. Weekday 0 to 6 picks 星期日 to 星期六, so 255 as a month
// prints as 256.
TEST(ClockText, WritesTheClockWithItsWeekday) {
    struct Case {
        std::array<std::uint8_t, 8>
            clock;  // year - 1900, month - 1, day, hour, minute, second, weekday, spare
        const char* shown;
    };
    const Case cases[] = {
        {{124, 4, 18, 8, 30, 0, 6, 0}, "2024-05-18 08:30:00  星期六"},
        {{124, 4, 19, 8, 30, 0, 0, 0}, "2024-05-19 08:30:00  星期日"},
        {{125, 11, 31, 23, 59, 59, 3, 0}, "2025-12-31 23:59:59  星期三"},
        {{100, 0, 1, 0, 0, 0, 1, 0}, "2000-01-01 00:00:00  星期一"},
        {{124, 1, 2, 3, 4, 5, 2, 0}, "2024-02-02 03:04:05  星期二"},
        {{124, 1, 2, 3, 4, 5, 4, 0}, "2024-02-02 03:04:05  星期四"},
        {{124, 1, 2, 3, 4, 5, 5, 0}, "2024-02-02 03:04:05  星期五"},
        // No such weekday: it reads as Sunday.
        {{124, 4, 20, 8, 30, 0, 7, 0}, "2024-05-20 08:30:00  星期日"},
        {{124, 4, 20, 8, 30, 0, 9, 0}, "2024-05-20 08:30:00  星期日"},
        // Bytes out of any calendar are written as they are, past two digits where they need more.
        {{255, 255, 255, 255, 255, 255, 255, 255}, "2155-256-255 255:255:255  星期日"},
        {{0, 0, 0, 0, 0, 0, 0, 0}, "1900-01-00 00:00:00  星期日"},
    };
    for (const Case& c : cases) EXPECT_EQ(clockText(c.clock), c.shown) << c.shown;
}

// normalizeWeekday rewrites only byte 13002, the weekday slot of the 8-byte clock at 12996,
// turning any value above 6 into 0. The 0x5A spare byte and the whole-record comparison show that
// nothing else moves.
TEST(ClockText, AWeekdayPastSaturdayIsKeptAsSunday) {
    for (const auto& [stored, kept] :
         {std::pair{0, 0}, std::pair{6, 6}, std::pair{7, 0}, std::pair{9, 0}, std::pair{255, 0}}) {
        DeviceRecord r;
        const std::array<std::uint8_t, 8> clock{124, 4, 18, 8, 30, 0, static_cast<std::uint8_t>(stored),
                                                0x5A};
        std::ranges::copy(clock, r.field(12996, 8).begin());
        DeviceRecord expected = r;
        expected.setU8(13002, static_cast<std::uint8_t>(kept));
        normalizeWeekday(r);
        EXPECT_EQ(r, expected) << stored;  // the weekday, and nothing else
    }
}

// Builds a 0xB3 value: one status byte, then eight values big-endian, 17 bytes in all. The message
// leaves the status out, prints 0xFFFF as 失败, and appears only for exactly this length.
Bytes calibration(std::uint8_t status, std::array<std::uint16_t, 8> values) {
    Bytes out{status};
    for (const std::uint16_t v : values) appendBe16(out, v);
    return out;
}

// The stored flag is handed straight to displayedItemText alongside the tag and value.
struct ItemCase {
    const char* name;
    std::uint8_t tag;
    Bytes value;
    bool stored;
    const char* shown;  // null: no message
};

// GoogleTest prints a parameter through this in failure output, so only the case name appears
// rather than its bytes.
void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayedItemText : public testing::TestWithParam<ItemCase> {};

// A null shown expects no message at all, which differs from an empty message.
TEST_P(DisplayedItemText, IsTheMessageOfTheItem) {
    const ItemCase& c = GetParam();
    const std::optional<std::string> text = displayedItemText(c.tag, c.value, c.stored);
    if (c.shown)
        EXPECT_EQ(text, std::optional<std::string>(c.shown));
    else
        EXPECT_EQ(text, std::nullopt);
}

// 0xB4 needs at least 16 bytes of eight big-endian values and reads only those from a longer item.
// 0xB7 needs exactly 8 bytes, a big-endian 32-bit received count then a sent count, each also
// shown in whole megabytes: 1048575 shows 0 MB, 1048576 shows 1 MB. Traffic speaks whether stored
// or not, while unstored calibration items, the clock and network-test items give none.
const ItemCase kItemCases[] = {
    {"calibration_status_failed_first", 0xB3, calibration(0, {0xFFFF, 5, 0, 0, 0, 0, 0, 0}), true,
     "校准状态(失败 5 0 0 0 0 0 0)"},
    {"calibration_status_failed_last", 0xB3, calibration(1, {1, 2, 3, 4, 5, 6, 7, 0xFFFF}), true,
     "校准状态(1 2 3 4 5 6 7 失败)"},
    // Big-endian on the wire; 0xFFFE is a value, not a failure.
    {"calibration_status_values", 0xB3, calibration(0, {0x0100, 0xFFFE, 0, 0, 0, 0, 0, 9}), true,
     "校准状态(256 65534 0 0 0 0 0 9)"},
    {"calibration_status_not_stored", 0xB3, calibration(0, {1, 2, 3, 4, 5, 6, 7, 8}), false, nullptr},
    {"calibration_status_empty", 0xB3, {}, true, nullptr},
    {"calibration_status_short", 0xB3, Bytes(16, 0), true, nullptr},
    {"calibration_values",
     0xB4,
     {0, 1, 0, 2, 0, 3, 0, 4, 0xFF, 0xFF, 0x01, 0x00, 0, 7, 0, 8},
     true,
     "(1 2 3 4 65535 256 7 8)"},
    {"calibration_values_longer_item",
     0xB4,
     {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9},
     true,
     "(1 2 3 4 5 6 7 8)"},
    {"calibration_values_not_stored", 0xB4, Bytes(16, 0), false, nullptr},
    {"calibration_values_empty", 0xB4, {}, true, nullptr},
    {"calibration_values_short", 0xB4, Bytes(15, 0), true, nullptr},
    {"traffic",
     0xB7,
     {0x00, 0x30, 0x00, 0x00, 0x00, 0x00, 0x03, 0xE8},
     false,
     "此数据掉电丢失！！！\r\n接收:3145728 (3 MB) \r\n发送:1000 (0 MB) "},
    {"traffic_stored",
     0xB7,
     {0x00, 0x30, 0x00, 0x00, 0x00, 0x00, 0x03, 0xE8},
     true,
     "此数据掉电丢失！！！\r\n接收:3145728 (3 MB) \r\n发送:1000 (0 MB) "},
    {"traffic_zero", 0xB7, Bytes(8, 0), false, "此数据掉电丢失！！！\r\n接收:0 (0 MB) \r\n发送:0 (0 MB) "},
    // Past 2 GB the counter still reads as the module counted it.
    {"traffic_past_2_gb",
     0xB7,
     {0x80, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF},
     false,
     "此数据掉电丢失！！！\r\n接收:2147483648 (2048 MB) \r\n发送:4294967295 (4095 MB) "},
    {"traffic_just_under_a_megabyte",
     0xB7,
     {0x00, 0x0F, 0xFF, 0xFF, 0x00, 0x10, 0x00, 0x00},
     false,
     "此数据掉电丢失！！！\r\n接收:1048575 (0 MB) \r\n发送:1048576 (1 MB) "},
    {"traffic_short", 0xB7, {0, 0, 0, 1, 0, 0, 0}, false, nullptr},
    {"traffic_long", 0xB7, Bytes(9, 0), false, nullptr},
    {"clock_says_nothing_here", 0xB0, {124, 4, 18, 8, 30, 0, 6, 0}, true, nullptr},
    {"network_test_says_nothing_here", 0xB5, {'o', 'k'}, false, nullptr},
};

// Each instance is named by its case's name field, so those names must be distinct and valid as
// test names.
INSTANTIATE_TEST_SUITE_P(Items, DisplayedItemText, testing::ValuesIn(kItemCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Collects each row's text by its id, which drops the table's order, so the order is checked on
// its own below.
std::map<int, std::string> deviceInfoShown(const DeviceRecord& r) {
    std::map<int, std::string> shown;
    for (const DeviceInfoRow& row : deviceInfoTable()) shown.emplace(row.id, row.text(r));
    return shown;
}

// Memory counts are bytes shown in whole kilobytes, with 3000 * 1024 + 1023 dropping to 3000.
// Uptime shows days and HH:MM without seconds, so 3 days 07:05:59 shows as 07:05. The 8-byte
// device ID at 13004 prints as lower-case hex.
TEST(DeviceInfoTexts, WriteWhatTheModuleReported) {
    DeviceRecord r;
    r.setU32(13024, 64u << 20);                           // total memory
    r.setU32(13028, 3000u * 1024 + 1023);                 // free memory, the spare bytes not a kilobyte
    r.setU32(13044, 3 * 86400 + 7 * 3600 + 5 * 60 + 59);  // uptime
    r.setText(13048, 32, "3.10");
    r.setText(13080, 32, "R2.1");
    const std::uint8_t id[] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x6F, 0xF0};
    std::ranges::copy(id, r.field(13004, 8).begin());
    r.setU8(13130, 12);
    const std::map<int, std::string> expected{
        {info::kUptime, " up 3days 07:05"},
        {info::kMemory, "Total Memery:65536 kb Free Memery:3000 kb"},
        {info::kCoreVersion, "Version Core:3.10"},
        {info::kRamfsVersion, "Version Ramfs:R2.1"},
        {info::kDeviceId, "Device ID:001a2b3c4d5e6ff0"},
        {info::kRestarts, "error:restart number 12"},
    };
    EXPECT_EQ(deviceInfoShown(r), expected);
    // In the window's order: uptime, memory, the versions, the ID, the restarts.
    std::vector<int> order;
    for (const DeviceInfoRow& row : deviceInfoTable()) order.push_back(row.id);
    EXPECT_EQ(order, (std::vector<int>{info::kUptime, info::kMemory, info::kCoreVersion, info::kRamfsVersion,
                                       info::kDeviceId, info::kRestarts}));
}

// 0xFFFFFFFF bytes make 4194303 kb, and 1023 bytes make 0 kb. The core version uses all 32 bytes
// without a terminator yet stops at its field's end. The ramfs text is turned from the module's
// GBK into the shown text.
TEST(DeviceInfoTexts, AtTheEdgesOfTheirNumbersAndFields) {
    DeviceRecord r;
    r.setU32(13024, 0xFFFFFFFF);
    r.setU32(13028, 1023);
    r.setU32(13044, 0xFFFFFFFF);  // 49710 days, 6 hours, 28 minutes and 15 seconds
    // A core version filling its 32 bytes ends there, not in the ramfs version that follows it.
    r.setText(13048, 32, std::string(32, 'c'));
    r.setText(13080, 32, "\xB0\xE6");  // GBK for 版
    std::ranges::fill(r.field(13004, 8), std::uint8_t{0xFF});
    r.setU8(13130, 255);
    const std::map<int, std::string> expected{
        {info::kUptime, " up 49710days 06:28"},
        {info::kMemory, "Total Memery:4194303 kb Free Memery:0 kb"},
        {info::kCoreVersion, "Version Core:" + std::string(32, 'c')},
        {info::kRamfsVersion, "Version Ramfs:版"},
        {info::kDeviceId, "Device ID:ffffffffffffffff"},
        {info::kRestarts, "error:restart number 255"},
    };
    EXPECT_EQ(deviceInfoShown(r), expected);

    // The uptime at zero, at a whole day, and in the last second before a day or an hour is complete.
    for (const auto& [seconds, shown] :
         {std::pair{0u, " up 0days 00:00"}, std::pair{86399u, " up 0days 23:59"},
          std::pair{86400u, " up 1days 00:00"}, std::pair{3599u, " up 0days 00:59"}}) {
        r.setU32(13044, seconds);
        EXPECT_EQ(deviceInfoShown(r).at(info::kUptime), shown) << seconds;
    }
    // An all-zero record still shows all 16 hex digits of the ID.
    EXPECT_EQ(deviceInfoShown(DeviceRecord{}).at(info::kDeviceId), "Device ID:0000000000000000");
}

// A MAC prints each byte as two upper-case hex digits joined by hyphens, and IPv4 prints decimal
// bytes without padding.
TEST(AddressTexts, MacIsUpperCaseHexAndIpv4IsDottedDecimal) {
    EXPECT_EQ(macText({0x02, 0x4E, 0x56, 0x0A, 0xBC, 0xFF}), "02-4E-56-0A-BC-FF");
    EXPECT_EQ(macText({0, 0, 0, 0, 0, 0}), "00-00-00-00-00-00");
    EXPECT_EQ(macText({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "FF-FF-FF-FF-FF-FF");
    EXPECT_EQ(ipv4Text({198, 51, 100, 7}), "198.51.100.7");
    EXPECT_EQ(ipv4Text({0, 0, 0, 0}), "0.0.0.0");
    EXPECT_EQ(ipv4Text({255, 255, 255, 255}), "255.255.255.255");
    EXPECT_EQ(ipv4Text({10, 0, 99, 1}), "10.0.99.1");
}

// The version is the 32-bit value at 36, zero-padded to four digits, and wider values print in
// full.
TEST(UserCodeVersionText, HasAtLeastFourDigits) {
    for (const auto& [version, shown] :
         {std::pair{0u, "user code version:V0000"}, std::pair{7u, "user code version:V0007"},
          std::pair{1001u, "user code version:V1001"}, std::pair{12345u, "user code version:V12345"},
          std::pair{0xFFFFFFFFu, "user code version:V4294967295"}}) {
        DeviceRecord r;
        r.setU32(36, version);
        EXPECT_EQ(userCodeVersionText(r), shown) << version;
    }
}

}  // namespace
}  // namespace norvane::readout
