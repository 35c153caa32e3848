/*
 * Defines one compile-time array holding every row the main window shows, followed by rows that no
 * main-window control shows. It exposes the array as the full table, as the main-window prefix,
 * and through a lookup by control id. The split is the first row whose id is kNoControl, and a
 * static_assert checks that no control row comes after it, so rows without a control must be
 * appended at the end. Small constexpr builders fill in the common shape of each row kind, keeping
 * the table to one entry per field.
 */
#include "fields/main_window_fields.h"

#include <algorithm>
#include <array>

#include "ids/main_window_ids.h"
#include "record/item_table.h"
#include "record/layout.h"

namespace norvane::fields {
namespace {

using namespace ids::main_window;
using enum FieldKind;

// For each Combo list below, the stored byte minus the row's bias picks the item.
constexpr std::array<const char*, 2> kIpTypes{"静态", "动态"};
constexpr std::array<const char*, 14> kBaudRates{"1200",   "2400",   "4800",   "9600",  "14400",
                                                 "19200",  "38400",  "56000",  "57600", "115200",
                                                 "128000", "230400", "256000", "460800"};
constexpr std::array<const char*, 3> kParities{"NONE", "EVEN", "ODD"};
constexpr std::array<const char*, 3> kDataBitsItems{"7", "8", "9"};
constexpr std::array<const char*, 3> kStopBitsItems{"1", "1.5", "2"};
constexpr std::array<const char*, 5> kWorkModes{"不启用", "TCP_SERVER", "TCP_CLIENT", "UDP_SERVER",
                                                "UDP_CLIENT"};
constexpr std::array<const char*, 4> kRegistrationModes{"不启用", "连接上服务器时，发送一次",
                                                        "在每个数据包前都加上", "同时支持以上两者"};
constexpr std::array<const char*, 5> kSerialModes{"透传", "ModbusTcp转RTU", "一问一答", "敬请期待",
                                                  "更多模式，欢迎定制"};
// The CAN rate row is EditableDecimal, so its byte value is the rate itself read as a number. This
// list only offers rates to pick; its indices are never stored.
constexpr std::array<const char*, 15> kCanRates{"10000",  "15000",  "20000",  "25000",  "40000",
                                                "50000",  "80000",  "125000", "200000", "250000",
                                                "400000", "500000", "666000", "800000", "1000000"};
constexpr std::array<const char*, 2> kNetworkModes{"网口联网", "4G做WAN,网口做LAN"};

// The data bits field stores the number of bits, the list index plus 7.
constexpr std::uint8_t kDataBitsBias = 7;
// These prefixes tell apart the two channels' rows, which share the same labels.
constexpr const char* kTcpA = "TCP A";
constexpr const char* kTcpB = "TCP B";
// Item 0x17 carries the baud rate, parity, data bits and stop bits as the four bytes of its first segment.
constexpr std::uint8_t kSerial = 0x17;
// Item 0x2C carries the serial work mode and the master flag as the two bytes of its one segment.
constexpr std::uint8_t kSerialServer = 0x2C;
// The heartbeat interval is the second segment of its item, after a padding byte.
constexpr std::uint8_t kIntervalSegment = 1;

// If the record's data field size changes, the static_assert stops the build until this message's
// 128 is updated.
constexpr const char* kDataTooLong = "数据最多128字节";
static_assert(record::kDataFieldSize == 128, "the refusal names the data fields' size");

// hexBox names the control whose state decides whether this data is read and stored as hex or as
// text.
constexpr FieldRow dataRow(int id, const char* label, const char* prefix, std::uint8_t tag, int hexBox) {
    return {.id = id,
            .label = label,
            .prefix = prefix,
            .kind = Data,
            .source = item(tag),
            .hexBox = hexBox,
            .refusal = kDataTooLong};
}
constexpr FieldRow checkRow(int id, const char* label, FieldSource source) {
    return {.id = id, .label = label, .prefix = nullptr, .kind = Check, .source = source};
}
constexpr FieldRow comboRow(int id, const char* label, const char* prefix, FieldSource source,
                            std::span<const char* const> items) {
    return {.id = id, .label = label, .prefix = prefix, .kind = Combo, .source = source, .items = items};
}
constexpr FieldRow decimalRow(int id, const char* label, const char* prefix, FieldSource source) {
    return {.id = id, .label = label, .prefix = prefix, .kind = Decimal, .source = source};
}
// Text rows get a byte limit but no refusal, so a text longer than the limit is cut to it when
// stored rather than refused.
constexpr FieldRow textRow(int id, const char* label, const char* prefix, std::uint8_t tag,
                           std::uint8_t limit) {
    return {.id = id, .label = label, .prefix = prefix, .kind = Text, .source = item(tag), .limit = limit};
}
constexpr FieldRow ipv4Row(int id, const char* label, FieldSource source) {
    return {.id = id, .label = label, .prefix = nullptr, .kind = Ipv4, .source = source};
}

// Rows are grouped under the window's section headings. itemByte picks one byte of an item's
// segment, and item(tag, segment) picks a whole segment, as with the heartbeat intervals.
constexpr FieldRow kFields[] = {
    // 网络设置
    comboRow(kIpType, "IP类型", nullptr, item(0x11), kIpTypes),
    ipv4Row(kIpAddress, "IP地址", item(0x12)),
    ipv4Row(kSubnetMask, "子网掩码", item(0x13)),
    ipv4Row(kGateway, "网关", item(0x14)),
    ipv4Row(kDns, "DNS", item(0x15)),
    {.id = kMac, .label = "MAC", .prefix = nullptr, .kind = Mac, .source = item(0x16)},
    textRow(kUserName, "用户名", nullptr, 0x18, 63),
    textRow(kPassword, "密码", nullptr, 0x19, 63),
    {.id = kAccessLock,
     .label = "设备锁",
     .prefix = nullptr,
     .kind = Check,
     .source = item(0x9F),
     .onValue = record::kAccessLockOn},
    // 串口设置
    comboRow(kBaudRate, "波特率", nullptr, itemByte(kSerial, 0, 0), kBaudRates),
    comboRow(kParity, "校验位", nullptr, itemByte(kSerial, 0, 1), kParities),
    {.id = kDataBits,
     .label = "数据位",
     .prefix = nullptr,
     .kind = Combo,
     .source = itemByte(kSerial, 0, 2),
     .items = kDataBitsItems,
     .bias = kDataBitsBias},
    comboRow(kStopBits, "停止位", nullptr, itemByte(kSerial, 0, 3), kStopBitsItems),
    decimalRow(kPackingTime, "打包时间", nullptr, item(kSerial, 1)),
    comboRow(kSerialMode, "工作模式", "串口设置", itemByte(kSerialServer, 0, 0), kSerialModes),
    checkRow(kSerialMaster, "主", itemByte(kSerialServer, 0, 1)),
    decimalRow(kResponseTimeout, "超时时间", nullptr, item(0x2D)),
    decimalRow(kCommandDelay, "指令延时", nullptr, item(0x2E)),
    decimalRow(kRtuAddress, "RTU地址", nullptr, item(0x4F)),
    // TCP A
    comboRow(kTcpAMode, "工作模式", kTcpA, item(0x1C), kWorkModes),
    textRow(kTcpATarget, "目标IP", kTcpA, 0x1D, 127),
    decimalRow(kTcpATargetPort, "目标端口", kTcpA, item(0x1E)),
    decimalRow(kTcpALocalPort, "本地端口", kTcpA, item(0x1F)),
    dataRow(kTcpAHeartbeat, "心跳包数据", kTcpA, 0x20, kTcpAHeartbeatHex),
    decimalRow(kTcpAInterval, "间隔时间", kTcpA, item(0x21, kIntervalSegment)),
    comboRow(kTcpARegistrationMode, "注册包模式", kTcpA, item(0x22), kRegistrationModes),
    dataRow(kTcpARegistration, "注册包数据", kTcpA, 0x23, kTcpARegistrationHex),
    // TCP B
    comboRow(kTcpBMode, "工作模式", kTcpB, item(0x24), kWorkModes),
    textRow(kTcpBTarget, "目标IP", kTcpB, 0x25, 127),
    decimalRow(kTcpBTargetPort, "目标端口", kTcpB, item(0x26)),
    decimalRow(kTcpBLocalPort, "本地端口", kTcpB, item(0x27)),
    dataRow(kTcpBHeartbeat, "心跳包数据", kTcpB, 0x28, kTcpBHeartbeatHex),
    decimalRow(kTcpBInterval, "间隔时间", kTcpB, item(0x29, kIntervalSegment)),
    comboRow(kTcpBRegistrationMode, "注册包模式", kTcpB, item(0x2A), kRegistrationModes),
    dataRow(kTcpBRegistration, "注册包数据", kTcpB, 0x2B, kTcpBRegistrationHex),
    // 高级功能
    checkRow(kMqtt, "mqtt", item(0x30)),
    checkRow(kHttpClient, "httpc", item(0x90)),
    checkRow(kTimerControl, "定时控制", item(0x54)),
    checkRow(kLinkage, "联动", item(0x58)),
    checkRow(kPwmPresets, "PWM预设", item(0x56)),
    checkRow(kAutoUpload, "自动上传", item(0x5B)),
    checkRow(kCommTimeout, "通讯超时", itemByte(0x61, 0, 0)),
    checkRow(kPowerOffDetection, "掉电检测", itemByte(0x65, 0, 0)),
    checkRow(kOutputFeedback, "输出反馈", item(0x69)),
    checkRow(kStrobe, "频闪", item(0x70)),
    checkRow(kSequenceControl, "顺序控制", item(0x72)),
    checkRow(kMotorControl, "电机控制", item(0x66)),
    checkRow(kUserCode, "用户代码", item(0x05)),
    checkRow(kDebugMode, "调试(重启丢失)", item(0x07)),
    decimalRow(kDebounce, "消抖", nullptr, item(0x62)),
    checkRow(kCan, "CAN", item(0x80, 0)),
    {.id = kCanBaudRate,
     .label = "波特率",
     .prefix = "CAN",
     .kind = EditableDecimal,
     .source = item(0x80, 1),
     .items = kCanRates},
    // 4G设置
    checkRow(kApn, "APN", itemByte(0xA1, 0, 0)),
    comboRow(kNetworkMode, "联网", nullptr, item(0xA0), kNetworkModes),

    // Fields that no frame carries and no main-window control shows.
    ipv4Row(kNoControl, "设备IP", noItem(record::offset::kSourceAddress, 4)),
    // Signed millionths of a degree, shown as the GPS window shows them.
    {.id = kNoControl, .label = "经度", .prefix = "GPS预设", .kind = Millionths, .source = noItem(12372, 4)},
    {.id = kNoControl, .label = "纬度", .prefix = "GPS预设", .kind = Millionths, .source = noItem(12376, 4)},
};

// Finds the first kNoControl row. If there were none, the result would be the whole array's size,
// and every row would belong to the main window.
constexpr std::size_t kMainWindowRows = [] {
    const auto* firstWithout = std::ranges::find(kFields, kNoControl, &FieldRow::id);
    return static_cast<std::size_t>(firstWithout - std::begin(kFields));
}();
// A control row appended after the GPS rows would fail to compile here.
static_assert(std::ranges::none_of(std::span(kFields).subspan(kMainWindowRows),
                                   [](const FieldRow& row) { return row.id != kNoControl; }),
              "the rows without a main-window control come last");

}  // namespace

std::span<const FieldRow> fieldTable() {
    return kFields;
}

std::span<const FieldRow> mainWindowFields() {
    // first() gives a view over the start of the same static array, without copying.
    return fieldTable().first(kMainWindowRows);
}

const FieldRow* findField(int id) {
    const auto rows = mainWindowFields();
    // Only the main-window prefix is searched, so kNoControl never matches a row here. If ids
    // repeated, the first matching row would win.
    const auto it = std::ranges::find(rows, id, &FieldRow::id);
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace norvane::fields
