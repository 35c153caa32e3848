// The MQTT, HTTP client, APN and GPS preset windows on a record whose every byte is known: what each control
// shows, what "确定" stores (exactly the edited fields, every other byte as it was), the text limits and the
// one text check, and "取消".
#include <QApplication>
#include <QDialog>
#include <functional>
#include <memory>

#include "feature_window_support.h"
#include "features/apn.h"
#include "features/gps.h"
#include "features/httpc.h"
#include "features/mqtt.h"
#include "ids/apn_ids.h"
#include "ids/gps_ids.h"
#include "ids/httpc_ids.h"
#include "ids/mqtt_ids.h"
#include "scripted_prompter.h"
#include "session.h"

namespace norvane::ui::test {
namespace {

using record::DeviceRecord;

// Chooses which of the four dialogs a case opens, which fields knownValues writes and which OK and
// Cancel ids apply.
enum class Window { Mqtt, Httpc, Apn, Gps };

// The only record's MAC; prepare sets it again after the pattern so the record keeps kMac whatever
// the pattern wrote.
const MacAddress kMac{0x02, 0x4E, 0x56, 0x00, 0x00, 0x21};

void setText(DeviceRecord& r, std::size_t offset, std::size_t width, const char* utf8) {
    // Texts are stored as GBK, so a width bounds GBK bytes; with one byte left for the end, a
    // 65-byte field takes at most 64, as the limit cases check.
    r.setText(offset, width, text::utf8ToGbk(utf8));
}

// Readable values in the window's own fields; every other byte keeps the pattern.
void knownValues(Window window, DeviceRecord& r) {
    // Every case returns, so each window writes only its own offsets; these values are what the
    // edit cases expect each control to show at opening.
    switch (window) {
        case Window::Mqtt:
            r.setU8(1240, 1);
            setText(r, 1241, 128, "mqtt.example.net");
            // Shown as "1883" in control 1075; a later OK rewrites these two bytes only when the
            // port is edited.
            r.setU16(1370, 1883);
            setText(r, 1372, 65, "nv-user");
            setText(r, 1437, 65, "secret");
            setText(r, 1502, 65, "dev-01");
            r.setU16(1568, 60);
            r.setU8(1570, 1);
            r.setU8(1702, 0);
            r.setU8(1571, 1);
            setText(r, 1572, 65, "nv/will");
            setText(r, 1637, 65, "offline");
            setText(r, 1703, 65, "nv/in1");
            setText(r, 1768, 65, "nv/in2");
            setText(r, 1833, 65, "nv/in3");
            setText(r, 1898, 65, "nv/in4");
            setText(r, 1963, 65, "nv/out");
            r.setU8(2030, 2);
            setText(r, 2031, 65, "pk1");
            setText(r, 2096, 65, "dn1");
            setText(r, 2161, 65, "ds1");
            r.setU8(2028, 1);
            return;
        case Window::Httpc:
            r.setU8(12173, 1);
            r.setU16(12174, 8080);
            setText(r, 12176, 65, "api.example.net");
            setText(r, 12241, 128, "POST /in");
            return;
        case Window::Apn:
            r.setU8(12381, 1);
            setText(r, 12382, 32, "cmnet");
            setText(r, 12414, 32, "card");
            setText(r, 12446, 32, "pw");
            return;
        case Window::Gps:
            // Millionths of a degree, shown as "113.838871" and "22.742772".
            r.setU32(12372, 113838871);
            r.setU32(12376, 22742772);
            return;
    }
}

class FeatureWindows : public testing::Test {
  protected:
    // Adds the one record under kMac so that index 0 and record() exist before any case prepares
    // it.
    FeatureWindows() { session.devices().findOrAdd(kMac); }

    DeviceRecord& record() { return session.devices()[0]; }

    // The module's record: the pattern, the window's known values, then the case's own.
    void prepare(Window window, const std::function<void(DeviceRecord&)>& own = {}) {
        // Pattern first, then the known values over it, then the case's own bytes, so a case can
        // override a known value, as the out-of-list cases do.
        fillWithPattern(record());
        record().setMac(kMac);
        knownValues(window, record());
        if (own) own(record());
    }

    // Only the MQTT dialog is built from the session and index 0; the other three work on the
    // record itself. Showing the dialog makes the later isVisible checks meaningful.
    std::unique_ptr<QDialog> open(Window window) {
        std::unique_ptr<QDialog> dialog;
        switch (window) {
            case Window::Mqtt:
                dialog = std::make_unique<mqtt>(session, 0, prompter);
                break;
            case Window::Httpc:
                dialog = std::make_unique<httpc>(record(), prompter);
                break;
            case Window::Apn:
                dialog = std::make_unique<apn>(record(), prompter);
                break;
            case Window::Gps:
                dialog = std::make_unique<gps>(record(), prompter);
                break;
        }
        dialog->show();
        return dialog;
    }

    session::Session session;
    ScriptedPrompter prompter;
};

int okOf(Window window) {
    switch (window) {
        case Window::Mqtt:
            return ids::mqtt::kOk;
        case Window::Httpc:
            return ids::httpc::kOk;
        case Window::Apn:
            return ids::apn::kOk;
        case Window::Gps:
            return ids::gps::kOk;
    }
    // Reached only for a value outside the enum, so that every path returns.
    return 0;
}

int cancelOf(Window window) {
    switch (window) {
        case Window::Mqtt:
            return ids::mqtt::kCancel;
        case Window::Httpc:
            return ids::httpc::kCancel;
        case Window::Apn:
            return ids::apn::kCancel;
        case Window::Gps:
            return ids::gps::kCancel;
    }
    return 0;
}

// ---- What each control shows, and what "确定" stores after edits
// --------------------------------------------

struct EditCase {
    const char* name;
    Window window;
    std::function<void(DeviceRecord&)> own;                   // the case's record beyond the known values
    std::vector<std::pair<int, std::string>> shownAtOpening;  // control, text (UTF-8)
    std::function<void(const QWidget&)> edit;
    // expectOnly compares the record before and after, and allows only these bytes to differ.
    std::vector<Stored> stored;  // the only bytes "确定" may change
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class EditCases : public FeatureWindows, public testing::WithParamInterface<EditCase> {};

TEST_P(EditCases, ShowTheFieldsAndStoreExactlyTheEdits) {
    const EditCase& c = GetParam();
    prepare(c.window, c.own);
    // Captured after prepare, so any difference found later comes from the window alone.
    const DeviceRecord before = record();
    std::unique_ptr<QDialog> window = open(c.window);
    // Each shown text is checked before any edit, on the freshly opened dialog.
    for (const auto& [id, text] : c.shownAtOpening) EXPECT_EQ(shown(*window, id), text) << id;
    c.edit(*window);
    press(*window, okOf(c.window));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // The dialog is destroyed before the record is compared.
    window.reset();
    expectOnly(before, record(), c.stored);
    EXPECT_TRUE(prompter.satisfied());
}

// Concatenates UTF-8 copies. For example, repeated("密", 15) is 45 UTF-8 bytes but 30 GBK bytes, so
// it fits a 31-byte limit only when counted in GBK.
std::string repeated(const char* utf8, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += utf8;
    return out;
}

const EditCase kEditCases[] = {
    {"MqttShowsEveryFieldAndStoresEveryKind",
     Window::Mqtt,
     {},
     {{1074, "mqtt.example.net"},
      {1075, "1883"},
      {1076, "nv-user"},
      {1077, "secret"},
      {1078, "dev-01"},
      {1079, "60"},
      {1080, "1"},
      {1089, "0"},
      {1088, "1"},
      {1081, "nv/will"},
      {1082, "offline"},
      {1083, "nv/in1"},
      {1098, "nv/in2"},
      {1099, "nv/in3"},
      {1100, "nv/in4"},
      {1084, "nv/out"},
      {1090, "0"},
      {1092, "1"},
      {1085, "pk1"},
      {1086, "dn1"},
      {1087, "ds1"},
      {1094, "1"}},
     [](const QWidget& w) {
         type(w, 1074, "broker.example.org");
         type(w, 1075, "1884");
         // 70000 minus 65536 gives 4464, the value expected at 1568.
         type(w, 1079, "70000");  // keeps its low 16 bits
         choose(w, 1080, 2);
         // Control 1089 stores byte 1702 and control 1088 stores byte 1571, as the stored list
         // below pairs them.
         tick(w, 1089, true);
         tick(w, 1088, false);
         // Control 1098 is the second subscribe topic, stored at 1768 as GBK.
         type(w, 1098, "nv/二号");
         // Unticking 1094 writes 0 to byte 2028, which the known values set to 1.
         tick(w, 1094, false);
     },
     {textField(1241, 128, "broker.example.org"),
      u16Field(1370, 1884),
      u16Field(1568, 4464),
      {1570, {2}},
      {1702, {1}},
      {1571, {0}},
      textField(1768, 65, "nv/二号"),
      {2028, {0}}}},
    // Both cloud boxes checked store Aliyun's 1; the Vesk box alone 2; neither 0.
    {"BothCloudBoxesStoreOne",
     Window::Mqtt,
     {},
     {},
     [](const QWidget& w) { tick(w, 1090, true); },
     {{2030, {1}}}},
    {"TheVeskBoxAloneStoresTwo",
     Window::Mqtt,
     [](DeviceRecord& r) { r.setU8(2030, 0); },
     {{1092, "0"}},
     [](const QWidget& w) { tick(w, 1092, true); },
     {{2030, {2}}}},
    {"NeitherCloudBoxStoresZero",
     Window::Mqtt,
     {},
     {},
     [](const QWidget& w) { tick(w, 1092, false); },
     {{2030, {0}}}},
    // A QoS and a platform byte the window has no item for show nothing chosen and survive an OK.
    {"AQosAndPlatformOutsideTheListsAreKept",
     Window::Mqtt,
     [](DeviceRecord& r) {
         // 7 and 3 are values with no matching item in the QoS list or the cloud boxes, so the
         // stored list holds only the port.
         r.setU8(1570, 7);
         r.setU8(2030, 3);
     },
     {{1080, ""}, {1090, "0"}, {1092, "0"}},
     [](const QWidget& w) { type(w, 1075, "8883"); },
     {u16Field(1370, 8883)}},
    // A 65-byte user name from the module has no terminator: the window shows its 65 bytes, not the password
    // behind them, and left alone it goes back as it came.
    {"AnUnterminatedUserNameIsShownWholeAndKept",
     Window::Mqtt,
     [](DeviceRecord& r) { r.setText(1372, 65, std::string(65, 'u')); },
     {{1076, std::string(65, 'u')}},
     [](const QWidget& w) { type(w, 1075, "1"); },
     {u16Field(1370, 1)}},
    {"HttpShowsItsFieldsAndStoresEveryKind",
     Window::Httpc,
     {},
     {{1100, "api.example.net"}, {1101, "8080"}, {1291, "GET"}, {1292, "POST /in"}},
     [](const QWidget& w) {
         type(w, 1100, "203.0.113.9");
         type(w, 1101, "9090");
         // The mode byte is the box's index: stored 1 shows "GET", the second of the three items
         // listed in the last test, and choosing 2 stores 2.
         choose(w, 1291, 2);
         // Button 1040 fills the header with "POST /http-test.php", and button 1041 fills it with
         // "GET /http-test.php?".
         press(w, 1040);
     },
     {textField(12176, 65, "203.0.113.9"),
      u16Field(12174, 9090),
      {12173, {2}},
      textField(12241, 128, "POST /http-test.php")}},
    {"GetDemoFillsTheHeaderAlone",
     Window::Httpc,
     {},
     {},
     [](const QWidget& w) { press(w, 1041); },
     {textField(12241, 128, "GET /http-test.php?")}},
    {"AStoredModeOutsideTheListIsKept",
     Window::Httpc,
     [](DeviceRecord& r) { r.setU8(12173, 3); },
     {{1291, ""}},
     [](const QWidget& w) { type(w, 1101, "81"); },
     {u16Field(12174, 81)}},
    {"ApnShowsItsFieldsAndStoresEveryKind",
     Window::Apn,
     {},
     {{1310, "PAP"}, {1100, "cmnet"}, {1101, "card"}, {1102, "pw"}},
     [](const QWidget& w) {
         choose(w, 1310, 3);
         type(w, 1100, "3gnet");
         // An empty text is stored as an empty field, not skipped.
         type(w, 1101, "");
         // Fifteen two-byte GBK characters make 30 bytes, under the 31-byte limit.
         type(w, 1102, repeated("密", 15));
     },
     {{12381, {3}},
      textField(12382, 32, "3gnet"),
      textField(12414, 32, ""),
      textField(12446, 32, repeated("密", 15))}},
    {"AStoredAuthenticationOutsideTheListIsKept",
     Window::Apn,
     [](DeviceRecord& r) { r.setU8(12381, 7); },
     {{1310, ""}},
     [](const QWidget& w) { type(w, 1100, "ctnet"); },
     {textField(12382, 32, "ctnet")}},
    {"GpsShowsMillionths",
     Window::Gps,
     {},
     {{1100, "113.838871"}, {1101, "22.742772"}},
     [](const QWidget& w) { type(w, 1101, "22.5"); },
     {u32Field(12376, 22500000)}},
    // Rounded to the nearest millionth, not through single precision.
    {"GpsStoresTheNearestMillionth",
     Window::Gps,
     [](DeviceRecord& r) { r.setU32(12372, 0); },
     {{1100, "0.000000"}},
     [](const QWidget& w) { type(w, 1100, "113.838871"); },
     {u32Field(12372, 113838871)}},
    {"GpsKeepsTheLastMillionthOfAWholeDegree",
     Window::Gps,
     {},
     {},
     [](const QWidget& w) { type(w, 1100, "179.999999"); },
     {u32Field(12372, 179999999)}},
    // West and south: the stored bits of -1250000, shown again signed.
    {"GpsTakesAndShowsANegativePreset",
     Window::Gps,
     [](DeviceRecord& r) { r.setU32(12376, 0xFFECED30); },
     {{1101, "-1.250000"}},
     [](const QWidget& w) { type(w, 1100, "-1.25"); },
     {u32Field(12372, 0xFFECED30)}},
};

// Case names become test names, so each must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Windows, EditCases, testing::ValuesIn(kEditCases),
                         [](const testing::TestParamInfo<EditCase>& param) {
                             return std::string(param.param.name);
                         });

// ---- Text limits
// ---------------------------------------------------------------------------------------------

struct LimitCase {
    const char* name;
    Window window;
    int id;
    std::size_t offset;
    std::size_t width;
    // In every row the limit is one less than the width.
    std::size_t limit;  // GBK bytes
    const char* message;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class TextLimits : public FeatureWindows, public testing::WithParamInterface<LimitCase> {};

// At its limit a text is stored; one byte more is refused with the field's message, nothing of the OK is
// stored and the window stays open for the user to shorten it.
TEST_P(TextLimits, AtTheLimitStoredOneByteMoreRefused) {
    const LimitCase& c = GetParam();
    prepare(c.window);
    const DeviceRecord before = record();
    {
        std::unique_ptr<QDialog> window = open(c.window);
        // ASCII letters are one GBK byte each, so limit + 1 letters is exactly one byte too many.
        type(*window, c.id, std::string(c.limit + 1, 'a'));
        prompter.expect(QString::fromUtf8(c.message));
        press(*window, okOf(c.window));
        EXPECT_TRUE(prompter.satisfied());
        // A refused OK leaves the dialog open and not accepted.
        EXPECT_TRUE(window->isVisible());
        EXPECT_NE(window->result(), QDialog::Accepted);
        // The refused dialog is destroyed inside this block, before a fresh one is opened on the
        // unchanged record.
        window.reset();
        EXPECT_EQ(record(), before);
    }
    std::unique_ptr<QDialog> window = open(c.window);
    type(*window, c.id, std::string(c.limit, 'a'));
    press(*window, okOf(c.window));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    window.reset();
    // At the limit, the letters alone change, filling the field up to its last byte.
    expectOnly(before, record(), {textField(c.offset, c.width, std::string(c.limit, 'a'))});
}

// Shared by the four subscribe topics, whose refusals all read the same.
constexpr const char* kSubscribe = "订阅TOPIC长度超过 65";
const LimitCase kLimitCases[] = {
    {"MqttServer", Window::Mqtt, 1074, 1241, 128, 127, "服务器IP长度超过128"},
    {"MqttUserName", Window::Mqtt, 1076, 1372, 65, 64, "用户名长度超过 65"},
    {"MqttPassword", Window::Mqtt, 1077, 1437, 65, 64, "密码长度超过 65"},
    {"MqttDeviceId", Window::Mqtt, 1078, 1502, 65, 64, "设备ID超过 65"},
    {"MqttWillTopic", Window::Mqtt, 1081, 1572, 65, 64, "遗嘱TOPIC 长度超过 65"},
    {"MqttWillMessage", Window::Mqtt, 1082, 1637, 65, 64, "遗嘱MSG 65"},
    {"MqttSubscribeTopic1", Window::Mqtt, 1083, 1703, 65, 64, kSubscribe},
    {"MqttSubscribeTopic2", Window::Mqtt, 1098, 1768, 65, 64, kSubscribe},
    {"MqttSubscribeTopic3", Window::Mqtt, 1099, 1833, 65, 64, kSubscribe},
    {"MqttSubscribeTopic4", Window::Mqtt, 1100, 1898, 65, 64, kSubscribe},
    {"MqttPublishTopic", Window::Mqtt, 1084, 1963, 65, 64, "发布TOPIC长度超过 65"},
    {"MqttProductKey", Window::Mqtt, 1085, 2031, 65, 64, "PRODUCT KEY 长度超过 65"},
    {"MqttDeviceName", Window::Mqtt, 1086, 2096, 65, 64, "DEVICE NAME长度超过 65"},
    {"MqttDeviceSecret", Window::Mqtt, 1087, 2161, 65, 64, "DEVICE SECRET长度超过 65"},
    {"HttpAddress", Window::Httpc, 1100, 12176, 65, 64, "地址不能超过 64 个字节"},
    {"HttpHeader", Window::Httpc, 1292, 12241, 128, 127, "地址不能超过 127 个字节"},
    {"ApnName", Window::Apn, 1100, 12382, 32, 31, "APN名称不能超过 31 个字节"},
    {"ApnUser", Window::Apn, 1101, 12414, 32, 31, "用户不能超过 31 个字节"},
    {"ApnPassword", Window::Apn, 1102, 12446, 32, 31, "密码不能超过 31 个字节"},
};

INSTANTIATE_TEST_SUITE_P(Texts, TextLimits, testing::ValuesIn(kLimitCases),
                         [](const testing::TestParamInfo<LimitCase>& param) {
                             return std::string(param.param.name);
                         });

// ---- The one text check, refusals that store nothing, "取消"
// ---------------------------------------------------

// The shared check counts GBK bytes, not characters, and refuses what GBK cannot hold.
TEST_F(FeatureWindows, TextsAreCountedInGbkBytesAndACharacterGbkCannotHoldIsRefused) {
    struct Typed {
        std::string text;
        const char* message;  // none: stored
    };
    // The 32 characters make 64 GBK bytes, exactly the user-name limit. The 63 letters plus one
    // character make 65 bytes, one too many. The last text ends in a character GBK has no code
    // for.
    const Typed cases[] = {
        {repeated("云", 32), nullptr},
        {std::string(63, 'a') + "云", "用户名长度超过 65"},
        {"nv\xF0\x9F\x98\x80", "用户名 中有 GBK 无法保存的字符，请删去后再试"},
    };
    for (const Typed& c : cases) {
        // Each text starts from a freshly prepared record and a new window, so one refusal cannot
        // affect the next case.
        prepare(Window::Mqtt);
        const DeviceRecord before = record();
        std::unique_ptr<QDialog> window = open(Window::Mqtt);
        type(*window, ids::mqtt::kUserName, c.text);
        if (c.message) prompter.expect(QString::fromUtf8(c.message));
        press(*window, ids::mqtt::kOk);
        EXPECT_TRUE(prompter.satisfied()) << c.text;
        window.reset();
        // A refusal leaves every byte as it was; an accepted text changes the user-name field
        // only.
        if (c.message)
            EXPECT_EQ(record(), before) << c.text;
        else
            expectOnly(before, record(), {textField(1372, 65, c.text)});
    }
}

// A refusal anywhere keeps every edit of the OK out of the record, those before the refused field too.
TEST_F(FeatureWindows, ARefusedTextStoresNoneOfTheOtherEdits) {
    prepare(Window::Mqtt);
    const DeviceRecord before = record();
    std::unique_ptr<QDialog> window = open(Window::Mqtt);
    type(*window, ids::mqtt::kServer, "other.example.net");
    type(*window, ids::mqtt::kPort, "1999");
    // 65 letters is one byte over the user name's limit, and the server and port edits come before
    // it.
    type(*window, ids::mqtt::kUserName, std::string(65, 'u'));
    // An edit after the refused field is also kept out of the record.
    type(*window, ids::mqtt::kDeviceSecret, "late");
    prompter.expect(QStringLiteral("用户名长度超过 65"));
    press(*window, ids::mqtt::kOk);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(record(), before);

    // Shortened, the same OK stores them all.
    type(*window, ids::mqtt::kUserName, std::string(64, 'u'));
    // The same open window keeps the earlier edits, so this OK stores all four.
    press(*window, ids::mqtt::kOk);
    window.reset();
    expectOnly(before, record(),
               {textField(1241, 128, "other.example.net"), u16Field(1370, 1999),
                textField(1372, 65, std::string(64, 'u')), textField(2161, 65, "late")});
}

TEST_F(FeatureWindows, CancelAndTheCloseBoxStoreNothing) {
    struct Attempt {
        Window window;
        int text;
    };
    const Attempt attempts[] = {{Window::Mqtt, ids::mqtt::kServer},
                                {Window::Httpc, ids::httpc::kAddress},
                                {Window::Apn, ids::apn::kName},
                                {Window::Gps, ids::gps::kLongitude}};
    for (const Attempt& a : attempts) {
        // Each window is tried twice: with its Cancel button and with close().
        for (const bool closeBox : {false, true}) {
            prepare(a.window);
            const DeviceRecord before = record();
            std::unique_ptr<QDialog> window = open(a.window);
            // "12.5" is accepted in every one of these fields, so anything stored could only come
            // from the window.
            type(*window, a.text, "12.5");
            if (closeBox)
                window->close();
            else
                press(*window, cancelOf(a.window));
            // Cancel and the close box both hide the dialog.
            EXPECT_FALSE(window->isVisible());
            window.reset();
            EXPECT_EQ(record(), before) << static_cast<int>(a.window) << (closeBox ? " close box" : " 取消");
        }
    }
}

TEST_F(FeatureWindows, TheHttpModeBoxOffersItsThreeItemsAndNoFreeText) {
    prepare(Window::Httpc);
    std::unique_ptr<QDialog> window = open(Window::Httpc);
    auto* mode = findControl<QComboBox>(*window, ids::httpc::kMode);
    ASSERT_NE(mode, nullptr);
    // A non-editable box cannot hold a mode outside the list, so a stored byte outside it shows as
    // no choice, as the HTTP edit case checks.
    EXPECT_FALSE(mode->isEditable());
    QStringList items;
    // The order of these items is what maps stored mode 1 to "GET".
    for (int i = 0; i < mode->count(); ++i) items << mode->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("POST-x-www-form-urlencoded"), QStringLiteral("GET"),
                                  QStringLiteral("POST-JSON")}));
}

}  // namespace
}  // namespace norvane::ui::test
