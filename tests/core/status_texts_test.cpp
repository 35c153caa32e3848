// The status lines of the main window, written from the connection, GPS and 4G state a record reports.
#include "readout/status_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "ids/main_window_ids.h"
#include "text/gbk.h"

namespace norvane::readout {
namespace {

using namespace ids::main_window;
using record::DeviceRecord;

// Converts the UTF-8 test text to GBK before it is stored, because the record holds the module's
// GBK bytes and the rows must decode them back to UTF-8. The width is the field's byte size: 32
// for the IMEI and ICCID, 20 for the two IP addresses.
void setGbk(DeviceRecord& r, std::size_t offset, std::size_t width, const char* utf8) {
    r.setText(offset, width, text::utf8ToGbk(utf8));
}

// One status line checked against one record. fill writes only the bytes that the case is about,
// id picks the line by its main-window id, and expected is the UTF-8 text that line must show.
struct StatusCase {
    const char* name;
    std::function<void(DeviceRecord&)> fill;
    int id;
    const char* expected;
};

// gtest prints a parameter this way in failure messages. Printing only the name keeps the
// std::function member out of that output.
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusText : public testing::TestWithParam<StatusCase> {};

// Each case starts from a freshly built record, so any byte that fill leaves alone keeps the
// record's default value. The ASSERT stops the test before a null row would be dereferenced for an
// id that has no row.
TEST_P(StatusText, IsWrittenFromTheRecord) {
    const StatusCase& c = GetParam();
    DeviceRecord record;
    c.fill(record);
    const StatusTextRow* row = findStatusText(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->format(record), c.expected);
}

// Each connection case pairs a mode or enable byte with a state byte. Some cases set another
// line's state byte to show that a row reads only its own offsets. For example,
// tcp_b_counts_its_own_clients puts 7 into TCP A's count at 13013, and TCP B still shows 0.
const StatusCase kStatusCases[] = {
    // TCP A (mode at 254) and TCP B (mode at 648): 1 is TCP_SERVER, 2 TCP_CLIENT, 3 and 4 the UDP modes.
    {"tcp_a_server_clients",
     [](DeviceRecord& r) {
         r.setU8(254, 1);
         r.setU8(13013, 3);
     },
     kTcpAStatus, "已连接的客户端(3)"},
    {"tcp_a_server_without_clients", [](DeviceRecord& r) { r.setU8(254, 1); }, kTcpAStatus,
     "已连接的客户端(0)"},
    {"tcp_a_server_many_clients",
     [](DeviceRecord& r) {
         r.setU8(254, 1);
         // A count of 255, the largest a byte holds, prints in full. For the client count it is
         // not a marker, unlike the satellite byte, where 255 means no receiver.
         r.setU8(13013, 255);
     },
     kTcpAStatus, "已连接的客户端(255)"},
    {"tcp_a_client_connected",
     [](DeviceRecord& r) {
         r.setU8(254, 2);
         r.setU8(13012, 1);
     },
     kTcpAStatus, "已连接到服务器"},
    {"tcp_a_client_not_connected", [](DeviceRecord& r) { r.setU8(254, 2); }, kTcpAStatus, "未连接到服务器"},
    {"tcp_a_client_flag_other_than_one",
     [](DeviceRecord& r) {
         r.setU8(254, 2);
         // Only a flag of exactly 1 counts as connected, so 2 reads as not connected.
         r.setU8(13012, 2);
     },
     kTcpAStatus, "未连接到服务器"},
    {"tcp_a_udp_says_nothing",
     [](DeviceRecord& r) {
         // In the UDP modes the line is empty even when the client count is set.
         r.setU8(254, 3);
         r.setU8(13013, 3);
     },
     kTcpAStatus, ""},
    {"tcp_a_udp_client_says_nothing",
     [](DeviceRecord& r) {
         r.setU8(254, 4);
         r.setU8(13012, 1);
     },
     kTcpAStatus, ""},
    {"tcp_a_off_says_nothing", [](DeviceRecord& r) { r.setU8(13012, 1); }, kTcpAStatus, ""},
    {"tcp_b_server_clients",
     [](DeviceRecord& r) {
         r.setU8(648, 1);
         r.setU8(13015, 2);
     },
     kTcpBStatus, "已连接的客户端(2)"},
    {"tcp_b_counts_its_own_clients",
     [](DeviceRecord& r) {
         r.setU8(648, 1);
         r.setU8(13013, 7);  // TCP A's count
     },
     kTcpBStatus, "已连接的客户端(0)"},
    {"tcp_b_client_connected",
     [](DeviceRecord& r) {
         r.setU8(648, 2);
         r.setU8(13014, 1);
     },
     kTcpBStatus, "已连接到服务器"},
    {"tcp_b_client_by_its_own_flag",
     [](DeviceRecord& r) {
         r.setU8(648, 2);
         r.setU8(13012, 1);  // TCP A's flag
     },
     kTcpBStatus, "未连接到服务器"},
    {"tcp_b_follows_its_own_mode",
     [](DeviceRecord& r) {
         r.setU8(254, 1);  // TCP A's mode
         r.setU8(13015, 2);
     },
     kTcpBStatus, ""},
    // MQTT (enabled at 1240) and the HTTP client (enabled at 12172) speak only while enabled.
    {"mqtt_connected",
     [](DeviceRecord& r) {
         r.setU8(1240, 1);
         r.setU8(13016, 1);
     },
     kMqttStatus, "已连接"},
    {"mqtt_not_connected", [](DeviceRecord& r) { r.setU8(1240, 1); }, kMqttStatus, "未连接"},
    {"mqtt_off_says_nothing", [](DeviceRecord& r) { r.setU8(13016, 1); }, kMqttStatus, ""},
    {"mqtt_enabled_only_by_one",
     [](DeviceRecord& r) {
         // An enable byte of 2 counts as off, so the connected flag is ignored.
         r.setU8(1240, 2);
         r.setU8(13016, 1);
     },
     kMqttStatus, ""},
    {"http_connected",
     [](DeviceRecord& r) {
         r.setU8(12172, 1);
         r.setU8(13021, 1);
     },
     kHttpStatus, "已连接"},
    {"http_not_connected",
     [](DeviceRecord& r) {
         r.setU8(12172, 1);
         // Only HTTP's own flag at 13021 marks it connected. MQTT's flag at 13016 does not.
         r.setU8(13016, 1);  // MQTT's flag
     },
     kHttpStatus, "未连接"},
    {"http_off_says_nothing", [](DeviceRecord& r) { r.setU8(13021, 1); }, kHttpStatus, ""},
    // GPS: 255 satellites means no receiver.
    {"gps_satellites_trailing_space", [](DeviceRecord& r) { r.setU8(13288, 7); }, kGpsSatellites, "7 "},
    {"gps_zero_satellites", [](DeviceRecord& r) { r.setU8(13288, 0); }, kGpsSatellites, "0 "},
    {"gps_most_satellites", [](DeviceRecord& r) { r.setU8(13288, 254); }, kGpsSatellites, "254 "},
    {"no_gps", [](DeviceRecord& r) { r.setU8(13288, 255); }, kGpsSatellites, "No gps"},
    {"no_gps_no_longitude",
     [](DeviceRecord& r) {
         r.setU8(13288, 255);
         // A satellite byte of 255 blanks the coordinates even when the degrees are set.
         r.setU16(13298, 113);
     },
     kLongitude, ""},
    {"no_gps_no_latitude",
     [](DeviceRecord& r) {
         r.setU8(13288, 255);
         r.setU16(13290, 22);
     },
     kLatitude, ""},
    {"zero_satellites_still_give_coordinates", [](DeviceRecord& r) { r.setU16(13290, 22); }, kLatitude,
     "22.000000"},
    {"latitude",
     [](DeviceRecord& r) {
         // A coordinate is a u16 whole part followed by a u32 fraction printed with six digits.
         // Here 22 and 742772 give "22.742772", and in the next case a fraction of 5 is
         // zero-padded to "22.000005".
         r.setU16(13290, 22);
         r.setU32(13292, 742772);
     },
     kLatitude, "22.742772"},
    {"latitude_zero_padded",
     [](DeviceRecord& r) {
         r.setU16(13290, 22);
         r.setU32(13292, 5);
     },
     kLatitude, "22.000005"},
    {"longitude",
     [](DeviceRecord& r) {
         r.setU16(13298, 113);
         r.setU32(13300, 950001);
     },
     kLongitude, "113.950001"},
    // The numbers are unsigned: the largest the fields hold print as they are.
    {"longitude_largest_fields",
     [](DeviceRecord& r) {
         r.setU16(13298, 65535);
         // A ten-digit fraction is printed whole, not cut to six digits, so six is only the
         // minimum width.
         r.setU32(13300, 4294967295u);
     },
     kLongitude, "65535.4294967295"},
    // 4G: the signal only where a module is fitted (13148 reads 1).
    {"no_4g_module", [](DeviceRecord& r) { r.setU8(13147, 23); }, kFourGSignal, "无4G模块"},
    {"4g_signal",
     [](DeviceRecord& r) {
         // The signal byte at 13147 is shown only when 13148 is 1. Otherwise the line reads
         // "无4G模块" whatever the signal byte holds.
         r.setU8(13148, 1);
         r.setU8(13147, 23);
     },
     kFourGSignal, "23"},
    {"4g_zero_signal", [](DeviceRecord& r) { r.setU8(13148, 1); }, kFourGSignal, "0"},
    {"4g_registration_first", [](DeviceRecord& r) { r.setU8(13246, 0); }, kFourGRegistration, "未注册,停止"},
    {"4g_registration_home", [](DeviceRecord& r) { r.setU8(13246, 1); }, kFourGRegistration, "已注册,本地网"},
    {"4g_registration_searching", [](DeviceRecord& r) { r.setU8(13246, 2); }, kFourGRegistration,
     "未注册,搜索中..."},
    {"4g_registration_refused", [](DeviceRecord& r) { r.setU8(13246, 3); }, kFourGRegistration, "注册被拒绝"},
    {"4g_registration_unknown", [](DeviceRecord& r) { r.setU8(13246, 4); }, kFourGRegistration, "未知"},
    {"4g_registration_roaming", [](DeviceRecord& r) { r.setU8(13246, 5); }, kFourGRegistration,
     "已注册,漫游"},
    {"4g_registration_sms_only", [](DeviceRecord& r) { r.setU8(13246, 6); }, kFourGRegistration, "注册仅SMS"},
    {"4g_registration_state_past_the_list", [](DeviceRecord& r) { r.setU8(13246, 7); }, kFourGRegistration,
     ""},
    {"4g_registration_state_255", [](DeviceRecord& r) { r.setU8(13246, 255); }, kFourGRegistration, ""},
    {"imei", [](DeviceRecord& r) { setGbk(r, 13149, 32, "861234000000003"); }, kImei, "861234000000003"},
    // An IMEI that fills its 32 bytes ends there, not in the ICCID that follows it.
    {"imei_filling_its_field",
     [](DeviceRecord& r) {
         // The IMEI fills all 32 of its bytes with no terminator, and the ICCID starts right after
         // it (13149 + 32 = 13181). The IMEI line must stop at its field width.
         setGbk(r, 13149, 32, "12345678901234567890123456789012");
         setGbk(r, 13181, 32, "89860012340000000003");
     },
     kImei, "12345678901234567890123456789012"},
    {"iccid", [](DeviceRecord& r) { setGbk(r, 13181, 32, "89860012340000000003"); }, kIccid,
     "89860012340000000003"},
    {"4g_ip", [](DeviceRecord& r) { setGbk(r, 13247, 20, "10.64.0.9"); }, kFourGIp, "10.64.0.9"},
    {"mapped_ip", [](DeviceRecord& r) { setGbk(r, 13267, 20, "203.0.113.80"); }, kMappedIp, "203.0.113.80"},
    // The module's texts are GBK; the lines are UTF-8.
    {"mapped_ip_gbk", [](DeviceRecord& r) { setGbk(r, 13267, 20, "未分配"); }, kMappedIp, "未分配"},
};

// Each test is named after its case. gtest requires these names to be unique and made only of
// letters, digits and underscores, so every name in kStatusCases keeps to that.
INSTANTIATE_TEST_SUITE_P(Lines, StatusText, testing::ValuesIn(kStatusCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Every status line has one row; a record nothing has reported into reads as a module without receivers.
TEST(StatusTexts, OneRowPerLineAndAFreshRecordSaysAlmostNothing) {
    // These are the texts the cases above give for 0 bytes. 0 satellites shows "0 ", registration
    // state 0 shows its first text, and a 0 at 13148 means no 4G module.
    const std::map<int, std::string> fresh{
        {kTcpAStatus, ""},
        {kTcpBStatus, ""},
        {kMqttStatus, ""},
        {kHttpStatus, ""},
        {kGpsSatellites, "0 "},
        {kLongitude, "0.000000"},
        {kLatitude, "0.000000"},
        {kFourGSignal, "无4G模块"},
        {kFourGRegistration, "未注册,停止"},
        {kIccid, ""},
        {kImei, ""},
        {kFourGIp, ""},
        {kMappedIp, ""},
    };
    const DeviceRecord record;
    std::map<int, std::string> shown;
    // emplace returns false for an id already in the map, which flags two rows for one line.
    // Comparing the whole map afterwards catches lines that are missing or extra.
    for (const StatusTextRow& row : statusTextTable())
        EXPECT_TRUE(shown.emplace(row.id, row.format(record)).second) << "two rows for " << row.id;
    EXPECT_EQ(shown, fresh);
    EXPECT_EQ(findStatusText(kMac), nullptr);  // the MAC is a field, not a status line
}

}  // namespace
}  // namespace norvane::readout
