/*
 * Builds the status texts the main window shows for a device record. Each row of one constant
 * table pairs a control id with its label and a formatter; the formatter reads fixed offsets of
 * the record and returns UTF-8, empty when there is nothing to show. statusTextTable hands out the
 * whole table, and findStatusText looks up one row by control id. The formatters share no state
 * and read only the record they are given. The coordinate rows and the satellite row all test the
 * satellite byte against kNoGps.
 */
#include "readout/status_texts.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "ids/main_window_ids.h"
#include "text/gbk.h"

namespace norvane::readout {
namespace {

using namespace ids::main_window;
using record::DeviceRecord;

// Work modes of the socket channels that report a connection state.
constexpr std::uint8_t kTcpServer = 1;
constexpr std::uint8_t kTcpClient = 2;
// Offset of the satellite-count byte; the coordinate rows read it too, to decide whether to show
// anything.
constexpr std::size_t kSatellites = 13288;
constexpr std::uint8_t kNoGps = 255;
constexpr std::uint8_t kFourGPresent = 1;

// Indexed by the 4G registration state byte; a state of 7 or more has no entry and gives an empty
// text.
constexpr std::array<const char*, 7> kRegistrationStates{
    "未注册,停止", "已注册,本地网", "未注册,搜索中...", "注册被拒绝", "未知", "已注册,漫游", "注册仅SMS"};

// A server counts its clients; a client tells whether it reached its server; UDP and "不启用" say nothing.
std::string connectionText(const DeviceRecord& r, std::size_t mode, std::size_t connected,
                           std::size_t clients) {
    // Any mode other than 1 or 2 falls to the default case and gives no text.
    switch (r.u8(mode)) {
        case kTcpServer:
            // The client count is one byte, so it shows 0 to 255; for example, 3 gives
            // "已连接的客户端(3)".
            return "已连接的客户端(" + std::to_string(r.u8(clients)) + ")";
        case kTcpClient:
            return r.u8(connected) == 1 ? "已连接到服务器" : "未连接到服务器";
        default:
            return {};
    }
}

// A feature's connection, said only while the feature is enabled.
std::string linkText(const DeviceRecord& r, std::size_t enabled, std::size_t connected) {
    if (r.u8(enabled) != 1) return {};
    return r.u8(connected) == 1 ? "已连接" : "未连接";
}

// "%d.%06d": whole degrees, then the millionths zero-padded to six digits.
std::string coordinate(const DeviceRecord& r, std::size_t degrees, std::size_t millionths) {
    // With no GPS, both coordinate rows come out empty.
    if (r.u8(kSatellites) == kNoGps) return {};
    char text[24];
    // Degrees are read as 16 bits and millionths as 32 bits; for example, 116 and 397128 give
    // "116.397128", and 5 and 1234 give "5.001234".
    std::snprintf(text, sizeof text, "%u.%06u", unsigned{r.u16(degrees)}, r.u32(millionths));
    return text;
}

// Reads a fixed-width byte field of the record and converts it from GBK to UTF-8.
std::string gbkText(const DeviceRecord& r, std::size_t offset, std::size_t width) {
    return text::gbkToUtf8(r.text(offset, width));
}

// Rows are reported in this order; the connection rows carry a prefix and no side label, and every
// other row the reverse.
constexpr StatusTextRow kStatusTexts[] = {
    {kTcpAStatus, "连接状态", "TCP A", false,
     [](const DeviceRecord& r) { return connectionText(r, 254, 13012, 13013); }},
    {kTcpBStatus, "连接状态", "TCP B", false,
     [](const DeviceRecord& r) { return connectionText(r, 648, 13014, 13015); }},
    {kMqttStatus, "连接状态", "mqtt", false, [](const DeviceRecord& r) { return linkText(r, 1240, 13016); }},
    {kHttpStatus, "连接状态", "httpc", false,
     [](const DeviceRecord& r) { return linkText(r, 12172, 13021); }},
    {kGpsSatellites, "卫星", nullptr, true,
     [](const DeviceRecord& r) {
         // The satellite count is followed by one space.
         return r.u8(kSatellites) == kNoGps ? std::string("No gps") : std::to_string(r.u8(kSatellites)) + " ";
     }},
    {kLongitude, "经度", nullptr, true, [](const DeviceRecord& r) { return coordinate(r, 13298, 13300); }},
    {kLatitude, "纬度", nullptr, true, [](const DeviceRecord& r) { return coordinate(r, 13290, 13292); }},
    {kFourGSignal, "信号", nullptr, true,
     [](const DeviceRecord& r) {
         // Byte 13148 says whether a 4G module is present; only then is byte 13147 shown as the
         // signal number.
         return r.u8(13148) == kFourGPresent ? std::to_string(r.u8(13147)) : std::string("无4G模块");
     }},
    {kFourGRegistration, "基站", nullptr, true,
     [](const DeviceRecord& r) {
         // A state the module should not report has no text.
         const std::uint8_t state = r.u8(13246);
         // For example, state 5 gives "已注册,漫游", while state 9 gives an empty text.
         return state < kRegistrationStates.size() ? std::string(kRegistrationStates[state]) : std::string();
     }},
    {kIccid, "ICCID", nullptr, true, [](const DeviceRecord& r) { return gbkText(r, 13181, 32); }},
    {kImei, "IMEI", nullptr, true, [](const DeviceRecord& r) { return gbkText(r, 13149, 32); }},
    {kFourGIp, "4G IP", nullptr, true, [](const DeviceRecord& r) { return gbkText(r, 13247, 20); }},
    {kMappedIp, "映射 IP", nullptr, true, [](const DeviceRecord& r) { return gbkText(r, 13267, 20); }},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run of the program.
std::span<const StatusTextRow> statusTextTable() {
    return kStatusTexts;
}

const StatusTextRow* findStatusText(int id) {
    // Linear search by control id; the first row with that id wins.
    const auto* it = std::ranges::find(kStatusTexts, id, &StatusTextRow::id);
    return it == std::end(kStatusTexts) ? nullptr : it;
}

}  // namespace norvane::readout
