// Showing a record in the main window's controls, and the enabling rules, on real widgets without a socket.
#include "app/show_record.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <set>

#include "app/main_window_controls.h"
#include "controls/control_id.h"
#include "ids/main_window_ids.h"
#include "record/device_record.h"
#include "text/gbk.h"

namespace norvane::ui {
namespace {

using namespace ids::main_window;
using record::DeviceRecord;

// The record holds GBK bytes and the display decodes them, so UTF-8 test text is converted first.
// The "管理员" case round-trips through this.
void setText(DeviceRecord& r, std::size_t offset, std::size_t width, const char* utf8) {
    r.setText(offset, width, text::utf8ToGbk(utf8));
}
// Copies the bytes into a field of exactly their own width at `offset`, leaving the rest of the
// record as it was.
void setBytes(DeviceRecord& r, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    std::ranges::copy(bytes, r.field(offset, bytes.size()).begin());
}

// Builds the main window's controls on a plain QWidget with no socket or server. Each test starts
// from a default-constructed record and sets only the bytes it is about.
class MainWindowControls : public testing::Test {
  protected:
    MainWindowControls() { buildMainWindowControls(window); }

    // What a control shows, as the user reads it: "-" for a drop-down list with nothing selected.
    QString shown(int id) const {
        // A wrong id or an unhandled control type gives a marker string rather than a crash, so it
        // shows up as a failed comparison.
        QWidget* control = findControl(window, id);
        if (!control) return QStringLiteral("<no control %1>").arg(id);
        // Only a non-editable list with no selection reads "-". An editable one shows its text
        // even with index -1, which is how the CAN rate 12345 appears though it is not in the
        // list.
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return !combo->isEditable() && combo->currentIndex() < 0 ? QStringLiteral("-")
                                                                     : combo->currentText();
        if (auto* box = qobject_cast<QCheckBox*>(control))
            return box->isChecked() ? QStringLiteral("checked") : QStringLiteral("clear");
        if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
        if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
        return QStringLiteral("<unknown control %1>").arg(id);
    }

    // Used to tick a hex-display box before showing, because that box decides whether a field
    // appears as text or as hex bytes.
    void check(int id, bool on) { findControl<QCheckBox>(window, id)->setChecked(on); }

    QWidget window;
    DeviceRecord record;
};

struct ShowCase {
    const char* name;
    std::function<void(DeviceRecord&)> fill;
    int id;
    const char* expected;
    // The id of a checkbox to tick before showing; 0 ticks none.
    int hexBoxChecked = 0;
};

class ShowRecord : public MainWindowControls, public testing::WithParamInterface<ShowCase> {};

TEST_P(ShowRecord, TheControlShowsTheField) {
    const ShowCase& c = GetParam();
    // Only this case's bytes are set; every other field keeps the default record's values.
    c.fill(record);
    if (c.hexBoxChecked) check(c.hexBoxChecked, true);
    showRecord(window, record);
    EXPECT_EQ(shown(c.id), QString::fromUtf8(c.expected));
}

// 128 bytes of 'x', the full width of a text field with no terminator.
const std::string kText128(128, 'x');
// 128 bytes "00 01 ... 7f " as the hex display writes them.
const std::string kHex128 = [] {
    std::string out;
    constexpr char kDigits[] = "0123456789abcdef";
    // The high nibble picks the first digit and the low nibble the second, so i = 10 gives "0a "
    // and i = 127 gives "7f ". The string is 384 characters long.
    for (int i = 0; i < 128; ++i) out += {kDigits[i >> 4], kDigits[i & 15], ' '};
    return out;
}();

// Each case writes raw bytes at a fixed record offset and names the control and the UTF-8 text it
// should show. Lists map by index, so baud index 9 shows 115200, 13 is the last entry (460800) and
// 14 falls outside the list and shows "-". Data bits are stored as the bit count itself, so 8
// shows "8" and 6 shows "-".
const ShowCase kShowCases[] = {
    {"ip_type", [](DeviceRecord& r) { r.setU8(4, 1); }, kIpType, "动态"},
    {"ip_address",
     [](DeviceRecord& r) {
         // Address, mask, gateway and DNS are 4-byte fields back to back from offset 5 (at 5, 9,
         // 13 and 17), each shown as dotted decimal in stored byte order.
         setBytes(r, 5, {198, 51, 100, 7});
     },
     kIpAddress, "198.51.100.7"},
    {"mask",
     [](DeviceRecord& r) {
         setBytes(r, 9, {255, 255, 254, 0});
     },
     kSubnetMask, "255.255.254.0"},
    {"gateway",
     [](DeviceRecord& r) {
         setBytes(r, 13, {198, 51, 100, 254});
     },
     kGateway, "198.51.100.254"},
    {"dns",
     [](DeviceRecord& r) {
         setBytes(r, 17, {203, 0, 113, 53});
     },
     kDns, "203.0.113.53"},
    {"mac_upper_case",
     [](DeviceRecord& r) {
         // Shown as upper-case hex pairs joined by '-', so 0x0A becomes "0A".
         r.setMac({0x02, 0x4E, 0x56, 0x0A, 0xBC, 0xFF});
     },
     kMac, "02-4E-56-0A-BC-FF"},
    {"user_name_gbk", [](DeviceRecord& r) { setText(r, 41, 64, "管理员"); }, kUserName, "管理员"},
    {"password", [](DeviceRecord& r) { setText(r, 105, 64, "pw-1234"); }, kPassword, "pw-1234"},
    {"rtu_address", [](DeviceRecord& r) { r.setU8(250, 247); }, kRtuAddress, "247"},
    {"baud_rate", [](DeviceRecord& r) { r.setU8(27, 9); }, kBaudRate, "115200"},
    {"baud_rate_last", [](DeviceRecord& r) { r.setU8(27, 13); }, kBaudRate, "460800"},
    {"baud_rate_outside_list", [](DeviceRecord& r) { r.setU8(27, 14); }, kBaudRate, "-"},
    {"parity", [](DeviceRecord& r) { r.setU8(28, 2); }, kParity, "ODD"},
    {"data_bits_as_bits", [](DeviceRecord& r) { r.setU8(29, 8); }, kDataBits, "8"},
    {"data_bits_below_seven", [](DeviceRecord& r) { r.setU8(29, 6); }, kDataBits, "-"},
    {"stop_bits", [](DeviceRecord& r) { r.setU8(30, 1); }, kStopBits, "1.5"},
    {"packing_time_u16", [](DeviceRecord& r) { r.setU16(32, 1500); }, kPackingTime, "1500"},
    {"mode_a_outside_list", [](DeviceRecord& r) { r.setU8(254, 5); }, kTcpAMode, "-"},
    {"mode_b", [](DeviceRecord& r) { r.setU8(648, 4); }, kTcpBMode, "UDP_CLIENT"},
    {"target_a", [](DeviceRecord& r) { setText(r, 255, 128, "tcp.example.net"); }, kTcpATarget,
     "tcp.example.net"},
    {"target_b", [](DeviceRecord& r) { setText(r, 649, 128, "203.0.113.9"); }, kTcpBTarget, "203.0.113.9"},
    {"target_port_full_range", [](DeviceRecord& r) { r.setU16(384, 65535); }, kTcpATargetPort, "65535"},
    {"local_port_a", [](DeviceRecord& r) { r.setU16(386, 6001); }, kTcpALocalPort, "6001"},
    {"target_port_b", [](DeviceRecord& r) { r.setU16(778, 9000); }, kTcpBTargetPort, "9000"},
    {"local_port_b", [](DeviceRecord& r) { r.setU16(780, 6002); }, kTcpBLocalPort, "6002"},
    {"heartbeat_as_text", [](DeviceRecord& r) { setText(r, 388, 128, "PING"); }, kTcpAHeartbeat, "PING"},
    {"heartbeat_as_hex",
     [](DeviceRecord& r) {
         // The heartbeat A field is 128 bytes long from 388 to 515. In hex mode each byte is shown
         // as two lower-case digits and a space.
         setBytes(r, 388, {0x41, 0x0D});
         // Offset 516 is the byte just after the field and holds how many bytes hex mode shows.
         // With 2 here, the display is "41 0d ".
         r.setU8(516, 2);
     },
     kTcpAHeartbeat, "41 0d ", kTcpAHeartbeatHex},
    {"heartbeat_hex_without_count", [](DeviceRecord& r) { setText(r, 388, 128, "PING"); }, kTcpAHeartbeat, "",
     kTcpAHeartbeatHex},
    {"heartbeat_hex_count_past_field",
     [](DeviceRecord& r) {
         // Byte i holds value i, so the hex text is exactly `kHex128`.
         for (std::uint8_t i = 0; i < 128; ++i) r.setU8(388u + i, i);
         // A count of 200 is past the 128-byte field, and only the 128 field bytes are shown.
         r.setU8(516, 200);
     },
     kTcpAHeartbeat, kHex128.c_str(), kTcpAHeartbeatHex},
    {"heartbeat_text_filling_field",
     [](DeviceRecord& r) {
         // The field is filled with no terminator, so the text runs to the end of the field.
         for (std::size_t i = 0; i < 128; ++i) r.setU8(388 + i, 'x');
         r.setU8(516, 'y');  // the byte after the field is not part of the text
     },
     kTcpAHeartbeat, kText128.c_str()},
    {"interval_a", [](DeviceRecord& r) { r.setU8(517, 30); }, kTcpAInterval, "30"},
    {"registration_mode_a", [](DeviceRecord& r) { r.setU8(518, 3); }, kTcpARegistrationMode,
     "同时支持以上两者"},
    {"registration_a_hex",
     [](DeviceRecord& r) {
         // The zero byte in the middle is shown as "00" and does not end the hex output.
         setBytes(r, 519, {0xAB, 0x00, 0x01});
         // Registration A runs from 519 to 646, and its count sits at 647, right after it.
         r.setU8(647, 3);
     },
     kTcpARegistration, "ab 00 01 ", kTcpARegistrationHex},
    {"heartbeat_b_hex",
     [](DeviceRecord& r) {
         // Channel B repeats channel A's layout shifted by 394 bytes: heartbeat 388 → 782 and
         // count 516 → 910.
         setBytes(r, 782, {0xFF});
         r.setU8(910, 1);
     },
     kTcpBHeartbeat, "ff ", kTcpBHeartbeatHex},
    {"interval_b", [](DeviceRecord& r) { r.setU8(911, 255); }, kTcpBInterval, "255"},
    {"registration_mode_b", [](DeviceRecord& r) { r.setU8(912, 1); }, kTcpBRegistrationMode,
     "连接上服务器时，发送一次"},
    {"registration_b_text", [](DeviceRecord& r) { setText(r, 913, 128, "注册"); }, kTcpBRegistration, "注册"},
    {"registration_b_hex",
     [](DeviceRecord& r) {
         // Registration B is at 519 + 394 = 913, and its count at 647 + 394 = 1041.
         setBytes(r, 913, {0x01, 0x02});
         r.setU8(1041, 2);
     },
     kTcpBRegistration, "01 02 ", kTcpBRegistrationHex},
    {"serial_mode", [](DeviceRecord& r) { r.setU8(1042, 2); }, kSerialMode, "一问一答"},
    {"serial_master", [](DeviceRecord& r) { r.setU8(1043, 1); }, kSerialMaster, "checked"},
    {"response_timeout", [](DeviceRecord& r) { r.setU16(1044, 500); }, kResponseTimeout, "500"},
    {"command_delay", [](DeviceRecord& r) { r.setU16(1046, 20); }, kCommandDelay, "20"},
    {"mqtt", [](DeviceRecord& r) { r.setU8(1240, 1); }, kMqtt, "checked"},
    {"mqtt_flag_the_box_cannot_show", [](DeviceRecord& r) { r.setU8(1240, 2); }, kMqtt, "clear"},
    // The status lines show the core's texts; each line appears here once, its cases are in the core tests.
    {"mqtt_connected",
     [](DeviceRecord& r) {
         // Sets both the MQTT flag and the MQTT status byte. Only the status text is checked.
         r.setU8(1240, 1);
         r.setU8(13016, 1);
     },
     kMqttStatus, "已连接"},
    {"http_connected",
     [](DeviceRecord& r) {
         // Sets both the HTTP client flag at 12172 and its status byte at 13021.
         r.setU8(12172, 1);
         r.setU8(13021, 1);
     },
     kHttpStatus, "已连接"},
    {"httpc", [](DeviceRecord& r) { r.setU8(12172, 1); }, kHttpClient, "checked"},
    {"tcp_a_server_clients",
     [](DeviceRecord& r) {
         // Work mode 1 with a client count of 3 at 13013 puts the count into the status text.
         r.setU8(254, 1);
         r.setU8(13013, 3);
     },
     kTcpAStatus, "已连接的客户端(3)"},
    {"tcp_b_server_clients",
     [](DeviceRecord& r) {
         // Channel B's client count is at 13015, two bytes after channel A's.
         r.setU8(648, 1);
         r.setU8(13015, 2);
     },
     kTcpBStatus, "已连接的客户端(2)"},
    {"timer_control", [](DeviceRecord& r) { r.setU8(2226, 1); }, kTimerControl, "checked"},
    {"pwm_presets", [](DeviceRecord& r) { r.setU8(3200, 1); }, kPwmPresets, "checked"},
    {"linkage", [](DeviceRecord& r) { r.setU8(2740, 1); }, kLinkage, "checked"},
    {"auto_upload", [](DeviceRecord& r) { r.setU8(3284, 1); }, kAutoUpload, "checked"},
    {"comm_timeout", [](DeviceRecord& r) { r.setU8(3432, 1); }, kCommTimeout, "checked"},
    {"user_code", [](DeviceRecord& r) { r.setU8(34, 1); }, kUserCode, "checked"},
    {"debug_mode", [](DeviceRecord& r) { r.setU8(40, 1); }, kDebugMode, "checked"},
    {"debounce", [](DeviceRecord& r) { r.setU8(252, 20); }, kDebounce, "20"},
    {"power_off", [](DeviceRecord& r) { r.setU8(3460, 1); }, kPowerOffDetection, "checked"},
    {"motor", [](DeviceRecord& r) { r.setU8(3463, 1); }, kMotorControl, "checked"},
    {"feedback", [](DeviceRecord& r) { r.setU8(3482, 1); }, kOutputFeedback, "checked"},
    {"access_lock_on", [](DeviceRecord& r) { r.setU8(3582, 0x78); }, kAccessLock, "checked"},
    {"access_lock_other_value", [](DeviceRecord& r) { r.setU8(3582, 1); }, kAccessLock, "clear"},
    {"strobe", [](DeviceRecord& r) { r.setU8(11776, 1); }, kStrobe, "checked"},
    {"sequence", [](DeviceRecord& r) { r.setU8(3583, 1); }, kSequenceControl, "checked"},
    {"can_rate_u32", [](DeviceRecord& r) { r.setU32(12168, 250000); }, kCanBaudRate, "250000"},
    {"can_rate_not_in_list", [](DeviceRecord& r) { r.setU32(12168, 12345); }, kCanBaudRate, "12345"},
    {"can", [](DeviceRecord& r) { r.setU8(12164, 1); }, kCan, "checked"},
    {"apn", [](DeviceRecord& r) { r.setU8(12380, 1); }, kApn, "checked"},
    {"gps_satellites_trailing_space", [](DeviceRecord& r) { r.setU8(13288, 7); }, kGpsSatellites, "7 "},
    {"latitude",
     [](DeviceRecord& r) {
         // Latitude is whole degrees as a u16 at 13290 and a u32 fraction at 13292, joined with a
         // dot: 22 and 742772 give "22.742772".
         r.setU16(13290, 22);
         r.setU32(13292, 742772);
     },
     kLatitude, "22.742772"},
    {"longitude",
     [](DeviceRecord& r) {
         // Longitude uses the same layout 8 bytes further on: 113 at 13298 and 950001 at 13300.
         r.setU16(13298, 113);
         r.setU32(13300, 950001);
     },
     kLongitude, "113.950001"},
    {"network_mode", [](DeviceRecord& r) { r.setU8(12482, 1); }, kNetworkMode, "4G做WAN,网口做LAN"},
    {"4g_signal",
     [](DeviceRecord& r) {
         // The case sets both 13148 and the signal value 23 at 13147.
         r.setU8(13148, 1);
         r.setU8(13147, 23);
     },
     kFourGSignal, "23"},
    {"4g_registration", [](DeviceRecord& r) { r.setU8(13246, 5); }, kFourGRegistration, "已注册,漫游"},
    {"imei", [](DeviceRecord& r) { setText(r, 13149, 32, "861234000000003"); }, kImei, "861234000000003"},
    {"iccid", [](DeviceRecord& r) { setText(r, 13181, 32, "89860012340000000003"); }, kIccid,
     "89860012340000000003"},
    {"4g_ip", [](DeviceRecord& r) { setText(r, 13247, 20, "10.64.0.9"); }, kFourGIp, "10.64.0.9"},
    {"mapped_ip", [](DeviceRecord& r) { setText(r, 13267, 20, "203.0.113.80"); }, kMappedIp, "203.0.113.80"},
};

// Each test is named from its case's `name`, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Fields, ShowRecord, testing::ValuesIn(kShowCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Switches channel B from mode 1 with 4 clients to mode 3. The status line must be cleared rather
// than keep the earlier text.
TEST_F(MainWindowControls, AStatusLineOfTheModuleShownBeforeDoesNotStay) {
    DeviceRecord server;
    server.setU8(648, 1);
    server.setU8(13015, 4);
    showRecord(window, server);
    ASSERT_EQ(shown(kTcpBStatus), QStringLiteral("已连接的客户端(4)"));
    DeviceRecord udp;
    udp.setU8(648, 3);
    showRecord(window, udp);
    EXPECT_EQ(shown(kTcpBStatus), QString());
}

// Out-of-range values in the record must only affect the display; the whole record is compared
// after showing it.
TEST_F(MainWindowControls, ShowingChangesNothingInTheRecord) {
    record.setU8(516, 200);  // a count past the field
    record.setU8(29, 6);     // a value outside its list
    check(kTcpAHeartbeatHex, true);
    const DeviceRecord before = record;
    showRecord(window, record);
    EXPECT_TRUE(record == before);
}

TEST_F(MainWindowControls, TheRtuAddressIsEditableOnlyWhereTheModuleAllowsIt) {
    // The same record is reused, and each pass overwrites byte 251. Only 1 enables the control; 0
    // and 2 both disable it.
    for (const std::uint8_t editable : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}}) {
        record.setU8(251, editable);
        showRecord(window, record);
        EXPECT_EQ(findControl(window, kRtuAddress)->isEnabled(), editable == 1) << int{editable};
    }
}

// The enabling rules, for every mode of every list that decides them.
struct ChannelIds {
    const char* name;
    // Offset of the channel's work-mode byte.
    std::size_t modeOffset;
    // Offset of the registration-mode byte, which alone decides whether the registration data can
    // be edited.
    std::size_t registrationOffset;
    std::array<int, 6> modeFields;  // target, target port, local port, heartbeat, interval, registration mode
    // The one mode field that the local-port-only modes leave enabled.
    int localPort;
    // Control id of the registration data. It is not among `modeFields` because the work mode does
    // not decide it.
    int registrationData;
};
// Every channel B offset is channel A's plus 394.
const ChannelIds kChannelIds[] = {
    {"tcp_a",
     254,
     518,
     {kTcpATarget, kTcpATargetPort, kTcpALocalPort, kTcpAHeartbeat, kTcpAInterval, kTcpARegistrationMode},
     kTcpALocalPort,
     kTcpARegistration},
    {"tcp_b",
     648,
     912,
     {kTcpBTarget, kTcpBTargetPort, kTcpBLocalPort, kTcpBHeartbeat, kTcpBInterval, kTcpBRegistrationMode},
     kTcpBLocalPort,
     kTcpBRegistration},
};

struct ModeCase {
    std::uint8_t mode;
    // Modes 2 and 4 enable all six mode fields.
    bool allFields;  // TCP_CLIENT, UDP_CLIENT
    // Modes 1 and 3 enable only the local port; modes 0 and 5 enable nothing, and 5 lies outside
    // the list.
    bool localPort;  // and the server modes
};
const ModeCase kModes[] = {
    {0, false, false}, {1, false, true}, {2, true, true},
    {3, false, true},  {4, true, true},  {5, false, false},
};

class ChannelRules : public MainWindowControls,
                     public testing::WithParamInterface<std::tuple<ChannelIds, ModeCase, std::uint8_t>> {};

TEST_P(ChannelRules, TheModesEnableTheirFields) {
    // A fresh record per case, with only the work-mode and registration-mode bytes set.
    const auto& [channel, mode, registration] = GetParam();
    record.setU8(channel.modeOffset, mode.mode);
    record.setU8(channel.registrationOffset, registration);
    showRecord(window, record);
    for (const int id : channel.modeFields) {
        // For mode 3, only the local port is expected enabled. The registration-mode list is
        // itself one of the six fields, so it is disabled there while the registration data still
        // follows its own byte.
        const bool expected = mode.allFields || (mode.localPort && id == channel.localPort);
        EXPECT_EQ(findControl(window, id)->isEnabled(), expected) << id;
    }
    // The registration data follows its own mode whatever the work mode, even outside its list.
    EXPECT_EQ(findControl(window, channel.registrationData)->isEnabled(), registration != 0);
}

// Gives names such as "tcp_b_mode4_registration9".
std::string channelCaseName(const testing::TestParamInfo<ChannelRules::ParamType>& tested) {
    const auto& [channel, mode, registration] = tested.param;
    return std::string(channel.name) + "_mode" + std::to_string(mode.mode) + "_registration" +
           std::to_string(registration);
}

// 2 channels × 6 modes × 4 registration values makes 48 cases; the value 9 lies outside the
// registration list.
INSTANTIATE_TEST_SUITE_P(Modes, ChannelRules,
                         testing::Combine(testing::ValuesIn(kChannelIds), testing::ValuesIn(kModes),
                                          testing::Values<std::uint8_t>(0, 1, 3, 9)),
                         channelCaseName);

struct SerialCase {
    std::uint8_t mode;
    bool master;
    bool timings;
};
class SerialRules : public MainWindowControls, public testing::WithParamInterface<SerialCase> {};

// The serial mode byte is at 1042. Only mode 1 enables the master box; modes 1 and 2 enable both
// timings; modes 0 and 3 to 5 enable none of them.
TEST_P(SerialRules, TheSerialModeEnablesTheMasterAndTheTimings) {
    const SerialCase& c = GetParam();
    record.setU8(1042, c.mode);
    showRecord(window, record);
    EXPECT_EQ(findControl(window, kSerialMaster)->isEnabled(), c.master);
    EXPECT_EQ(findControl(window, kResponseTimeout)->isEnabled(), c.timings);
    EXPECT_EQ(findControl(window, kCommandDelay)->isEnabled(), c.timings);
}

INSTANTIATE_TEST_SUITE_P(Modes, SerialRules,
                         testing::Values(SerialCase{0, false, false}, SerialCase{1, true, true},
                                         SerialCase{2, false, true}, SerialCase{3, false, false},
                                         SerialCase{4, false, false}, SerialCase{5, false, false}),
                         [](const auto& tested) { return "mode" + std::to_string(tested.param.mode); });

// `applyEnablingRules` works from the lists' current indexes with no record involved: index 2
// enables the target, and index 1 disables it but keeps the local port, as in `kModes`.
TEST_F(MainWindowControls, AChangedListAppliesTheRulesWithoutTheRecord) {
    auto* mode = findControl<QComboBox>(window, kTcpAMode);
    mode->setCurrentIndex(2);
    applyEnablingRules(window);
    EXPECT_TRUE(findControl(window, kTcpATarget)->isEnabled());
    mode->setCurrentIndex(1);
    applyEnablingRules(window);
    EXPECT_FALSE(findControl(window, kTcpATarget)->isEnabled());
    EXPECT_TRUE(findControl(window, kTcpALocalPort)->isEnabled());
}

}  // namespace
}  // namespace norvane::ui
